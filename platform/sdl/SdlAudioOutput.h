// The audio output on SDL's audio device: 44.1 kHz stereo with a 512-frame buffer (11.6 ms),
// MP3 decoded through libmpg123, every sound on a voice of the mixer. The device is opened by
// the first play and closed again once nothing has played for a moment, so that an idle app
// runs no audio thread (SDL's thread mixes silence for as long as a device is open, paused or
// not). The device's stream role follows the audio session's category at the time it opens.
// Without a sound device files still decode and nothing plays. Main thread only; SDL's audio
// thread runs only the mixer.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/av/AudioOutput.h"
#include "platform/foundation/NSTimer.h"
#include "platform/sdl/SdlAudioMixer.h"

class SdlAudioOutput : public AudioOutput, public std::enable_shared_from_this<SdlAudioOutput> {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = SdlAudioMixer::kChannels;
  static constexpr int kBufferFrames = 512;
  // How long the device stays open after the last sound has been handed to it.
  static constexpr NSTimeInterval kIdleClose = 1.0;

  static std::shared_ptr<SdlAudioOutput> create() { return std::make_shared<SdlAudioOutput>(); }
  ~SdlAudioOutput() override;

  // Opens the device now, unless it is open; it closes again once idle.
  bool open() override;
  std::shared_ptr<AudioClip> decode(const std::string& path, std::string* error) override;
  int play(const AudioClip& clip, int loops) override;
  void halt(int channel, const AudioClip& clip) override;
  bool isPlaying(int channel, const AudioClip& clip) override;

  bool isDeviceOpen() const { return device_ != 0; }

  // Called on SDL's audio thread with every buffer once it is mixed, before the device takes
  // it (latency measurements). Set it while no device is open; null removes it.
  using MixObserver = void (*)(const int16_t* samples, std::size_t count);
  static void setMixObserver(MixObserver observer);

 private:
  static void fill(void* mixer, Uint8* stream, int length);
  void closeDevice();
  // Closes the device once the sounds have ended and kIdleClose has passed.
  void scheduleIdleClose();
  void closeIfIdle();

  SdlAudioMixer mixer_;  // shared with SDL's audio thread while the device is open
  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;  // opening failed once: no device for this process
  Strong<NSTimer> idleClose_;
};
