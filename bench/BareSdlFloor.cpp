/*
 * Draws the benchmarks' reference frame with plain SDL. Either factory builds a target and its
 * renderer and returns null if a step fails, so frame() can rely on renderer_ being set. The
 * destructor also cleans up a half-built object.
 */
#include "bench/BareSdlFloor.h"

std::unique_ptr<BareSdlFloor> BareSdlFloor::onSurface(int width, int height) {
  std::unique_ptr<BareSdlFloor> floor(new BareSdlFloor);
  floor->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!floor->surface_) return nullptr;
  floor->renderer_ = SDL_CreateSoftwareRenderer(floor->surface_);
  return floor->renderer_ ? std::move(floor) : nullptr;
}

std::unique_ptr<BareSdlFloor> BareSdlFloor::inWindow(int width, int height,
                                                     const std::string& driver) {
  std::unique_ptr<BareSdlFloor> floor(new BareSdlFloor);
  // SDL reads this hint while creating a renderer with index -1, so it must be set before that
  // call.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
  // A software renderer draws into the window system's own buffer, as the app's does.
  if (driver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // Set only after the subsystem has started, so that the destructor's quit matches a successful
  // init.
  floor->videoStarted_ = true;
  floor->window_ = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_SHOWN);
  if (!floor->window_) return nullptr;
  floor->renderer_ = SDL_CreateRenderer(floor->window_, -1, 0);
  return floor->renderer_ ? std::move(floor) : nullptr;
}

BareSdlFloor::~BareSdlFloor() {
  // The renderer goes before the surface or window it draws on, and the video subsystem last.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BareSdlFloor::frame(const SDL_Rect& bar) {
  if (window_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
  }
  SDL_SetRenderDrawColor(renderer_, 250, 238, 220, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, 232, 136, 60, 255);
  SDL_RenderFillRect(renderer_, &bar);
  SDL_RenderPresent(renderer_);
}
