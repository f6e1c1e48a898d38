// A control with an optional title and background picture; without either it draws nothing
// and serves as a tap area. Highlighted while pressed.
#pragma once

#include <string>

#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"

class UIButton : public UIControl {
  NS_DECLARE_CLASS(UIButton)

 public:
  id initWithCoder(NSCoder& coder) override;

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  Strong<UIColor> titleColor() const { return titleColor_; }
  void setTitleColor(const Strong<UIColor>& color);
  Strong<UIFont> titleFont() const { return titleFont_; }
  void setTitleFont(const Strong<UIFont>& font);
  // Where the title is laid out: the button's rectangle less these.
  const UIEdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(const UIEdgeInsets& insets);
  Strong<UIImage> backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(const Strong<UIImage>& image);

 protected:
  void drawContent(GraphicsContext& context, const CGRect& rect) const override;

 private:
  std::string title_;
  Strong<UIColor> titleColor_;
  Strong<UIFont> titleFont_;
  Strong<UIImage> backgroundImage_;
  UIEdgeInsets titleEdgeInsets_;
};
