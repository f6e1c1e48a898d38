#include "platform/ui/UIButton.h"

#include "platform/foundation/NSBundle.h"
#include "platform/ui/NSCoder.h"

NS_DEFINE_CLASS(UIButton, UIControl, {})

id UIButton::initWithCoder(NSCoder& coder) {
  auto self = UIControl::initWithCoder(coder);
  if (!self) return nullptr;
  title_ = coder.decodeStringForKey("title");
  titleColor_ = coder.decodeColorForKey("titleColor");
  titleFont_ = coder.decodeFont();
  std::string image = coder.decodeStringForKey("backgroundImage");
  if (!image.empty()) {
    backgroundImage_ =
        UIImage::imageWithContentsOfFile(NSBundle::mainBundle()->pathForResource(image, "png"));
  }
  return self;
}

void UIButton::setTitle(const std::string& title) {
  title_ = title;
  setNeedsDisplay();
}

void UIButton::setTitleColor(const Strong<UIColor>& color) {
  titleColor_ = color;
  setNeedsDisplay();
}

void UIButton::setTitleFont(const Strong<UIFont>& font) {
  titleFont_ = font;
  setNeedsDisplay();
}

void UIButton::setBackgroundImage(const Strong<UIImage>& image) {
  backgroundImage_ = image;
  setNeedsDisplay();
}

void UIButton::drawContent(GraphicsContext& context, const CGRect& rect) const {
  if (title_.empty() && !backgroundImage_) return;
  if (backgroundImage_) context.drawImage(*backgroundImage_, rect);
  if (!title_.empty()) {
    auto color = titleColor_ ? titleColor_ : UIColor::colorWithRed(0, 0.48f, 1, 1);
    context.drawText(title_, TextStyle{titleFont_, color, NSTextAlignment::center, 1}, rect);
  }
  if (isHighlighted()) context.fillRect(rect, UIColor(0, 0, 0, 0.18f));
}
