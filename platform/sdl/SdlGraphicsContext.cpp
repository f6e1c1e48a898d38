/*
 * Turns drawing calls given in points into SDL renderer calls on whole pixels, within the
 * innermost clip. Text goes from a style to a font, then to wrapped lines, then to one texture for
 * a line, with a cache at each stage. Images come from a cache of textures made for their drawn
 * size, and rounded rectangles from small white shapes tinted as they are copied. Text textures
 * stand in order of use and carry a frame number, which lets endFrame drop those a full redraw did
 * not touch. The renderer must outlive the context, whose destructor still destroys textures.
 */
#include "platform/sdl/SdlGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include "platform/sdl/SdlTextLayout.h"
#include "platform/ui/FontCatalog.h"
#include "platform/ui/UIColor.h"

namespace {

// Past this count text lines are dropped one at a time, the least recently used first; layouts and
// shapes are instead emptied all at once when full.
constexpr std::size_t kMaxCachedLines = 256;
constexpr std::size_t kMaxCachedLayouts = 128;
constexpr CGFloat kDefaultFontSize = 17;
// Rounded shapes are cached by size; a growing bar makes a new one at every width.
constexpr std::size_t kMaxCachedShapes = 64;
// Subsamples per pixel side when measuring how much of a pixel a rounded corner covers.
constexpr int kCoverageSamples = 4;

// How much of the pixel at (x, y) lies inside the rounded rectangle (0 to 1).
float roundedCoverage(int x, int y, int width, int height, float radius) {
  int inside = 0;
  for (int sy = 0; sy < kCoverageSamples; ++sy) {
    for (int sx = 0; sx < kCoverageSamples; ++sx) {
      float px = x + (sx + 0.5f) / kCoverageSamples;
      float py = y + (sy + 0.5f) / kCoverageSamples;
      // Distance into the corner's square, from the corner circle's centre.
      float dx = std::max({radius - px, px - (width - radius), 0.f});
      // Between the corners both distances are 0, so the sample counts as inside. For a radius of
      // 4, the first sample of pixel (0, 0) is at 0.125, so dx and dy are 3.875 and their squares
      // add up to about 30, more than 16: outside.
      float dy = std::max({radius - py, py - (height - radius), 0.f});
      if (dx * dx + dy * dy <= radius * radius) ++inside;
    }
  }
  return static_cast<float>(inside) / (kCoverageSamples * kCoverageSamples);
}
// Far past any screen, well inside int and SDL's own arithmetic.
constexpr double kMaxPixels = 1 << 24;
constexpr int kMaxFontPixels = 1024;  // glyphs past this would make textures of many megabytes

Uint8 channel(float value) {
  // Rounds to the nearest step, so 0.5 becomes 128. The clamp comes first because a value outside
  // 0 to 1 would wrap around in the cast to 8 bits.
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect common{0, 0, 0, 0};
  // Rectangles that do not overlap give one plain empty rectangle, so a clip nested in an empty
  // clip stays empty too.
  if (!SDL_IntersectRect(&a, &b, &common)) return SDL_Rect{0, 0, 0, 0};
  return common;
}

}  // namespace

SdlGraphicsContext::SdlGraphicsContext(SDL_Renderer* renderer, float scale)
    : renderer_(renderer), scale_(scale), images_(renderer) {}

SdlGraphicsContext::~SdlGraphicsContext() {
  for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
  for (auto& [key, shape] : shapes_) SDL_DestroyTexture(shape);
}

int SdlGraphicsContext::toPixels(CGFloat points) const {
  double pixels = static_cast<double>(points) * scale_;
  // NaN passes through a clamp unchanged and has no meaningful integer value, so it is caught
  // before the rounding.
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::lround(std::clamp(pixels, -kMaxPixels, kMaxPixels)));
}

SDL_Rect SdlGraphicsContext::toPixels(const CGRect& rect) const {
  // Edges are rounded, not the size, so rectangles that touch in points also touch in pixels. At
  // scale 1.5, a rectangle from 1 to 2 covers pixels 2 to 3 and its neighbour from 2 to 3 covers
  // pixels 3 to 5: no gap and no overlap, though their widths differ.
  int x0 = toPixels(rect.x()), y0 = toPixels(rect.y());
  int x1 = toPixels(rect.maxX()), y1 = toPixels(rect.maxY());
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

CGRect SdlGraphicsContext::alignToPixels(const CGRect& rect) const {
  auto outward = [&](CGFloat points, bool up) {
    double pixels = std::clamp(static_cast<double>(points) * scale_, -kMaxPixels, kMaxPixels);
    if (std::isnan(pixels)) pixels = 0;
    return static_cast<CGFloat>((up ? std::ceil(pixels) : std::floor(pixels)) / scale_);
  };
  // The near edges round down and the far edges up, so the result covers at least the given
  // rectangle. At scale 2, a span from 10.3 to 20.2 points is 20.6 to 40.4 pixels, which widens to
  // 20 to 41 and comes back as 10 to 20.5 points.
  CGFloat x0 = outward(rect.x(), false), y0 = outward(rect.y(), false);
  CGFloat x1 = outward(rect.maxX(), true), y1 = outward(rect.maxY(), true);
  return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

CGRect SdlGraphicsContext::snapToPixels(const CGRect& rect) const {
  // Uses the same rounding as the drawing calls, so the answer is the rectangle that fillRect
  // would really cover, expressed in points.
  SDL_Rect pixels = toPixels(rect);
  return CGRectMake(pixels.x / scale_, pixels.y / scale_, pixels.w / scale_, pixels.h / scale_);
}

void SdlGraphicsContext::pushClip(const CGRect& rect) {
  SDL_Rect pixels = toPixels(rect);
  // Each entry is stored already cut by the one below it. The last entry is therefore the whole
  // effective clip, and popClip can restore the previous one without recomputing anything.
  if (!clips_.empty()) pixels = intersection(pixels, clips_.back());
  clips_.push_back(pixels);
  SDL_RenderSetClipRect(renderer_, &pixels);
}

void SdlGraphicsContext::popClip() {
  // A pop without a matching push does nothing.
  if (clips_.empty()) return;
  clips_.pop_back();
  // A null rectangle turns clipping off, which is right once the stack is empty.
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void SdlGraphicsContext::setBlending(const UIColor& color) {
  SDL_SetRenderDrawBlendMode(renderer_,
                             color.alpha() >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(color.red()), channel(color.green()),
                         channel(color.blue()), channel(color.alpha()));
}

void SdlGraphicsContext::clear(const UIColor& color) {
  // Without blending, a translucent clear colour replaces the old pixels instead of mixing with
  // them.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(color.red()), channel(color.green()),
                         channel(color.blue()), channel(color.alpha()));
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Rect all{0, 0, width, height};
  // SDL's clear ignores the clip rectangle: only a clip that leaves all of it may use it.
  if (clips_.empty() || SDL_RectEquals(&clips_.back(), &all)) {
    SDL_RenderClear(renderer_);
  } else {
    SDL_RenderFillRect(renderer_, &clips_.back());
  }
}

void SdlGraphicsContext::fillRect(const CGRect& rect, const UIColor& color) {
  SDL_Rect pixels = toPixels(rect);
  if (pixels.w <= 0 || pixels.h <= 0) return;
  setBlending(color);
  SDL_RenderFillRect(renderer_, &pixels);
}

SDL_Texture* SdlGraphicsContext::roundedShape(int width, int height, float radius) {
  // The radius is keyed in eighths of a pixel: 5.0 and 5.05 both give 40 and share a shape,
  // whichever of them was drawn first.
  auto key = std::make_tuple(width, height, static_cast<int>(std::lround(radius * 8)));
  if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
  if (shapes_.size() >= kMaxCachedShapes) {
    // The textures are owned through bare pointers, so they must be destroyed before the map lets
    // go of them. A shape returned earlier is dead after this, so callers use it at once and do
    // not keep it.
    for (auto& [unused, shape] : shapes_) SDL_DestroyTexture(shape);
    shapes_.clear();
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      Uint8 alpha = channel(roundedCoverage(x, y, width, height, radius));
      // The colour stays white even where alpha is 0, so a tint multiplies to exactly its own
      // colour and the edges only fade in alpha.
      row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  shapes_[key] = texture;
  return texture;
}

void SdlGraphicsContext::fillRoundedRect(const CGRect& rect, CGFloat radius, const UIColor& color) {
  SDL_Rect pixels = toPixels(rect);
  if (pixels.w <= 0 || pixels.h <= 0) return;
  // The radius is at most half of the shorter side, where the two corners meet; a larger one turns
  // the ends into half circles.
  float r = std::min({radius * scale_, pixels.w / 2.f, pixels.h / 2.f});
  if (r < 0.5f) {
    fillRect(rect, color);
    return;
  }
  // Corners come from a shape just big enough to hold them, copied pixel for pixel; the
  // straight parts between them are plain fills, so a long bar needs no texture of its own.
  int corner = static_cast<int>(std::ceil(r));
  int shapeWidth = std::min(pixels.w, 2 * corner + 1);
  int shapeHeight = std::min(pixels.h, 2 * corner + 1);
  SDL_Texture* shape = roundedShape(shapeWidth, shapeHeight, r);
  if (!shape) return;
  // The shape is shared by rectangles of every colour, so the tint and alpha left by the previous
  // draw must be replaced each time.
  SDL_SetTextureColorMod(shape, channel(color.red()), channel(color.green()),
                         channel(color.blue()));
  SDL_SetTextureAlphaMod(shape, channel(color.alpha()));
  SDL_SetRenderDrawColor(renderer_, channel(color.red()), channel(color.green()),
                         channel(color.blue()), channel(color.alpha()));
  // One column and one row are set aside as the stretchable middle. With a radius of 4.3, corner
  // is 5 and the shape 11 wide, so a bar of 200 pixels splits into 5, 190 and 5. At a width of 6
  // with a radius of 3, the shape is 6 wide and splits into 3, 1 and 2, which still adds up.
  int leftW = shapeWidth / 2, rightW = shapeWidth - leftW - 1;
  int topH = shapeHeight / 2, bottomH = shapeHeight - topH - 1;
  // Columns: the left part of the shape, a stretch of its middle column, the right part.
  int xs[3] = {pixels.x, pixels.x + leftW, pixels.x + pixels.w - rightW};
  int ws[3] = {leftW, pixels.w - leftW - rightW, rightW};
  int sxs[3] = {0, leftW, leftW + 1};
  int sws[3] = {leftW, 1, rightW};
  int ys[3] = {pixels.y, pixels.y + topH, pixels.y + pixels.h - bottomH};
  int hs[3] = {topH, pixels.h - topH - bottomH, bottomH};
  int sys[3] = {0, topH, topH + 1};
  int shs[3] = {topH, 1, bottomH};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // A shape one pixel wide or high has no outer parts, only the middle one.
      if (ws[column] <= 0 || hs[row] <= 0) continue;
      SDL_Rect target{xs[column], ys[row], ws[column], hs[row]};
      SDL_Rect source{sxs[column], sys[row], sws[column], shs[row]};
      // A piece longer than the shape's is its straight middle, which the shape covers fully:
      // filled, since a scaled copy samples differently where a clip cuts it.
      if (target.w != source.w || target.h != source.h) {
        SDL_RenderFillRect(renderer_, &target);
      } else {
        SDL_RenderCopy(renderer_, shape, &source, &target);
      }
    }
  }
}

// Picks the style's own file, or the system font when the style names none, and opens each
// combination of file, face and pixel size once. `key` is filled only when a file was found; when
// the answer is null because opening failed, it is filled as well.
SdlFont* SdlGraphicsContext::fontFor(const TextStyle& style, FontKey* key) {
  CGFloat points = style.font ? style.font->pointSize() : kDefaultFontSize;
  std::string path = style.font ? style.font->filePath() : "";
  int index = style.font ? style.font->faceIndex() : 0;
  if (path.empty()) {
    auto system = FontCatalog::shared().systemFile(false);
    if (!system) return nullptr;
    path = system->path;
    index = system->faceIndex;
  }
  // At least one pixel, so that a zero or negative point size still asks for a valid font size.
  int pixels = std::clamp(toPixels(points), 1, kMaxFontPixels);
  *key = FontKey{path, index, pixels};
  auto it = fonts_.find(*key);
  if (it != fonts_.end()) return it->second.get();
  auto& font = fonts_[*key] = SdlFont::open(path, index, pixels);  // a failure is remembered
  return font.get();
}

std::vector<std::string> SdlGraphicsContext::layoutLines(const std::string& text,
                                                         const TextStyle& style, CGFloat width,
                                                         CGFloat height) {
  FontKey key;
  SdlFont* font = fontFor(style, &key);
  if (!font) return {};
  int maxWidth = toPixels(width);
  int lineHeight = font->lineSkip();
  // At least one line is laid out even in a box lower than a line. With lines of 20 pixels, a
  // height of 50 fits two and a height of 15 still gives one.
  int fitting = std::max(1, toPixels(height) / lineHeight);
  // 0 (or a nonsense negative count) means as many lines as fit.
  int maxLines = style.numberOfLines <= 0 ? fitting : style.numberOfLines;

  // The same label is laid out again on every frame: measure it once.
  std::string cacheKey = std::get<0>(key) + '\x1f' + std::to_string(std::get<1>(key)) + '\x1f' +
                         std::to_string(std::get<2>(key)) + '\x1f' + std::to_string(maxWidth) +
                         '\x1f' + std::to_string(maxLines) + '\x1f' +
                         std::to_string(static_cast<int>(style.lineBreakMode)) + '\x1f' + text;
  // The lines are returned as a copy, so a caller's list survives a later clearing of the cache.
  if (auto it = layouts_.find(cacheKey); it != layouts_.end()) return it->second;
  if (layouts_.size() >= kMaxCachedLayouts) layouts_.clear();
  auto& lines = layouts_[cacheKey];
  lines = SdlTextLayout(*font, maxWidth).lines(text, maxLines, style.lineBreakMode);
  return lines;
}

const SdlGraphicsContext::CachedLine* SdlGraphicsContext::lineTexture(SdlFont& font,
                                                                      const FontKey& key,
                                                                      const std::string& line,
                                                                      Uint32 rgb) {
  // The colour is part of the key because it is baked into the texture; alpha is not, since
  // drawText applies it at each draw.
  std::string cacheKey = std::get<0>(key) + '\x1f' + std::to_string(std::get<1>(key)) + '\x1f' +
                         std::to_string(std::get<2>(key)) + '\x1f' + std::to_string(rgb) + '\x1f' +
                         line;
  if (auto it = lineIndex_.find(cacheKey); it != lineIndex_.end()) {
    // Splicing moves the node to the front without invalidating iterators, so the one held in
    // lineIndex_ stays correct.
    lines_.splice(lines_.begin(), lines_, it->second);
    it->second->second.lastFrame = frame_;
    return &it->second->second;
  }
  CachedLine cached = images_.drawsInMemory() ? renderIntoTexture(font, line, rgb)
                                              : renderThroughSurface(font, line, rgb);
  // A failure is not cached, so the line is tried again the next time it is drawn.
  if (!cached.texture) return nullptr;
  cached.lastFrame = frame_;
  SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
  lines_.emplace_front(cacheKey, cached);
  lineIndex_[cacheKey] = lines_.begin();
  // The new line is at the front, so dropping from the back cannot remove the one about to be
  // returned. The pointer is good only until that line is dropped.
  if (lines_.size() > kMaxCachedLines) dropLeastRecentLine();
  return &lines_.front().second;
}

SdlGraphicsContext::CachedLine SdlGraphicsContext::renderThroughSurface(SdlFont& font,
                                                                        const std::string& line,
                                                                        Uint32 rgb) {
  SdlFont::Line rendered = font.render(line, rgb);
  if (!rendered.surface) return {};
  SDL_Surface* surface = rendered.surface.get();
  // The texture has its own copy of the pixels, so the surface may go when `rendered` does. A null
  // texture is passed on for lineTexture to notice.
  return {SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, rendered.top};
}

SdlGraphicsContext::CachedLine SdlGraphicsContext::renderIntoTexture(SdlFont& font,
                                                                     const std::string& line,
                                                                     Uint32 rgb) {
  SdlFont::Box box = font.box(line);
  // Empty text has a width of 0, and no texture can be made of that.
  if (box.width <= 0) return {};
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, box.width, box.height);
  if (!texture) return {};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return {};
  }
  // The box is the one the texture was sized by; the pitch comes from the lock, since rows may be
  // longer than the width times four bytes.
  font.renderInto(line, rgb, box, static_cast<Uint32*>(pixels), pitch);
  SDL_UnlockTexture(texture);
  return {texture, box.width, box.height, box.top};
}

void SdlGraphicsContext::dropLeastRecentLine() {
  SDL_DestroyTexture(lines_.back().second.texture);
  // The index entry goes before the list node, because the key it is erased by lives in that node.
  lineIndex_.erase(lines_.back().first);
  lines_.pop_back();
}

// Relies on beginFrame having raised the frame number: without it, lines last drawn in the
// previous frame would count as drawn in this one. After a partial redraw nothing is dropped, as
// untouched lines may still be on screen.
void SdlGraphicsContext::endFrame(bool drewEverything) {
  if (!drewEverything) return;
  // The lines this frame drew are at the front.
  while (!lines_.empty() && lines_.back().second.lastFrame != frame_) dropLeastRecentLine();
}

void SdlGraphicsContext::drawText(const std::string& text, const TextStyle& style,
                                  const CGRect& rect) {
  FontKey key;
  SdlFont* font = fontFor(style, &key);
  if (!font) return;
  auto lines = layoutLines(text, style, rect.width(), rect.height());
  int lineHeight = font->lineSkip();
  SDL_Rect box = toPixels(rect);
  // Centres the block of lines vertically: three lines of 20 pixels in a box of 100 start 20 below
  // its top. A block taller than the box starts above it and sticks out on both sides.
  int y = box.y + (box.h - lineHeight * static_cast<int>(lines.size())) / 2;
  auto color = style.color ? style.color : UIColor::blackColor();
  // Lines are rendered in their colour: SDL blends a texture it need not tint twice as fast.
  Uint32 rgb = (Uint32{channel(color->red())} << 16) | (Uint32{channel(color->green())} << 8) |
               channel(color->blue());
  for (const auto& line : lines) {
    // An empty line draws nothing but still takes up its height below.
    const CachedLine* cached = line.empty() ? nullptr : lineTexture(*font, key, line, rgb);
    if (cached) {
      int x = box.x;
      if (style.alignment == NSTextAlignment::center) x += (box.w - cached->width) / 2;
      if (style.alignment == NSTextAlignment::right) x += box.w - cached->width;
      // `top` is 0 or negative, which lifts the picture so that its baseline stays in place when
      // ink rises above the line.
      SDL_Rect target{x, y + cached->top, cached->width, cached->height};
      SDL_SetTextureAlphaMod(cached->texture, channel(color->alpha()));
      SDL_RenderCopy(renderer_, cached->texture, nullptr, &target);
    }
    y += lineHeight;
  }
}

void SdlGraphicsContext::drawImage(const UIImage& image, const CGRect& rect) {
  // A white tint multiplies each colour by one, so the picture keeps its own colours and also
  // resets any tint left on the shared texture.
  drawTintedImage(image, rect, UIColor(1, 1, 1, 1));
}

void SdlGraphicsContext::drawTintedImage(const UIImage& image, const CGRect& rect,
                                         const UIColor& tint) {
  const ImageSource* picture = image.source();
  if (!picture) return;
  SDL_Rect target = toPixels(rect);
  if (target.w <= 0 || target.h <= 0) return;
  SDL_Texture* texture = images_.textureFor(*picture, target.w, target.h, slicesFor(image, target));
  if (!texture) return;
  SDL_SetTextureColorMod(texture, channel(tint.red()), channel(tint.green()), channel(tint.blue()));
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

SdlImageTextures::Slices SdlGraphicsContext::slicesFor(const UIImage& image,
                                                       const SDL_Rect& target) const {
  const auto& caps = image.capInsets();
  // Empty slices tell the texture cache to scale the picture as a whole.
  if (caps.isZero()) return {};
  // From the header's size: a picture whose texture is made holds no pixels.
  const ImageSource& picture = *image.source();
  // Each cap no more than half its side, in the picture's pixels and in the target's.
  auto sourceCap = [&](CGFloat points, int side) {
    // Halving the side keeps two opposite caps from overlapping, so the middle is never negative.
    // A cap of 12 points at image scale 2 is 24 pixels, but in a picture 40 wide it is cut to 20.
    return std::clamp(static_cast<int>(std::lround(points * image.scale())), 0, side / 2);
  };
  auto targetCap = [&](CGFloat points, int side) {
    return std::clamp(static_cast<int>(std::lround(points * scale_)), 0, side / 2);
  };
  return {sourceCap(caps.left, picture.width()),  sourceCap(caps.top, picture.height()),
          sourceCap(caps.right, picture.width()), sourceCap(caps.bottom, picture.height()),
          targetCap(caps.left, target.w),         targetCap(caps.top, target.h),
          targetCap(caps.right, target.w),        targetCap(caps.bottom, target.h)};
}
