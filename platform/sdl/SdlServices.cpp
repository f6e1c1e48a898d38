#include "platform/sdl/SdlServices.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <memory>

#include "platform/av/AudioOutput.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/ui/UIImage.h"

namespace {

std::shared_ptr<const ImageData> decodeWithSdlImage(const std::vector<uint8_t>& bytes) {
  SDL_Surface* loaded =
      IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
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
  SDL_Init(SDL_INIT_EVENTS);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  UIImage::setDecoder(decodeWithSdlImage);
  AudioOutput::setFactory([] { return SdlAudioOutput::create(); });
}
