#include "platform/sdl/SdlWindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <signal.h>
#include <unistd.h>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFirstPresentReport.h"
#include "platform/sdl/SdlRendererChoice.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SdlX11Watch.h"
#include "platform/ui/PlatformSettings.h"
#include "platform/ui/PngCodec.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowSizing.h"

namespace {

// The Info plist's name of the bundle's picture that stands for the app; the window's title is
// the bundle's name.
constexpr const char* kIconKey = "CFBundleIconFile";

// SDL turns SIGTERM and SIGINT into a quit event; a hang-up ends the app the same way.
void forwardHangUpAsTermination(int) {
  kill(getpid(), SIGTERM);
}

Uint8 channel(float component) {
  return static_cast<Uint8>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

SDL_Rect toSdl(const ScreenTransform::PixelRect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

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
  host->reportFirstPresent_ = PlatformSettings::reportFirstPresent();
  host->drawOnRequestOnly_ = options.drawOnRequestOnly;
  host->points_ = UIScreen::mainScreenBounds().size;
  if (options.headless) return host->openSurface(options, host->points_) ? host : nullptr;
  if (!host->openWindow(options, host->points_)) return nullptr;
  struct sigaction hangUp {};
  hangUp.sa_handler = forwardHangUpAsTermination;
  sigaction(SIGHUP, &hangUp, nullptr);
  return host;
}

SdlWindowHost::~SdlWindowHost() {
  if (window_ && SdlX11Watch::isWindowGone()) {
    // The X server destroyed the window and the process is ending: SDL's teardown would only
    // make requests about a window that is not there, whose errors Xlib's own handlers (back in
    // place once video stops) turn into status 1.
    return;
  }
  if (window_) SdlX11Watch::windowClosing();
  context_.reset();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  offscreen_.reset();
  if (window_) {
    SDL_DestroyWindow(window_);
    SdlX11Watch::windowClosed();
  }
  if (videoStarted_) SdlDisplay::stop();
}

bool SdlWindowHost::openWindow(const Options& options, CGSize points) {
  SdlDisplay::start();
  videoStarted_ = true;
  float scale = options.scale > 0 ? options.scale : SdlDisplay::desktopScale();
  auto first = WindowSizing::firstWindow(points, scale, SdlDisplay::usableArea());
  std::string title = options.title.empty() ? bundleName() : options.title;
  // Hidden until the first screen is in place (attach): a launch that fails shows no window.
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(first.size.width), static_cast<int>(first.size.height),
                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) return false;
  // Small enough to tuck aside, never larger than the first window on a small display.
  SDL_SetWindowMinimumSize(window_, static_cast<int>(std::min(points.width / 2, first.size.width)),
                           static_cast<int>(std::min(points.height / 2, first.size.height)));
  // No vsync: presenting must not hold up the run loop's timers (the listening screen ticks
  // every 15 ms, faster than a 60 Hz display refreshes).
  renderer_ = SdlRendererChoice::create(window_);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  iconPending_ = true;  // set once the first frame is up: the frame does not need it
  refit();
  SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
  SdlX11Watch::watch(window_, [this] { quit(); });
  return true;
}

std::string SdlWindowHost::bundleName() {
  auto bundle = NSBundle::mainBundle();
  for (const char* key : {"CFBundleDisplayName", "CFBundleName"}) {
    auto name = std::dynamic_pointer_cast<NSString>(bundle->objectForInfoDictionaryKey(key));
    if (name && !name->string().empty()) return name->string();
  }
  return "";
}

void SdlWindowHost::setIcon() {
  auto bundle = NSBundle::mainBundle();
  auto name = std::dynamic_pointer_cast<NSString>(bundle->objectForInfoDictionaryKey(kIconKey));
  if (!name) return;
  auto image = UIImage::imageWithContentsOfFile(bundle->pathForResource(name->string(), "png"));
  const auto& pixels = image ? image->data() : nullptr;
  if (!pixels) return;  // a window without an icon works all the same
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels->rgba.data()),
                                                         pixels->width, pixels->height, 32,
                                                         pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

bool SdlWindowHost::openSurface(const Options& options, CGSize points) {
  // Off-screen no SDL event wait can sleep until a signal: watch for the quit signals, before
  // any thread starts so that every thread leaves them to the watch.
  quitSignals_ = QuitSignals::watch();
  float scale = options.scale > 0 ? options.scale : 2;
  int width = static_cast<int>(std::lround(points.width * scale));
  int height = static_cast<int>(std::lround(points.height * scale));
  // SDL's software renderer makes its textures in this format and blends fastest within it.
  offscreen_ = SdlOffscreenSurface::create(width, height);
  if (!offscreen_) return false;
  renderer_ = SDL_CreateSoftwareRenderer(offscreen_->surface());
  if (!renderer_) return false;
  refit();
  return true;
}

CGSize SdlWindowHost::windowSize() const {
  int width = 0, height = 0;
  if (window_) {
    SDL_GetWindowSize(window_, &width, &height);
  } else if (offscreen_) {
    width = offscreen_->surface()->w;
    height = offscreen_->surface()->h;
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlWindowHost::refit() {
  int pixelWidth = 0, pixelHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
  auto before = transform_.screenPixels();
  transform_ = ScreenTransform(points_, windowSize(),
                               {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)});
  auto screen = transform_.screenPixels();
  if (screen.width <= 0) return;  // nothing to draw into (a window shrunk to nothing)
  if (context_ && screen.width == before.width && screen.height == before.height) {
    redrawAll();  // moved within a new window size: the margins change
    return;
  }
  // Text and pictures are drawn afresh at the new density, not stretched.
  scale_ = transform_.pixelsPerPoint();
  // Pictures read from now on take the density that suits it (their "@2x" files or not).
  UIScreen::setMainScreenScale(scale_);
  context_ = std::make_unique<SdlGraphicsContext>(renderer_, scale_);
  if (window_ && !windowKeepsPicture() && !makeRetainedTarget(screen.width, screen.height)) {
    std::fprintf(stderr, "note: no render targets (%s); every frame redraws everything\n",
                 SDL_GetError());
  }
  redrawAll();
}

bool SdlWindowHost::makeRetainedTarget(int width, int height) {
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
  if (!target_) return false;
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  return true;
}

void SdlWindowHost::redrawAll() {
  if (auto window = uiWindow_.lock()) window->setNeedsDisplayForWindow();
}

void SdlWindowHost::attach(const Strong<UIWindow>& window) {
  uiWindow_ = window;
  if (window_) SDL_ShowWindow(window_);
}

void SdlWindowHost::render(UIWindow& window) {
  CGRect damage = window.takeDamage();
  if (!context_ || transform_.screenPixels().width <= 0) return;
  if (!window_) {
    // The surface is the screen and keeps what was drawn.
    if (CGRectIsEmpty(damage)) return;
    drawDamage(window, damage);
    if (reportFirstPresent_) SdlFirstPresentReport::notePresent(nullptr);
    return;
  }
  // Without a retained picture every frame starts from nothing.
  if (!target_ && !windowKeepsPicture()) damage = window.bounds();
  if (CGRectIsEmpty(damage)) return;
  present(window, damage);
  if (reportFirstPresent_) SdlFirstPresentReport::notePresent(window_);
  if (iconPending_) {
    iconPending_ = false;
    setIcon();
  }
}

void SdlWindowHost::drawDamage(UIWindow& window, const CGRect& damage) {
  ++framesDrawn_;
  context_->beginFrame();
  window.drawHierarchy(*context_, damage);
  context_->endFrame(CGRectContainsRect(damage, window.bounds()));
}

std::string SdlWindowHost::rendererName() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

bool SdlWindowHost::windowKeepsPicture() const {
  return window_ && SdlRendererChoice::keepsWindowPicture(renderer_);
}

void SdlWindowHost::present(UIWindow& window, const CGRect& damage) {
  SDL_Rect screen = toSdl(transform_.screenPixels());
  if (windowKeepsPicture() && !CGRectContainsRect(damage, window.bounds())) {
    // The window's buffer still holds the last frame, margins and all; only the damaged
    // pixels go to the window system.
    SDL_RenderSetViewport(renderer_, &screen);
    drawDamage(window, damage);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    CGRect aligned = context_->alignToPixels(damage);
    SDL_Rect changed{screen.x + static_cast<int>(std::lround(aligned.x() * scale_)),
                     screen.y + static_cast<int>(std::lround(aligned.y() * scale_)),
                     static_cast<int>(std::lround(aligned.width() * scale_)),
                     static_cast<int>(std::lround(aligned.height() * scale_))};
    SDL_Rect clipped{};
    if (SDL_IntersectRect(&changed, &screen, &clipped)) {
      SDL_UpdateWindowSurfaceRects(window_, &clipped, 1);
    }
    return;
  }
  if (target_) {
    SDL_SetRenderTarget(renderer_, target_);
    drawDamage(window, damage);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  // The window system keeps nothing between presents: the margins are filled every frame.
  auto backdrop = window.backdropColor();
  SDL_SetRenderDrawColor(renderer_, backdrop ? channel(backdrop->red()) : 0,
                         backdrop ? channel(backdrop->green()) : 0,
                         backdrop ? channel(backdrop->blue()) : 0, 255);
  SDL_RenderClear(renderer_);
  if (target_) {
    SDL_RenderCopy(renderer_, target_, nullptr, &screen);
  } else {
    SDL_RenderSetViewport(renderer_, &screen);
    drawDamage(window, damage);
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  SDL_RenderPresent(renderer_);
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
  if (!window_) {
    waitOffScreen(deadline);
    return;
  }
  SDL_Event event;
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

void SdlWindowHost::waitOffScreen(NSTimeInterval deadline) {
  Clock& clock = NSRunLoop::mainRunLoop().clock();
  if (quitSignals_) {
    if (quitSignals_->waitFor(deadline - clock.now())) quit();
    return;
  }
  if (deadline != NSRunLoop::kNever) clock.sleepUntil(deadline);
}

void SdlWindowHost::quit() {
  if (auto application = UIApplication::sharedApplication()) {
    application->handleEvent(UIApplicationEvent::willTerminate);
  }
}

void SdlWindowHost::handle(const SDL_Event& event) {
  auto application = UIApplication::sharedApplication();
  if (!application) return;
  if (SdlX11Watch::isWindowDestroyed(event)) {
    quit();
    return;
  }
  auto action = events_.translate(event, transform_, windowSize());
  switch (action.kind) {
    case SdlEventTranslator::Action::Kind::touch:
      application->sendTouch(action.touch);
      break;
    case SdlEventTranslator::Action::Kind::application:
      application->handleEvent(action.event);
      break;
    case SdlEventTranslator::Action::Kind::refit:
      refit();
      break;
    case SdlEventTranslator::Action::Kind::redraw:
      redrawAll();
      break;
    case SdlEventTranslator::Action::Kind::none:
      break;
  }
}

SDL_Surface* SdlWindowHost::readPixels() {
  if (offscreen_) {
    return SDL_ConvertSurfaceFormat(offscreen_->surface(), SDL_PIXELFORMAT_RGBA32, 0);
  }
  // The screen's own picture, without the margins around it.
  SDL_Rect screen = toSdl(transform_.screenPixels());
  SDL_Surface* copy =
      SDL_CreateRGBSurfaceWithFormat(0, screen.w, screen.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!copy) return nullptr;
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  bool read = SDL_RenderReadPixels(renderer_, target_ ? nullptr : &screen, SDL_PIXELFORMAT_RGBA32,
                                   copy->pixels, copy->pitch) == 0;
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
  bool saved = PngCodec::write(path, pixels->w, pixels->h, pixels->pixels,
                               static_cast<std::size_t>(pixels->pitch));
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
