#include "platform/sdl/SdlFont.h"

#include <algorithm>
#include <cstdlib>

#include FT_SIZES_H

#include "platform/foundation/Utf8Reader.h"

namespace {

// Past this the rest of a line lies far off any screen; it is cut there.
constexpr int kMaxLineWidth = 8192;
// Glyphs near the largest size take up to a megabyte each: past this much coverage a font
// starts its glyph cache afresh.
constexpr std::size_t kMaxCoverageBytes = 16 << 20;

// 26.6 fixed point to whole pixels.
int ceilPixels(FT_Pos value) {
  return static_cast<int>((value + 63) >> 6);
}
int roundPixels(FT_Pos value) {
  return static_cast<int>((value + 32) >> 6);
}

// A face without outlines has a few fixed sizes: the one nearest `pixels`.
bool selectNearestSize(FT_Face face, int pixels) {
  if (face->num_fixed_sizes <= 0) return false;
  int best = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    if (std::abs(face->available_sizes[i].y_ppem - pixels * 64) <
        std::abs(face->available_sizes[best].y_ppem - pixels * 64)) {
      best = i;
    }
  }
  return FT_Select_Size(face, best) == 0;
}

void copyCoverage(const FT_Bitmap& bitmap, std::vector<uint8_t>* coverage) {
  const int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
  coverage->assign(static_cast<std::size_t>(width) * rows, 0);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* out = coverage->data() + static_cast<std::size_t>(y) * width;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::copy(row, row + width, out);
    } else {  // FT_PIXEL_MODE_MONO: one bit a pixel, the highest first
      for (int x = 0; x < width; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
}

}  // namespace

std::unique_ptr<SdlFont> SdlFont::open(const std::string& path, int faceIndex, int pixels) {
  auto shared = SdlFontFace::open(path, faceIndex);
  FT_Size size = nullptr;
  if (!shared || FT_New_Size(shared->face(), &size) != 0) return nullptr;
  FT_Face face = shared->face();
  FT_Activate_Size(size);
  // At 72 dots an inch a point is a pixel, as SDL_ttf sized its fonts.
  bool sized = FT_IS_SCALABLE(face) ? FT_Set_Char_Size(face, 0, pixels * 64, 72, 72) == 0
                                    : selectNearestSize(face, pixels);
  if (!sized) {
    FT_Done_Size(size);
    return nullptr;
  }
  return std::unique_ptr<SdlFont>(new SdlFont(std::move(shared), size));
}

SdlFont::SdlFont(std::shared_ptr<SdlFontFace> shared, FT_Size size)
    : shared_(std::move(shared)),
      size_(size),
      face_(shared_->face()),
      hasKerning_(FT_HAS_KERNING(face_)),
      pairs_(shared_->pairs()) {
  asciiIndex_.fill(-1);
  readLineMetrics();
}

SdlFont::~SdlFont() {
  FT_Done_Size(size_);
}

FT_Face SdlFont::sizedFace() {
  // Other sizes of the same face may have been active since.
  if (face_->size != size_) FT_Activate_Size(size_);
  return face_;
}

void SdlFont::readLineMetrics() {
  // The face's own design metrics scaled and rounded up, which is what SDL_ttf answered, so
  // that labels keep their layout.
  const FT_Size_Metrics& metrics = size_->metrics;
  if (FT_IS_SCALABLE(face_)) {
    FT_Fixed scale = metrics.y_scale;
    ascent_ = ceilPixels(FT_MulFix(face_->ascender, scale));
    descent_ = ceilPixels(FT_MulFix(face_->descender, scale));
    height_ = ceilPixels(FT_MulFix(face_->ascender - face_->descender, scale));
    lineSkip_ = ceilPixels(FT_MulFix(face_->height, scale));
  } else {
    ascent_ = ceilPixels(metrics.ascender);
    descent_ = ceilPixels(metrics.descender);
    height_ = ascent_ - descent_;
    lineSkip_ = ceilPixels(metrics.height);
  }
  height_ = std::max(height_, 1);
  lineSkip_ = std::max(lineSkip_, 1);
}

FT_UInt SdlFont::glyphIndex(char32_t codePoint) {
  if (codePoint < asciiIndex_.size()) {
    int32_t& cached = asciiIndex_[codePoint];
    if (cached < 0) cached = static_cast<int32_t>(FT_Get_Char_Index(face_, codePoint));
    return static_cast<FT_UInt>(cached);
  }
  auto [it, added] = glyphIndex_.try_emplace(codePoint, 0);
  // A character the face lacks answers 0, its .notdef glyph, which is drawn in its place.
  if (added) it->second = FT_Get_Char_Index(face_, codePoint);
  return it->second;
}

SdlFont::Glyph SdlFont::loadGlyph(FT_UInt index) {
  Glyph glyph;
  // Unhinted: shapes as designed, and no bytecode to interpret.
  if (FT_Load_Glyph(sizedFace(), index, FT_LOAD_NO_HINTING) != 0) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  // The linear advance is unrounded (16.16); a face of fixed sizes has only the bitmap's.
  glyph.advance = FT_IS_SCALABLE(face_) ? (slot->linearHoriAdvance + 512) >> 10 : slot->advance.x;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
    return glyph;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
    return glyph;
  }
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  copyCoverage(bitmap, &glyph.coverage);
  return glyph;
}

const SdlFont::Glyph& SdlFont::glyph(FT_UInt index) {
  if (auto it = glyphs_.find(index); it != glyphs_.end()) return it->second;
  if (coverageBytes_ > kMaxCoverageBytes) {
    glyphs_.clear();
    coverageBytes_ = 0;
  }
  Glyph& added = glyphs_[index] = loadGlyph(index);
  coverageBytes_ += added.coverage.size();
  return added;
}

FT_Pos SdlFont::kerning(FT_UInt left, FT_UInt right) {
  if (!pairs_ && !hasKerning_) return 0;
  auto [it, added] = kerning_.try_emplace((static_cast<uint64_t>(left) << 32) | right, 0);
  if (!added) return it->second;
  // GPOS first, as shaping engines read it; the old table only for a face without it.
  if (pairs_) {
    int units = pairs_->adjustment(static_cast<uint16_t>(left), static_cast<uint16_t>(right));
    it->second = FT_MulFix(units, size_->metrics.x_scale);
  } else {
    FT_Vector delta{0, 0};
    // Unfitted: in step with the unrounded advances.
    if (FT_Get_Kerning(sizedFace(), left, right, FT_KERNING_UNFITTED, &delta) == 0) {
      it->second = delta.x;
    }
  }
  return it->second;
}

template <typename Visit>
int SdlFont::layOut(std::string_view text, Visit visit) {
  Utf8Reader reader(text);
  char32_t codePoint = 0;
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  bool first = true;
  while (reader.next(&codePoint)) {
    FT_UInt index = glyphIndex(codePoint);
    if (!first) pen += kerning(previous, index);
    const Glyph& shown = glyph(index);
    visit(shown, roundPixels(pen));
    pen += shown.advance;
    previous = index;
    first = false;
  }
  return roundPixels(pen);
}

SdlFont::Extent SdlFont::extent(std::string_view text) {
  Extent extent;
  int end = layOut(text, [&](const Glyph& shown, int x) {
    if (shown.width == 0 || shown.rows == 0) return;
    extent.left = std::min(extent.left, x + shown.left);
    extent.right = std::max(extent.right, x + shown.left + shown.width);
    extent.above = std::max(extent.above, shown.top);
    extent.below = std::max(extent.below, shown.rows - shown.top);
  });
  extent.right = std::max(extent.right, end);
  return extent;
}

int SdlFont::width(std::string_view text) {
  Extent covered = extent(text);
  return covered.right - covered.left;
}

SdlFont::Box SdlFont::box(std::string_view text) {
  Extent covered = extent(text);
  Box box;
  box.width = std::min(covered.right - covered.left, kMaxLineWidth);
  if (box.width <= 0) return Box{};
  // The line's own box, grown where ink reaches past it, so that no accent or descender is cut.
  box.top = std::min(0, ascent_ - covered.above);
  box.height = std::max(height_, ascent_ + covered.below) - box.top;
  box.left = covered.left;
  return box;
}

void SdlFont::renderInto(std::string_view text, Uint32 rgb, const Box& box, Uint32* pixels,
                         int pitch) {
  const Uint32 colour = rgb & 0x00FFFFFF;
  for (int y = 0; y < box.height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) +
                                          static_cast<std::ptrdiff_t>(y) * pitch);
    std::fill(row, row + box.width, colour);
  }
  const int baseline = ascent_ - box.top, origin = -box.left;
  layOut(text, [&](const Glyph& shown, int x) {
    int x0 = origin + x + shown.left, y0 = baseline - shown.top;
    for (int row = std::max(0, -y0); row < shown.rows && y0 + row < box.height; ++row) {
      auto* out = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) +
                                            static_cast<std::ptrdiff_t>(y0 + row) * pitch);
      const uint8_t* in = shown.coverage.data() + static_cast<std::size_t>(row) * shown.width;
      for (int column = std::max(0, -x0); column < shown.width && x0 + column < box.width;
           ++column) {
        // Straight alpha, as SDL's blending takes it; where neighbours share a pixel their
        // coverage adds up.
        Uint32 alpha = std::min<Uint32>(255, (out[x0 + column] >> 24) + in[column]);
        out[x0 + column] = (alpha << 24) | colour;
      }
    }
  });
}

SdlFont::Line SdlFont::render(std::string_view text, Uint32 rgb) {
  Box line = box(text);
  if (line.width <= 0) return {};
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, line.width, line.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  renderInto(text, rgb, line, static_cast<Uint32*>(surface->pixels), surface->pitch);
  return {Surface(surface), line.top};
}
