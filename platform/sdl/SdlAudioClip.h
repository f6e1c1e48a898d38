// A sound decoded by SDL_mixer into the device's sample format. Owns its Mix_Chunk; freeing
// the chunk halts any channel still playing it.
#pragma once

#include <SDL_mixer.h>

#include "platform/av/AudioClip.h"

class SdlAudioClip : public AudioClip {
 public:
  explicit SdlAudioClip(Mix_Chunk* chunk) : chunk_(chunk) {}
  ~SdlAudioClip() override;

  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;  // owned
};
