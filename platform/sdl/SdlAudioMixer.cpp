/*
 * Voices live in a vector of optional slots, and a slot's index is the number callers hold, so an
 * ended sound empties its slot and nothing is erased or shifted. A later start takes the first
 * empty slot. Each mix adds the voices into a 32-bit buffer and clips once at the end, so their
 * order does not affect the result.
 */
#include "platform/sdl/SdlAudioMixer.h"

#include <algorithm>

int SdlAudioMixer::start(Samples samples, int loops) {
  Voice voice{std::move(samples), 0, loops < 0 ? -1 : loops};
  auto free = std::find_if(voices_.begin(), voices_.end(), [](auto& v) { return !v; });
  if (free != voices_.end()) {
    *free = std::move(voice);
    return static_cast<int>(free - voices_.begin());
  }
  voices_.push_back(std::move(voice));
  return static_cast<int>(voices_.size() - 1);
}

bool SdlAudioMixer::stop(int voice, const std::vector<int16_t>* samples) {
  if (!isPlaying(voice, samples)) return false;
  voices_[static_cast<std::size_t>(voice)].reset();
  return true;
}

bool SdlAudioMixer::isPlaying(int voice, const std::vector<int16_t>* samples) const {
  if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return false;
  const auto& playing = voices_[static_cast<std::size_t>(voice)];
  // The number may have passed to another sound since, so the samples pointer must match too.
  return playing && playing->samples.get() == samples;
}

bool SdlAudioMixer::isSilent() const {
  return std::none_of(voices_.begin(), voices_.end(), [](auto& v) { return v.has_value(); });
}

std::size_t SdlAudioMixer::framesLeftOf(const Voice& voice) {
  if (voice.loopsLeft < 0) return kEndless;
  std::size_t length = voice.samples->size() / kChannels;
  // The position counts samples, not frames: 1000 frames with two loops left at position 500 give
  // 2000 + 1000 - 250 = 2750.
  return length * static_cast<std::size_t>(voice.loopsLeft) + length - voice.position / kChannels;
}

std::size_t SdlAudioMixer::framesLeft() const {
  std::size_t most = 0;
  for (const auto& voice : voices_) {
    if (voice) most = std::max(most, framesLeftOf(*voice));
  }
  return most;
}

void SdlAudioMixer::advance(std::optional<Voice>& voice, std::vector<int32_t>& sum) {
  const auto& samples = *voice->samples;
  // A sound shorter than the buffer wraps several times in one call. The reset below may free the
  // samples, so the condition tests the voice before another pass.
  for (std::size_t at = 0; at < sum.size() && voice;) {
    std::size_t count = std::min(sum.size() - at, samples.size() - voice->position);
    for (std::size_t i = 0; i < count; ++i) sum[at + i] += samples[voice->position + i];
    at += count;
    voice->position += count;
    if (voice->position < samples.size()) continue;
    if (voice->loopsLeft == 0) {
      voice.reset();
    } else {
      if (voice->loopsLeft > 0) --voice->loopsLeft;
      voice->position = 0;
    }
  }
}

void SdlAudioMixer::mix(int16_t* out, std::size_t frames) {
  sum_.assign(frames * kChannels, 0);
  for (auto& voice : voices_) {
    // In advance() an empty endless sound would add nothing and never finish, hanging the audio
    // thread.
    if (voice && voice->samples->empty()) voice.reset();
    if (voice) advance(voice, sum_);
  }
  for (std::size_t i = 0; i < sum_.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], INT16_MIN, INT16_MAX));
  }
}
