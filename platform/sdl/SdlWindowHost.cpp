#include "platform/sdl/SdlWindowHost.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/foundation/NSRunLoop.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/PlatformSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr NSTimeInterval kHeadlessQuitCheck = 0.05;

}  // namespace

SdlWindowHost::Options SdlWindowHost::Options::fromEnvironment() {
  Options options;
  options.headless = PlatformSettings::headless();
  options.scale = PlatformSettings::scale().value_or(0);
  return options;
}

std::shared_ptr<SdlWindowHost> SdlWindowHost::create(const Options& options) {
  SdlServices::install();
  auto host = std::make_shared<SdlWindowHost>();
  host->drawOnRequestOnly_ = options.drawOnRequestOnly;
  CGSize points = UIScreen::mainScreenBounds().size;
  if (!options.headless && host->openWindow(options, points)) return host;
  if (!options.headless) {
    std::fprintf(stderr, "note: no display (%s); drawing off-screen\n", SDL_GetError());
  }
  if (!host->openSurface(options, points)) return nullptr;
  return host;
}

SdlWindowHost::~SdlWindowHost() {
  context_.reset();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowHost::openWindow(const Options& options, CGSize points) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoStarted_ = true;
  inputScale_ = options.scale > 0 ? options.scale : 1;
  int width = static_cast<int>(points.width * inputScale_);
  int height = static_cast<int>(points.height * inputScale_);
  // Hidden until the first screen is in place (attach): a launch that fails shows no window.
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) return false;
  // No vsync: presenting must not hold up the run loop's timers (the listening screen ticks
  // every 15 ms, faster than a 60 Hz display refreshes).
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  int pixelWidth = width, pixelHeight = height;
  SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
  scale_ = static_cast<float>(pixelWidth) / points.width;
  // The window keeps what was drawn in a texture of its own, so that a frame redraws only
  // what changed; the window system's buffer is not kept between presents.
  if (!makeRetainedTarget()) {
    std::fprintf(stderr, "note: no render targets (%s); every frame redraws everything\n",
                 SDL_GetError());
  }
  context_ = std::make_unique<SdlGraphicsContext>(renderer_, scale_);
  SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
  return true;
}

bool SdlWindowHost::openSurface(const Options& options, CGSize points) {
  scale_ = options.scale > 0 ? options.scale : 2;
  inputScale_ = scale_;
  int width = static_cast<int>(std::lround(points.width * scale_));
  int height = static_cast<int>(std::lround(points.height * scale_));
  // SDL's software renderer makes its textures in this format and blends fastest within it.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return false;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return false;
  context_ = std::make_unique<SdlGraphicsContext>(renderer_, scale_);
  return true;
}

void SdlWindowHost::attach(const Strong<UIWindow>& window) {
  uiWindow_ = window;
  if (window_) SDL_ShowWindow(window_);
}

bool SdlWindowHost::makeRetainedTarget() {
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
  if (!target_) return false;
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  return true;
}

void SdlWindowHost::render(UIWindow& window) {
  CGRect damage = window.takeDamage();
  // Without a retained picture every frame starts from nothing.
  if (window_ && !target_) damage = window.bounds();
  if (CGRectIsEmpty(damage)) return;
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  context_->beginFrame();
  window.drawHierarchy(*context_, damage);
  context_->endFrame(CGRectContainsRect(damage, window.bounds()));
  if (target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

CGPoint SdlWindowHost::toPoints(float x, float y) const {
  return CGPoint{x / inputScale_, y / inputScale_};
}

void SdlWindowHost::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlWindowHost::waitForEvents(NSTimeInterval deadline) {
  Clock& clock = NSRunLoop::mainRunLoop().clock();
  if (clock.isManual()) {
    if (deadline != NSRunLoop::kNever) clock.sleepUntil(deadline);
    return;
  }
  SDL_Event event;
  if (!window_) {
    // Off-screen only a quit (from a signal) can arrive: sleep to the deadline, at most a
    // moment at a time, then look for it.
    clock.sleepUntil(std::min(deadline, clock.now() + kHeadlessQuitCheck));
    if (SDL_PollEvent(&event)) handle(event);
    return;
  }
  if (deadline == NSRunLoop::kNever) {
    if (SDL_WaitEvent(&event)) handle(event);
    return;
  }
  // Wait in whole milliseconds short of the deadline, then sleep the rest precisely.
  double remaining = deadline - clock.now();
  if (remaining > 0.002) {
    int ms = static_cast<int>((remaining - 0.001) * 1000);
    if (SDL_WaitEventTimeout(&event, ms)) {
      handle(event);
      return;
    }
  }
  if (SDL_PollEvent(&event)) {
    handle(event);
    return;
  }
  clock.sleepUntil(deadline);
}

void SdlWindowHost::handle(const SDL_Event& event) {
  auto application = UIApplication::sharedApplication();
  if (!application) return;
  switch (event.type) {
    case SDL_QUIT:
      application->handleEvent(UIApplicationEvent::willTerminate);
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The retained picture is gone.
      if (auto window = uiWindow_.lock()) window->setNeedsDisplayForWindow();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = true;
        application->sendTouch({toPoints(event.button.x, event.button.y), UITouchPhase::began});
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        application->sendTouch({toPoints(event.motion.x, event.motion.y), UITouchPhase::moved});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
          event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        application->sendTouch({toPoints(event.button.x, event.button.y), UITouchPhase::ended});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = 0, height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      CGPoint point = toPoints(event.tfinger.x * width, event.tfinger.y * height);
      UITouchPhase phase = event.type == SDL_FINGERDOWN ? UITouchPhase::began
                           : event.type == SDL_FINGERUP ? UITouchPhase::ended
                                                        : UITouchPhase::moved;
      application->sendTouch({point, phase});
      break;
    }
    default:
      break;
  }
}

void SdlWindowHost::handleWindowEvent(const SDL_WindowEvent& event) {
  auto application = UIApplication::sharedApplication();
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      application->handleEvent(UIApplicationEvent::willResignActive);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      application->handleEvent(UIApplicationEvent::didBecomeActive);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      application->handleEvent(UIApplicationEvent::didEnterBackground);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      application->handleEvent(UIApplicationEvent::willEnterForeground);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (auto window = uiWindow_.lock()) window->setNeedsDisplayForWindow();
      break;
    default:
      break;
  }
}

SDL_Surface* SdlWindowHost::readPixels() {
  if (surface_) return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!copy) return nullptr;
  bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels,
                                   copy->pitch) == 0;
  if (target_) SDL_SetRenderTarget(renderer_, nullptr);
  if (!read) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  return copy;
}

bool SdlWindowHost::saveScreenshot(const std::string& path) {
  SDL_Surface* pixels = readPixels();
  if (!pixels) return false;
  bool saved = IMG_SavePNG(pixels, path.c_str()) == 0;
  SDL_FreeSurface(pixels);
  return saved;
}

SdlWindowHost::Snapshot SdlWindowHost::snapshot() {
  Snapshot shot;
  shot.scale = scale_;
  SDL_Surface* pixels = readPixels();
  if (!pixels) return shot;
  shot.width = pixels->w;
  shot.height = pixels->h;
  shot.pixels.reserve(static_cast<std::size_t>(pixels->w) * pixels->h);
  for (int y = 0; y < pixels->h; ++y) {
    const auto* p = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
    for (int x = 0; x < pixels->w; ++x, p += 4) {
      shot.pixels.push_back((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) |
                            (uint32_t(p[2]) << 8) | p[3]);
    }
  }
  SDL_FreeSurface(pixels);
  return shot;
}

uint32_t SdlWindowHost::Snapshot::at(CGPoint point) const {
  int x = static_cast<int>(point.x * scale), y = static_cast<int>(point.y * scale);
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<std::size_t>(y) * width + x];
}

std::optional<uint32_t> SdlWindowHost::pixelAt(CGPoint point) {
  auto shot = snapshot();
  int x = static_cast<int>(point.x * scale_), y = static_cast<int>(point.y * scale_);
  if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return std::nullopt;
  return shot.at(point);
}
