// Breaks a text into the lines a label draws, for one font at its pixel size: wraps at spaces,
// keeps at most a number of lines and cuts the last one to the width. A cut point is found by
// a search over prefixes, so a long text costs O(n log n) in measuring, not O(n^2).
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/SdlFont.h"
#include "platform/ui/GraphicsContext.h"

class SdlTextLayout {
 public:
  // `font` must outlive the layout.
  SdlTextLayout(SdlFont& font, int maxWidth) : font_(&font), maxWidth_(maxWidth) {}

  // `maxLines` is at least 1; one line means no wrapping.
  std::vector<std::string> lines(const std::string& text, int maxLines, NSLineBreakMode mode);

  int width(const std::string& text) const;
  // The longest head of `text` that, followed by "...", fits; the text itself when it fits.
  std::string truncateTail(const std::string& text) const;
  // The longest head that fits, and the next character, which the clip cuts through.
  std::string clipTail(const std::string& text) const;

 private:
  // How many of the first `characters` characters (`starts` holds their byte offsets) still
  // fit with `suffix` after them.
  std::size_t fittingCharacters(const std::string& text, const std::vector<std::size_t>& starts,
                                const std::string& suffix, std::size_t characters) const;

  SdlFont* font_;  // not owned
  int maxWidth_;
};
