// The floor the benchmarks hold the app to: a bare SDL program doing the least a progress
// tick needs, clearing the whole picture, filling one bar and presenting, on the same kind of
// target as the app (a software renderer on a surface off-screen, the window's own renderer
// on screen).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

class BareSdlFloor {
 public:
  // Off-screen, on a surface of `width` x `height` pixels.
  static std::unique_ptr<BareSdlFloor> onSurface(int width, int height);
  // In a shown window of that many pixels, with the SDL render driver the app's window got.
  static std::unique_ptr<BareSdlFloor> inWindow(int width, int height, const std::string& driver);
  ~BareSdlFloor();
  BareSdlFloor(const BareSdlFloor&) = delete;
  BareSdlFloor& operator=(const BareSdlFloor&) = delete;

  // One frame: clear, fill `bar` (pixels), present; and take the window's events, as any
  // program showing a window must.
  void frame(const SDL_Rect& bar);

 private:
  BareSdlFloor() = default;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
};
