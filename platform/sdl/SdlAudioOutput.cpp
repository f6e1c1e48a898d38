#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/av/AVAudioSession.h"
#include "platform/av/SoundFileCheck.h"
#include "platform/sdl/SdlAudioClip.h"

namespace {

// What the sound server (PulseAudio, PipeWire) is told the stream is for.
const char* streamRoleFor(const std::string& category) {
  return category == AVAudioSessionCategoryPlayback ? "music" : "game";
}

Mix_Chunk* chunkOf(const AudioClip& clip) {
  auto* ours = dynamic_cast<const SdlAudioClip*>(&clip);
  return ours ? ours->chunk() : nullptr;
}

bool isValidChannel(int channel) {
  return channel >= 0 && channel < Mix_AllocateChannels(-1);
}

}  // namespace

bool SdlAudioOutput::open() {
  if (state_ == State::closed) {
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE,
                streamRoleFor(AVAudioSession::sharedInstance()->category()));
    Mix_Init(MIX_INIT_MP3);
    if (openMixer()) {
      state_ = State::device;
    } else {
      state_ = openSilentMixer() ? State::silent : State::unavailable;
    }
  }
  return state_ == State::device;
}

bool SdlAudioOutput::openMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool SdlAudioOutput::openSilentMixer() {
  // The dummy driver consumes the output in real time and needs no hardware; the mixer needs an
  // open device before it decodes anything.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  return openMixer();
}

std::shared_ptr<AudioClip> SdlAudioOutput::decode(const std::string& path, std::string* error) {
  open();
  if (state_ == State::unavailable) {
    if (error) *error = "no audio mixer could be opened";
    return nullptr;
  }
  // Checked from its size and headers first: decoding is what takes the memory and the time.
  if (std::string problem = SoundFileCheck::problemWith(path); !problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk || chunk->alen == 0) {
    if (error) *error = path + ": " + (chunk ? "no samples" : Mix_GetError());
    Mix_FreeChunk(chunk);
    return nullptr;
  }
  return std::make_shared<SdlAudioClip>(chunk);
}

int SdlAudioOutput::play(const AudioClip& clip, int loops) {
  Mix_Chunk* chunk = chunkOf(clip);
  if (state_ != State::device || !chunk) return -1;
  int mixerLoops = loops < 0 ? -1 : loops;
  int channel = Mix_PlayChannel(-1, chunk, mixerLoops);
  if (channel < 0) {
    // Every channel is busy: make room rather than drop the sound.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_PlayChannel(-1, chunk, mixerLoops);
  }
  return channel;
}

void SdlAudioOutput::halt(int channel, const AudioClip& clip) {
  if (isPlaying(channel, clip)) Mix_HaltChannel(channel);
}

bool SdlAudioOutput::isPlaying(int channel, const AudioClip& clip) {
  Mix_Chunk* chunk = chunkOf(clip);
  return chunk && state_ == State::device && isValidChannel(channel) && Mix_Playing(channel) &&
         Mix_GetChunk(channel) == chunk;
}
