/*
 * Hands out one shared face per file and index: a live one is returned again, otherwise FreeType
 * opens the file and the constructor reads its pair kerning, so pairs() is settled before a caller
 * sees the face.
 */
#include "platform/sdl/SdlFontFace.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <map>
#include <utility>
#include <vector>

#include "platform/ui/FreeTypeLibrary.h"

std::shared_ptr<SdlFontFace> SdlFontFace::open(const std::string& path, int faceIndex) {
  // Weak: a face goes with the last size drawn from it.
  static std::map<std::pair<std::string, int>, std::weak_ptr<SdlFontFace>> opened;
  auto& slot = opened[{path, faceIndex}];
  if (auto alive = slot.lock()) return alive;
  FT_Library freetype = FreeTypeLibrary::shared();
  FT_Face face = nullptr;
  if (!freetype || FT_New_Face(freetype, path.c_str(), faceIndex, &face) != 0) return nullptr;
  std::shared_ptr<SdlFontFace> made(new SdlFontFace(face));
  slot = made;
  return made;
}

SdlFontFace::SdlFontFace(FT_Face face) : face_(face) {
  readPairKerning();
}

SdlFontFace::~SdlFontFace() {
  FT_Done_Face(face_);
}

void SdlFontFace::readPairKerning() {
  if (!FT_IS_SFNT(face_)) return;
  FT_ULong length = 0;
  // Given no buffer, the call only reports the table's length; the second call fills a buffer of
  // that size. A face without the table keeps pairs_ null.
  if (FT_Load_Sfnt_Table(face_, TTAG_GPOS, 0, nullptr, &length) != 0 || length == 0) return;
  std::vector<uint8_t> table(length);
  if (FT_Load_Sfnt_Table(face_, TTAG_GPOS, 0, table.data(), &length) != 0) return;
  auto pairs = std::make_unique<FontPairKerning>(std::move(table));
  if (!pairs->empty()) pairs_ = std::move(pairs);
}
