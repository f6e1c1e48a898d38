/*
 * Draws a button as an optional picture with an optional title over it, both darkened while the
 * button is highlighted. The fields are filled by the coder or by the setters, and drawContent
 * reads them at each drawing. The setters mark the button for redrawing, so a new setter that
 * changes the look must do the same.
 */
#include "platform/ui/UIButton.h"

#include "platform/foundation/NSBundle.h"
#include "platform/ui/NSCoder.h"

NS_DEFINE_CLASS(UIButton, UIControl, {})

namespace {
// How much of its colour a pressed button keeps.
constexpr float kHighlightedShade = 0.7f;
}  // namespace

id UIButton::initWithCoder(NSCoder& coder) {
  auto self = UIControl::initWithCoder(coder);
  if (!self) return nullptr;
  title_ = coder.decodeStringForKey("title");
  titleColor_ = coder.decodeColorForKey("titleColor");
  titleFont_ = coder.decodeFont();
  titleEdgeInsets_ = coder.decodeInsetsForKey("titleEdgeInsets");
  std::string image = coder.decodeStringForKey("backgroundImage");
  // An empty name means no picture, so no resource is looked up.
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

void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets) {
  titleEdgeInsets_ = insets;
  setNeedsDisplay();
}

void UIButton::setBackgroundImage(const Strong<UIImage>& image) {
  backgroundImage_ = image;
  setNeedsDisplay();
}

void UIButton::drawContent(GraphicsContext& context, const CGRect& rect) const {
  // Pressed, the button darkens what it draws, its picture's shape and alpha kept, and
  // nothing around it.
  const float shade = isHighlighted() ? kHighlightedShade : 1;
  if (backgroundImage_) {
    // When not pressed the shade is 1, a white tint.
    context.drawTintedImage(*backgroundImage_, rect, UIColor(shade, shade, shade, 1));
  }
  if (!title_.empty()) {
    // A button with no title colour uses this blue. Pressed, it becomes about (0, 0.336, 0.7),
    // with alpha unchanged.
    auto color = titleColor_ ? titleColor_ : UIColor::colorWithRed(0, 0.48f, 1, 1);
    auto shaded = UIColor::colorWithRed(color->red() * shade, color->green() * shade,
                                        color->blue() * shade, color->alpha());
    // Drawn after the picture, so the title lies on top. The insets move the title alone.
    context.drawText(title_, TextStyle{titleFont_, shaded, NSTextAlignment::center, 1},
                     UIEdgeInsetsInsetRect(rect, titleEdgeInsets_));
  }
}
