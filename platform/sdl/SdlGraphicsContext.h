// Draws views through an SDL renderer (a window's, or a software one on a surface), in points
// scaled to pixels, within a stack of clip rectangles. Caches fonts, rendered text lines and
// image textures. Main thread only.
#pragma once

#include <SDL.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlFont.h"
#include "platform/sdl/SdlImageTextures.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/UIImage.h"

class SdlGraphicsContext : public GraphicsContext {
 public:
  SdlGraphicsContext(SDL_Renderer* renderer, float scale);
  ~SdlGraphicsContext() override;
  SdlGraphicsContext(const SdlGraphicsContext&) = delete;
  SdlGraphicsContext& operator=(const SdlGraphicsContext&) = delete;

  CGRect alignToPixels(const CGRect& rect) const override;
  CGRect snapToPixels(const CGRect& rect) const override;
  void pushClip(const CGRect& rect) override;
  void popClip() override;
  void clear(const UIColor& color) override;
  void fillRect(const CGRect& rect, const UIColor& color) override;
  void fillRoundedRect(const CGRect& rect, CGFloat radius, const UIColor& color) override;
  void drawText(const std::string& text, const TextStyle& style, const CGRect& rect) override;
  void drawImage(const UIImage& image, const CGRect& rect) override;
  void drawTintedImage(const UIImage& image, const CGRect& rect, const UIColor& tint) override;

  // The lines that `text` wraps into inside `width` points (what drawText draws).
  std::vector<std::string> layoutLines(const std::string& text, const TextStyle& style,
                                       CGFloat width, CGFloat height);
  // Brackets one frame. A frame that redrew everything drops the text textures it did not use:
  // their text no longer shows.
  void beginFrame() { ++frame_; }
  void endFrame(bool drewEverything);
  // How many picture textures are alive now.
  std::size_t liveImageTextures() const { return images_.liveCount(); }

 private:
  using FontKey = std::tuple<std::string, int, int>;  // file, face index, pixel size
  struct CachedLine {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int top = 0;             // from the line's top: 0, or less for ink above it
    uint64_t lastFrame = 0;  // the frame that last drew it
  };

  // A length in points as pixels, kept to a range that integers and SDL handle.
  int toPixels(CGFloat points) const;
  SDL_Rect toPixels(const CGRect& rect) const;
  void setBlending(const UIColor& color);
  // Where a resizable image is cut, drawn at `target`; none for any other image.
  SdlImageTextures::Slices slicesFor(const UIImage& image, const SDL_Rect& target) const;
  // A white shape with smoothed edges, to be tinted: a rounded rectangle of this pixel size and
  // radius. Made on first use.
  SDL_Texture* roundedShape(int width, int height, float radius);
  SdlFont* fontFor(const TextStyle& style, FontKey* key);
  // `line` in `font`, coloured `rgb` (0xRRGGBB), from the cache or made now.
  const CachedLine* lineTexture(SdlFont& font, const FontKey& key, const std::string& line,
                                Uint32 rgb);
  // A line's texture, made from a surface, or, where textures are the renderer's own memory,
  // drawn straight into one.
  CachedLine renderThroughSurface(SdlFont& font, const std::string& line, Uint32 rgb);
  CachedLine renderIntoTexture(SdlFont& font, const std::string& line, Uint32 rgb);
  void dropLeastRecentLine();

  SDL_Renderer* renderer_;
  float scale_;
  std::map<FontKey, std::unique_ptr<SdlFont>> fonts_;  // null for a file that failed
  uint64_t frame_ = 0;
  // Most recently used first; bounded so that changing texts do not pile up textures between
  // full frames.
  std::list<std::pair<std::string, CachedLine>> lines_;
  std::unordered_map<std::string, std::list<std::pair<std::string, CachedLine>>::iterator>
      lineIndex_;
  SdlImageTextures images_;
  std::vector<SDL_Rect> clips_;  // innermost last
  std::unordered_map<std::string, std::vector<std::string>> layouts_;
  std::map<std::tuple<int, int, int>, SDL_Texture*> shapes_;  // width, height, radius * 8
};
