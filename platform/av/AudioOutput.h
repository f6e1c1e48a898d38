// Where sound goes: the device that the audio players decode for and play on. Plain C++; the
// SDL implementation lives in platform/sdl and is installed as a factory, so that nothing of
// it starts before the first sound asks for it. Main thread only; the device's own
// thread is the implementation's business and touches no app state.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/av/AudioClip.h"

class AudioOutput {
 public:
  using Factory = std::function<std::shared_ptr<AudioOutput>()>;

  virtual ~AudioOutput() = default;

  // Opens the device now if it is not open (an implementation may close it again while
  // nothing plays). Answers whether what is played reaches a device. Without one, files still
  // decode but nothing plays.
  virtual bool open() = 0;
  // Decodes the whole file. Null when the file cannot be read, is no sound the output decodes
  // or is past what a button sound needs (SoundFileCheck, before decoding); `error` (may be
  // null) then says why.
  virtual std::shared_ptr<AudioClip> decode(const std::string& path, std::string* error) = 0;
  // Starts the clip from its beginning on a free channel; it plays loops + 1 times, or until
  // halted when loops is negative. Answers the channel, or -1 when nothing plays.
  virtual int play(const AudioClip& clip, int loops) = 0;
  // Stops the clip at once if it is still playing on that channel; a channel whose clip has
  // ended may since play another clip, which keeps playing.
  virtual void halt(int channel, const AudioClip& clip) = 0;
  virtual bool isPlaying(int channel, const AudioClip& clip) = 0;

  // The process's output, made by the factory on first use; null when no factory is installed.
  static std::shared_ptr<AudioOutput> shared();
  // Installs how the shared output is made; it takes effect while none has been made yet.
  static void setFactory(Factory factory);
  // Puts an output in place of the shared one (tests); null forgets it.
  static void setShared(std::shared_ptr<AudioOutput> output);
};
