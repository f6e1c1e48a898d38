#include "platform/ui/UIImageView.h"

#include "platform/foundation/NSBundle.h"
#include "platform/ui/NSCoder.h"

NS_DEFINE_CLASS(UIImageView, UIView, {})

UIImageView::UIImageView() {
  setUserInteractionEnabled(false);
}

Strong<UIImageView> UIImageView::initWithImage(const Strong<UIImage>& image) {
  CGSize size = image ? image->size() : CGSize{};
  initWithFrame(CGRect{{0, 0}, size});
  image_ = image;
  return selfAs<UIImageView>();
}

id UIImageView::initWithCoder(NSCoder& coder) {
  auto self = UIView::initWithCoder(coder);
  if (!self) return nullptr;
  // "image" names a PNG resource of the bundle; a missing one leaves the view empty.
  std::string name = coder.decodeStringForKey("image");
  if (!name.empty()) {
    image_ = UIImage::imageWithContentsOfFile(NSBundle::mainBundle()->pathForResource(name, "png"));
  }
  // Caps keep their size, so one picture frames cards of any size.
  UIEdgeInsets caps = coder.decodeInsetsForKey("capInsets");
  if (image_ && !caps.isZero()) image_ = image_->resizableImageWithCapInsets(caps);
  return self;
}

void UIImageView::setImage(const Strong<UIImage>& image) {
  image_ = image;
  setNeedsDisplay();
}

void UIImageView::drawContent(GraphicsContext& context, const CGRect& rect) const {
  if (image_) context.drawImage(*image_, rect);
}
