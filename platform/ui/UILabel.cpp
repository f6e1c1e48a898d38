/*
 * Decodes a label's text and style from an interface description, and asks for a redraw when a
 * setter changes them. Drawing gathers the stored fields into a TextStyle for the graphics
 * context. The font field may stay null; font() then substitutes the system face for its callers.
 */
#include "platform/ui/UILabel.h"

#include "platform/ui/NSCoder.h"

NS_DEFINE_CLASS(UILabel, UIView, {})

UILabel::UILabel() : textColor_(UIColor::blackColor()) {
  setUserInteractionEnabled(false);
}

namespace {

// An empty name means left, and "natural" is treated as left too. Any other unlisted word is
// reported through the coder.
NSTextAlignment alignmentNamed(const NSCoder& coder, const std::string& name) {
  if (name.empty() || name == "left" || name == "natural") return NSTextAlignment::left;
  if (name == "center") return NSTextAlignment::center;
  if (name == "right") return NSTextAlignment::right;
  coder.fail("unknown textAlignment '" + name + "' (left, center, right)");
  return NSTextAlignment::left;
}

// An empty name gives tail truncation, the same mode the field starts with.
NSLineBreakMode lineBreakNamed(const NSCoder& coder, const std::string& name) {
  if (name.empty() || name == "tailTruncation") return NSLineBreakMode::byTruncatingTail;
  if (name == "wordWrap") return NSLineBreakMode::byWordWrapping;
  if (name == "charWrap") return NSLineBreakMode::byCharWrapping;
  if (name == "clip") return NSLineBreakMode::byClipping;
  if (name == "headTruncation") return NSLineBreakMode::byTruncatingHead;
  if (name == "middleTruncation") return NSLineBreakMode::byTruncatingMiddle;
  coder.fail("unknown lineBreakMode '" + name + "'");
  return NSLineBreakMode::byTruncatingTail;
}

}  // namespace

id UILabel::initWithCoder(NSCoder& coder) {
  auto self = UIView::initWithCoder(coder);
  if (!self) return nullptr;
  text_ = coder.decodeStringForKey("text");
  // The black set by the constructor stays unless the description yields a colour.
  if (auto color = coder.decodeColorForKey("textColor")) textColor_ = color;
  font_ = coder.decodeFont();
  alignment_ = alignmentNamed(coder, coder.decodeStringForKey("textAlignment"));
  numberOfLines_ = coder.decodeIntForKey("numberOfLines", 1);
  lineBreakMode_ = lineBreakNamed(coder, coder.decodeStringForKey("lineBreakMode"));
  return self;
}

void UILabel::setText(const std::string& text) {
  // Setting the same text again asks for no redraw.
  if (text_ == text) return;
  text_ = text;
  setNeedsDisplay();
}

Strong<UIFont> UILabel::font() const {
  return font_ ? font_ : UIFont::systemFontOfSize(17);
}

// font() is read before font_ is replaced: a label at 24 points given null gets the system font at
// 24, and one that never had a font gets it at 17.
void UILabel::setFont(const Strong<UIFont>& font) {
  // No face (a name that is nowhere) keeps the size the label had, in the system face.
  font_ = font ? font : UIFont::systemFontOfSize(this->font()->pointSize());
  setNeedsDisplay();
}

void UILabel::setTextColor(const Strong<UIColor>& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines) {
  numberOfLines_ = lines;
  setNeedsDisplay();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
  lineBreakMode_ = mode;
  setNeedsDisplay();
}

void UILabel::drawContent(GraphicsContext& context, const CGRect& rect) const {
  if (text_.empty()) return;
  // font_ is passed as stored, not through font(), so the style's font is null when none was set.
  context.drawText(text_, TextStyle{font_, textColor_, alignment_, numberOfLines_, lineBreakMode_},
                   rect);
}
