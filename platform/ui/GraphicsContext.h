// What views draw onto: the window system's renderer, or an in-memory surface when headless.
// Rectangles are in window points; the context scales them to pixels.
#pragma once

#include <string>

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIFont.h"

class UIColor;
class UIImage;

enum class NSTextAlignment { left = 0, center = 1, right = 2 };
enum class NSLineBreakMode {
  byWordWrapping = 0,
  byCharWrapping,
  byClipping,
  byTruncatingHead,
  byTruncatingTail,
  byTruncatingMiddle
};

struct TextStyle {
  Strong<UIFont> font;  // null: the system font at 17 points
  Strong<UIColor> color;
  NSTextAlignment alignment = NSTextAlignment::left;
  int numberOfLines = 1;  // 0: as many as fit
  NSLineBreakMode lineBreakMode = NSLineBreakMode::byTruncatingTail;
};

class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;
  // The rectangle grown outward to whole pixels, still in points.
  virtual CGRect alignToPixels(const CGRect& rect) const = 0;
  // The rectangle as a fill covers it, each edge at its nearest pixel, in points.
  virtual CGRect snapToPixels(const CGRect& rect) const = 0;
  // Limits drawing to `rect` within the present limit, until the matching popClip.
  virtual void pushClip(const CGRect& rect) = 0;
  virtual void popClip() = 0;
  // Paints all of the present limit with `color`, replacing what was there.
  virtual void clear(const UIColor& color) = 0;
  // Opaque colours replace what is beneath; others blend with it.
  virtual void fillRect(const CGRect& rect, const UIColor& color) = 0;
  // Fills `rect` with its corners rounded, edges smoothed; the radius is at most half the
  // shorter side.
  virtual void fillRoundedRect(const CGRect& rect, CGFloat radius, const UIColor& color) = 0;
  // Lays the text out inside `rect`, centred vertically, as a label does.
  virtual void drawText(const std::string& text, const TextStyle& style, const CGRect& rect) = 0;
  // Stretches the image to `rect`.
  virtual void drawImage(const UIImage& image, const CGRect& rect) = 0;
  // Stretches the image to `rect` with its colour multiplied by `tint`'s (its alpha kept), so
  // that only what the image covers changes: a pressed button's darker look.
  virtual void drawTintedImage(const UIImage& image, const CGRect& rect, const UIColor& tint) = 0;
};
