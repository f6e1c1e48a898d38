// One face of a font file, shared by every size drawn from it while any of them is alive:
// FreeType parses the file's tables once, and the face's GPOS pair kerning, which does not
// depend on the size, is read once. Each size keeps its own FT_Size and activates it before
// asking the face anything that depends on the size. Main thread only.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "platform/ui/FontPairKerning.h"

class SdlFontFace {
 public:
  // Null when FreeType cannot read a face at `faceIndex` of the file.
  static std::shared_ptr<SdlFontFace> open(const std::string& path, int faceIndex);
  ~SdlFontFace();
  SdlFontFace(const SdlFontFace&) = delete;
  SdlFontFace& operator=(const SdlFontFace&) = delete;

  FT_Face face() const { return face_; }
  // From GPOS, in font units; null when the face has none.
  const FontPairKerning* pairs() const { return pairs_.get(); }

 private:
  explicit SdlFontFace(FT_Face face);
  void readPairKerning();

  FT_Face face_;  // owned
  std::unique_ptr<FontPairKerning> pairs_;
};
