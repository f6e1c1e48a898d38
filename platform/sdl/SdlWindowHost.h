// The window system on SDL: a real, resizable window that shows the screen (320 x 568 points on
// the phone) at the largest size that fits, centred on the screen's own background, or,
// headless, a software renderer on an in-memory surface. Input becomes touches and window
// events become application events (SdlEventTranslator). SIGTERM, SIGINT and SIGHUP end the
// app through its terminate callback, windowed and off-screen. Options come from the
// platform's settings (PlatformSettings): SDLKIT_HEADLESS and SDLKIT_SCALE. Main thread only.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/QuitSignals.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlGraphicsContext.h"
#include "platform/sdl/SdlOffscreenSurface.h"
#include "platform/ui/ScreenTransform.h"
#include "platform/ui/WindowHost.h"

class SdlWindowHost : public WindowHost {
 public:
  struct Options {
    bool headless = false;
    float scale = 0;                 // 0: the desktop's own (2 when headless)
    std::string title;               // empty: the bundle's name from its Info plist
    bool drawOnRequestOnly = false;  // tests draw when they take a picture
    static Options fromEnvironment();
  };

  // Without `headless`, throws SdlDisplay::Unavailable when there is no display to show the
  // window on. Answers null when no drawing surface can be made.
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
  // How many frames have been drawn so far.
  int framesDrawn() const { return framesDrawn_; }
  // The SDL render driver drawing the window ("software", "opengl", ...).
  std::string rendererName() const;
  // Pixels per point where the screen is drawn.
  float scale() const { return scale_; }
  const ScreenTransform& transform() const { return transform_; }
  // Writes what was last drawn of the screen as a PNG; answers whether it could.
  bool saveScreenshot(const std::string& path);
  // What was last drawn of the screen, as 0xRRGGBBAA pixels.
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
  static std::string bundleName();
  void setIcon();
  // Places the screen in the window again; a new size or density redraws all of it.
  void refit();
  bool makeRetainedTarget(int width, int height);
  void redrawAll();
  // A software renderer draws into the window's buffer, which needs no picture of its own.
  bool windowKeepsPicture() const;
  // Redraws the damage into the present target.
  void drawDamage(UIWindow& window, const CGRect& damage);
  // Shows the screen's picture in its place in the window, on the screen's background.
  void present(UIWindow& window, const CGRect& damage);
  // What was last drawn, as a new RGBA32 surface that the caller frees; null when unreadable.
  SDL_Surface* readPixels();
  // Sleeps until the deadline or a quit signal.
  void waitOffScreen(NSTimeInterval deadline);
  void quit();
  void handle(const SDL_Event& event);
  CGSize windowSize() const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlOffscreenSurface> offscreen_;  // headless target, kept between frames
  int framesDrawn_ = 0;
  SDL_Texture* target_ = nullptr;  // a window's picture of the screen, kept between frames
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlGraphicsContext> context_;
  std::unique_ptr<QuitSignals> quitSignals_;  // off-screen only
  Weak<UIWindow> uiWindow_;
  CGSize points_;
  ScreenTransform transform_;
  SdlEventTranslator events_;
  float scale_ = 1;  // pixels per point
  bool videoStarted_ = false;
  bool drawOnRequestOnly_ = false;
  bool reportFirstPresent_ = false;  // SDLKIT_REPORT_FIRST_PRESENT
  bool iconPending_ = false;         // the window's icon waits for the first frame
};
