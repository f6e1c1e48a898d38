// An audio output without a device, for tests: decodes the paths it is told are sounds and
// logs, in order, what it was asked to decode, play and halt.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/av/AudioOutput.h"

class FakeAudioOutput : public AudioOutput {
 public:
  std::set<std::string> sounds;  // the paths that decode
  bool hasDevice = true;
  // "decode <path>", "play <channel> loops <n>", "halt <channel>"
  std::vector<std::string> events;
  std::vector<int> loopsPlayed;
  std::vector<int> channelsHalted;

  bool open() override { return hasDevice; }
  std::shared_ptr<AudioClip> decode(const std::string& path, std::string* error) override;
  int play(const AudioClip& clip, int loops) override;
  void halt(int channel, const AudioClip& clip) override;
  bool isPlaying(int channel, const AudioClip& clip) override;

  std::size_t channelsPlaying() const { return playing_.size(); }

 private:
  std::map<int, const AudioClip*> playing_;
  int nextChannel_ = 3;
};
