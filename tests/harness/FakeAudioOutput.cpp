/*
 * Keeps a map from channel number to the clip playing there, and logs requests as text in one list
 * so that their order can be checked. Nothing ends by itself here: a clip counts as playing until
 * halt() is called for it.
 */
#include "tests/harness/FakeAudioOutput.h"

std::shared_ptr<AudioClip> FakeAudioOutput::decode(const std::string& path, std::string* error) {
  events.push_back("decode " + path);
  if (sounds.count(path)) return std::make_shared<AudioClip>();
  if (error) *error = path + ": not a sound";
  return nullptr;
}

int FakeAudioOutput::play(const AudioClip& clip, int loops) {
  // Without a device nothing is logged and no channel number is used up.
  if (!hasDevice) return -1;
  int channel = nextChannel_++;
  events.push_back("play " + std::to_string(channel) + " loops " + std::to_string(loops));
  loopsPlayed.push_back(loops);
  playing_[channel] = &clip;
  return channel;
}

void FakeAudioOutput::halt(int channel, const AudioClip& clip) {
  events.push_back("halt " + std::to_string(channel));
  channelsHalted.push_back(channel);
  // The request is logged in any case, but the channel is freed only if this very clip, compared
  // by address, holds it.
  if (isPlaying(channel, clip)) playing_.erase(channel);
}

bool FakeAudioOutput::isPlaying(int channel, const AudioClip& clip) {
  auto found = playing_.find(channel);
  return found != playing_.end() && found->second == &clip;
}
