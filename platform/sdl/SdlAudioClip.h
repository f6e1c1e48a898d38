// A sound decoded into the output's format: 16-bit interleaved samples. The samples are shared
// with the mixer while the sound plays, so a clip destroyed mid-sound leaves nothing dangling;
// its player halts it first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/av/AudioClip.h"

class SdlAudioClip : public AudioClip {
 public:
  using Samples = std::shared_ptr<const std::vector<int16_t>>;
  explicit SdlAudioClip(Samples samples) : samples_(std::move(samples)) {}

  const Samples& samples() const { return samples_; }

 private:
  Samples samples_;
};
