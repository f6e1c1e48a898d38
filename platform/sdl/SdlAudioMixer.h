// Mixes the sounds that play into the device's buffers: 16-bit interleaved stereo at the
// output's rate, each sound on a voice of its own, summed and clipped. SDL's audio thread calls
// mix() with the device locked; the owner (SdlAudioOutput) locks the device around every other
// call while the device is open. Holds a share of each playing sound's samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class SdlAudioMixer {
 public:
  using Samples = std::shared_ptr<const std::vector<int16_t>>;
  static constexpr int kChannels = 2;
  static constexpr std::size_t kEndless = std::numeric_limits<std::size_t>::max();

  // Starts `samples` from the beginning; it plays loops + 1 times, or until stopped when loops
  // is negative. Answers the voice, which a later start may reuse once the sound has ended.
  int start(Samples samples, int loops);
  // Stops the voice at once if it still plays these samples; answers whether it did.
  bool stop(int voice, const std::vector<int16_t>* samples);
  bool isPlaying(int voice, const std::vector<int16_t>* samples) const;
  bool isSilent() const;
  // The most frames any voice has still to play: 0 when silent, kEndless for an endless loop.
  std::size_t framesLeft() const;
  // Fills `frames` frames of `out` with the sum of the voices and advances them.
  void mix(int16_t* out, std::size_t frames);

 private:
  struct Voice {
    Samples samples;
    std::size_t position = 0;  // next sample
    int loopsLeft = 0;         // negative: endless
  };
  static std::size_t framesLeftOf(const Voice& voice);
  static void advance(std::optional<Voice>& voice, std::vector<int32_t>& sum);

  std::vector<std::optional<Voice>> voices_;
  std::vector<int32_t> sum_;  // scratch for mix(), kept to spare the audio thread allocations
};
