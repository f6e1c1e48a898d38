// A read-only text: font, colour, alignment, line count and wrapping. Takes no touches.
#pragma once

#include <string>

#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

class UILabel : public UIView {
  NS_DECLARE_CLASS(UILabel)

 public:
  UILabel();
  id initWithCoder(NSCoder& coder) override;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  // The font set last, or the system font at 17 points when none is set.
  Strong<UIFont> font() const;
  // Null keeps the current point size in the system face.
  void setFont(const Strong<UIFont>& font);
  Strong<UIColor> textColor() const { return textColor_; }
  void setTextColor(const Strong<UIColor>& color);
  NSTextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(NSTextAlignment alignment);
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(NSLineBreakMode mode);

 protected:
  void drawContent(GraphicsContext& context, const CGRect& rect) const override;

 private:
  std::string text_;
  Strong<UIFont> font_;
  Strong<UIColor> textColor_;
  NSTextAlignment alignment_ = NSTextAlignment::left;
  int numberOfLines_ = 1;
  NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
};
