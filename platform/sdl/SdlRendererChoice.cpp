#include "platform/sdl/SdlRendererChoice.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

bool isOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0;
}

// Asked of the GL renderer's own context, which is current once the renderer is made.
bool rasterisesOnTheCpu(SDL_Renderer* renderer) {
  if (!isOpenGl(renderer)) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  std::string driver = name;
  return driver.find("llvmpipe") != std::string::npos ||
         driver.find("softpipe") != std::string::npos || driver.find("swrast") != std::string::npos;
}

}  // namespace

bool SdlRendererChoice::hasGpuDevice(const std::string& devices) {
  std::error_code error;
  if (std::filesystem::exists(devices + "/nvidiactl", error)) return true;
  for (const auto& entry : std::filesystem::directory_iterator(devices + "/dri", error)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

SDL_Renderer* SdlRendererChoice::create(SDL_Window* window) {
  // A driver named in SDL_RENDER_DRIVER is the user's choice, and kept.
  bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  SDL_Renderer* renderer =
      chosen || hasGpuDevice() ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer && (chosen || !rasterisesOnTheCpu(renderer))) return renderer;
  if (renderer) SDL_DestroyRenderer(renderer);
  // The window system's own buffer (shared memory under X11), not one emulated through GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool SdlRendererChoice::keepsWindowPicture(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
