// One face of a font file at one pixel size, drawn without hinting: the line metrics SDL_ttf
// gave for such a face, the width of a line of UTF-8 text, and lines rendered as white
// surfaces whose alpha is the glyphs' coverage, to be tinted when drawn. Pairs are kerned from
// the face's GPOS table, else its 'kern' table. Each glyph's advance and coverage come from
// FreeType once and are cached, so that measuring a text again is a walk over tables. Owns
// its FreeType size; the face is shared with the other sizes drawn from it. Main thread only.
#pragma once

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlFontFace.h"

class SdlFont {
 public:
  struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;
  struct Line {
    Surface surface;  // ARGB8888: the colour, with the coverage as alpha
    int top = 0;      // of the surface, from the line's top: 0, or less where ink rises above it
  };

  // Null when the file holds no face that can be read at `faceIndex`.
  static std::unique_ptr<SdlFont> open(const std::string& path, int faceIndex, int pixels);
  ~SdlFont();
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  int ascent() const { return ascent_; }      // from a line's top down to its baseline
  int descent() const { return descent_; }    // from the baseline down, negative
  int height() const { return height_; }      // of a line's surface
  int lineSkip() const { return lineSkip_; }  // from one line's top to the next's

  // Of `text` drawn as one line: its advances, and any ink that reaches past them.
  int width(std::string_view text);
  // `text` as one line, `width(text)` wide, in the colour `rgb` (0xRRGGBB) with the coverage
  // as alpha; a null surface for an empty text or when no surface can be made. The baseline
  // lies `ascent()` below the line's top.
  Line render(std::string_view text, Uint32 rgb = 0xFFFFFF);
  // Where `text` drawn as one line lies: its picture's size, and its top from the line's top
  // (0, or less where ink rises above it). A width of 0 for an empty text.
  struct Box {
    int width = 0, height = 0, top = 0;
    int left = 0;  // where the first ink or advance starts, from the pen
  };
  Box box(std::string_view text);
  // Draws what render() gives into ARGB8888 rows of `box`'s size, `pitch` bytes apart.
  void renderInto(std::string_view text, Uint32 rgb, const Box& box, Uint32* pixels, int pitch);

 private:
  struct Glyph {
    FT_Pos advance = 0;     // 26.6 pixels, unrounded
    int left = 0, top = 0;  // of the coverage, from the pen on the baseline (y up)
    int width = 0, rows = 0;
    std::vector<uint8_t> coverage;  // rows of `width` bytes
  };
  // What a line covers, from its pen's start on the baseline: x from `left` to `right`,
  // `above` and `below` the baseline.
  struct Extent {
    int left = 0, right = 0, above = 0, below = 0;
  };

  SdlFont(std::shared_ptr<SdlFontFace> shared, FT_Size size);
  void readLineMetrics();
  // The face, at this font's size.
  FT_Face sizedFace();
  // Calls visit(glyph, x) for each glyph of `text`, x its pen position in whole pixels;
  // answers where the pen ends.
  template <typename Visit>
  int layOut(std::string_view text, Visit visit);
  Extent extent(std::string_view text);
  FT_UInt glyphIndex(char32_t codePoint);
  const Glyph& glyph(FT_UInt index);
  Glyph loadGlyph(FT_UInt index);
  FT_Pos kerning(FT_UInt left, FT_UInt right);

  std::shared_ptr<SdlFontFace> shared_;
  FT_Size size_;                  // owned
  FT_Face face_;                  // shared_'s
  bool hasKerning_;               // in the old 'kern' table, which FreeType reads
  const FontPairKerning* pairs_;  // shared_'s, from GPOS; null when it has none
  int ascent_ = 0, descent_ = 0, height_ = 0, lineSkip_ = 0;
  std::array<int32_t, 128> asciiIndex_;  // -1 until looked up
  std::unordered_map<char32_t, FT_UInt> glyphIndex_;
  std::unordered_map<FT_UInt, Glyph> glyphs_;
  std::size_t coverageBytes_ = 0;  // of all cached glyphs
  std::unordered_map<uint64_t, FT_Pos> kerning_;
};
