#include "platform/sdl/SdlServices.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <memory>

#include "platform/av/AudioOutput.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/ui/PngCodec.h"
#include "platform/ui/UIImage.h"

namespace {}  // namespace

void SdlServices::install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SDL_Init(SDL_INIT_EVENTS);
  TTF_Init();
  UIImage::setDecoder(PngCodec::decode);
  AudioOutput::setFactory([] { return SdlAudioOutput::create(); });
}
