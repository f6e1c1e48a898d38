// The window system on SDL: a real window sized in points (320 x 568 on the phone) at the
// display's pixel scale, or, headless, a software renderer on an in-memory surface. Mouse and
// touch-screen input become touches; window events become application events. Options come
// from the platform's settings (PlatformSettings): SDLKIT_HEADLESS and SDLKIT_SCALE.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SdlGraphicsContext.h"
#include "platform/ui/WindowHost.h"

class SdlWindowHost : public WindowHost {
 public:
  struct Options {
    bool headless = false;
    float scale = 0;  // 0: the display's own (2 when headless)
    std::string title = "Pet Translator";
    bool drawOnRequestOnly = false;  // tests draw when they take a picture
    static Options fromEnvironment();
  };

  // Falls back to an off-screen surface when no window can be opened.
  static std::shared_ptr<SdlWindowHost> create(const Options& options);
  ~SdlWindowHost() override;

  void attach(const Strong<UIWindow>& window) override;
  void pumpEvents() override;
  void waitForEvents(NSTimeInterval deadline) override;
  // Redraws what the window has damaged and shows the picture.
  void render(UIWindow& window) override;
  SdlGraphicsContext& graphicsContext() { return *context_; }
  bool drawsEveryChange() const override { return !drawOnRequestOnly_; }

  bool isHeadless() const { return window_ == nullptr; }
  float scale() const { return scale_; }
  // Writes what was last drawn as a PNG; answers whether it could.
  bool saveScreenshot(const std::string& path);
  // What was last drawn, as 0xRRGGBBAA pixels.
  struct Snapshot {
    int width = 0, height = 0;
    float scale = 1;
    std::vector<uint32_t> pixels;
    // The colour at a point, or 0 outside.
    uint32_t at(CGPoint point) const;
  };
  Snapshot snapshot();
  // The colour last drawn at a point, as 0xRRGGBBAA.
  std::optional<uint32_t> pixelAt(CGPoint point);

  SdlWindowHost() = default;

 private:
  bool openWindow(const Options& options, CGSize points);
  bool openSurface(const Options& options, CGSize points);
  bool makeRetainedTarget();
  // What was last drawn, as a new RGBA32 surface that the caller frees; null when unreadable.
  SDL_Surface* readPixels();
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  CGPoint toPoints(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target, kept between frames
  SDL_Texture* target_ = nullptr;   // a window's picture, kept between frames
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlGraphicsContext> context_;
  Weak<UIWindow> uiWindow_;
  float scale_ = 1;       // pixels per point
  float inputScale_ = 1;  // window coordinates per point
  bool videoStarted_ = false;
  bool mouseDown_ = false;
  bool drawOnRequestOnly_ = false;
};
