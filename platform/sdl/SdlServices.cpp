#include "platform/sdl/SdlServices.h"

#include <SDL.h>
#include <malloc.h>

#include <cstring>
#include <memory>

#include "platform/av/AudioOutput.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/PngCodec.h"
#include "platform/ui/UIImage.h"

namespace {

constexpr int kLargeBuffer = 128 * 1024;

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
  ImageSource::setDecoder(PngCodec::decode, PngCodec::decodeArgbInto);
  AudioOutput::setFactory([] { return SdlAudioOutput::create(); });
}
