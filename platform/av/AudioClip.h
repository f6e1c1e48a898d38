// A whole sound, decoded into memory and ready to play. Made by an AudioOutput, which alone
// knows what is inside; playable only on the output that made it. Whoever holds the clip owns
// its samples; destroying a clip that is still playing stops it.
#pragma once

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  virtual ~AudioClip() = default;
};
