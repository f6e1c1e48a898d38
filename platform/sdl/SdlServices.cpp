#include "platform/sdl/SdlServices.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <cstring>
#include <memory>

#include "platform/av/AudioOutput.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/ui/UIImage.h"

namespace {

constexpr int kLargeBuffer = 128 * 1024;

std::shared_ptr<const ImageData> decodeWithSdlImage(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  auto data = std::make_shared<ImageData>();
  data->width = rgba->w;
  data->height = rgba->h;
  data->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(data->rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return data;
}

}  // namespace

void SdlServices::install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Pictures are decoded anew whenever they are shown (the panel's are 0.8 MB each). With a
  // fixed threshold such buffers stay mapped of their own, so freeing one gives its memory
  // back; glibc's moving threshold would put them in the heap, which fragments and keeps it.
  mallopt(M_MMAP_THRESHOLD, kLargeBuffer);
  SDL_Init(SDL_INIT_EVENTS);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  UIImage::setDecoder(decodeWithSdlImage);
  AudioOutput::setFactory([] { return SdlAudioOutput::create(); });
}
