/*
 * Frees the clip's mixer chunk when the clip is destroyed.
 */
#include "platform/sdl/SdlAudioClip.h"

SdlAudioClip::~SdlAudioClip() {
  Mix_FreeChunk(chunk_);
}
