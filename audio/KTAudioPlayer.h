// The app's one sound player: plays a sound file of the main bundle, holding at most one audio
// player, so that each request cuts off the sound of the request before it. Its shared
// instance lives as long as the process; the instance owns its current audio player.
#pragma once

#include <cstdint>
#include <string>

#include "platform/av/AVAudioPlayer.h"
#include "platform/av/AVAudioPlayerDelegate.h"
#include "platform/foundation/NSObject.h"

class KTAudioPlayer : public NSObject, public AVAudioPlayerDelegate {
  NS_DECLARE_CLASS(KTAudioPlayer)

 public:
  // The same instance on every call, made by the first; the class keeps it.
  static Strong<KTAudioPlayer> sharedInstance();

  // Plays the bundle resource "file.type", repeated `loop` times after the first play. Stops
  // the sound still playing from the previous request once the new file has been read, also
  // when that file is missing or decodes to nothing (then nothing plays).
  void playSoundWithFile(const std::string& file, const std::string& type, int32_t loop);

  Strong<AVAudioPlayer> player() const { return ivars_.player; }
  // Takes the new audio player, then releases the old one.
  void setPlayer(const Strong<AVAudioPlayer>& player);

 private:
  // The instance variables under their own names (the field `player` shares its name with its
  // getter, which C++ does not allow in one scope).
  struct InstanceVariables {
    Strong<AVAudioPlayer> player;  // owned; the audio player's only owner
  };
  InstanceVariables ivars_;
};
