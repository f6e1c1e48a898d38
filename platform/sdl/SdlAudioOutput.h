// The audio output on SDL_mixer: one device opened on first use at 44.1 kHz with a 512-frame
// buffer (11.6 ms), MP3 decoded through libmpg123, every sound on a mixer channel of its own.
// The device's stream role follows the audio session's category at the time it opens. Without
// a sound device the mixer runs on SDL's dummy driver so that files still decode, and nothing
// plays. Main thread only; SDL_mixer's callback thread runs no code of ours.
#pragma once

#include <memory>
#include <string>

#include "platform/av/AudioOutput.h"

class SdlAudioOutput : public AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 512;

  static std::shared_ptr<SdlAudioOutput> create() { return std::make_shared<SdlAudioOutput>(); }

  bool open() override;
  std::shared_ptr<AudioClip> decode(const std::string& path, std::string* error) override;
  int play(const AudioClip& clip, int loops) override;
  void halt(int channel, const AudioClip& clip) override;
  bool isPlaying(int channel, const AudioClip& clip) override;

 private:
  enum class State { closed, device, silent, unavailable };

  static bool openMixer();
  static bool openSilentMixer();

  State state_ = State::closed;
};
