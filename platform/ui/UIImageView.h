// Shows a picture stretched to its frame. Takes no touches, so taps fall through to the
// views beneath it.
#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

class UIImageView : public UIView {
  NS_DECLARE_CLASS(UIImageView)

 public:
  UIImageView();
  // A view sized to the picture (its size in points), or all-zero without one.
  Strong<UIImageView> initWithImage(const Strong<UIImage>& image);
  id initWithCoder(NSCoder& coder) override;

  Strong<UIImage> image() const { return image_; }
  void setImage(const Strong<UIImage>& image);

 protected:
  void drawContent(GraphicsContext& context, const CGRect& rect) const override;

 private:
  Strong<UIImage> image_;
};
