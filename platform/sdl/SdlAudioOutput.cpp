#include "platform/sdl/SdlAudioOutput.h"

#include "platform/av/AVAudioSession.h"
#include "platform/av/SoundFileCheck.h"
#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/SdlAudioClip.h"
#include "platform/sdl/SdlSoundDecoder.h"

namespace {

SdlAudioOutput::MixObserver mixObserver = nullptr;

// What the sound server (PulseAudio, PipeWire) is told the stream is for.
const char* streamRoleFor(const std::string& category) {
  return category == AVAudioSessionCategoryPlayback ? "music" : "game";
}

const std::vector<int16_t>* samplesOf(const AudioClip& clip) {
  auto* ours = dynamic_cast<const SdlAudioClip*>(&clip);
  return ours ? ours->samples().get() : nullptr;
}

// Holds the device lock for a scope, so that the audio thread never mixes mid-change.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
  if (idleClose_) idleClose_->invalidate();
  closeDevice();
}

bool SdlAudioOutput::open() {
  if (device_ || unavailable_) return device_ != 0;
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE,
              streamRoleFor(AVAudioSession::sharedInstance()->category()));
  AlsaMessages::silence();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioOutput::fill;
  wanted.userdata = &mixer_;
  // No allowed changes: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (!device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unavailable_ = true;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  scheduleIdleClose();
  return true;
}

void SdlAudioOutput::closeDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  // The audio subsystem keeps threads of its own on some drivers (ALSA's hotplug check).
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::setMixObserver(MixObserver observer) {
  mixObserver = observer;
}

void SdlAudioOutput::fill(void* mixer, Uint8* stream, int length) {
  auto frames = static_cast<std::size_t>(length) / (sizeof(int16_t) * kChannels);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  static_cast<SdlAudioMixer*>(mixer)->mix(samples, frames);
  if (mixObserver) mixObserver(samples, frames * kChannels);
}

std::shared_ptr<AudioClip> SdlAudioOutput::decode(const std::string& path, std::string* error) {
  // Checked from its size and headers first: decoding is what takes the memory and the time.
  if (std::string problem = SoundFileCheck::problemWith(path); !problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  auto samples = SdlSoundDecoder::decodeFile(path, kSampleRate, kChannels, error);
  if (!samples) return nullptr;
  return std::make_shared<SdlAudioClip>(std::move(samples));
}

int SdlAudioOutput::play(const AudioClip& clip, int loops) {
  auto* ours = dynamic_cast<const SdlAudioClip*>(&clip);
  if (!ours || !open()) return -1;
  int voice = 0;
  {
    DeviceLock lock(device_);
    voice = mixer_.start(ours->samples(), loops);
  }
  scheduleIdleClose();
  return voice;
}

void SdlAudioOutput::halt(int channel, const AudioClip& clip) {
  if (!device_) return;
  bool stopped = false;
  {
    DeviceLock lock(device_);
    stopped = mixer_.stop(channel, samplesOf(clip));
  }
  if (stopped) scheduleIdleClose();
}

bool SdlAudioOutput::isPlaying(int channel, const AudioClip& clip) {
  if (!device_) return false;
  DeviceLock lock(device_);
  return mixer_.isPlaying(channel, samplesOf(clip));
}

void SdlAudioOutput::scheduleIdleClose() {
  std::size_t framesLeft = 0;
  {
    DeviceLock lock(device_);
    framesLeft = mixer_.framesLeft();
  }
  if (idleClose_) idleClose_->invalidate();
  idleClose_ = nullptr;
  if (!device_ || framesLeft == SdlAudioMixer::kEndless) return;
  // The device still holds up to a buffer of sound after the mixer has handed it over.
  NSTimeInterval delay =
      static_cast<NSTimeInterval>(framesLeft + kBufferFrames) / kSampleRate + kIdleClose;
  std::weak_ptr<SdlAudioOutput> weakSelf = weak_from_this();
  idleClose_ = NSTimer::scheduledTimerWithTimeInterval(delay, false, [weakSelf](NSTimer&) {
    if (auto self = weakSelf.lock()) self->closeIfIdle();
  });
}

void SdlAudioOutput::closeIfIdle() {
  idleClose_ = nullptr;
  bool silent = false;
  {
    DeviceLock lock(device_);
    silent = mixer_.isSilent();
  }
  // The run loop's clock may run ahead of the device's (a test's manual clock): look again.
  if (silent) {
    closeDevice();
  } else {
    scheduleIdleClose();
  }
}
