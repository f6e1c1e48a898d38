// Plays one sound file: decodes the whole file when it is made, then plays it on a channel of
// the shared AudioOutput. Whoever holds the player owns the playback: destroying the player
// halts its sound at once. The delegate is weak. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/av/AVAudioPlayerDelegate.h"
#include "platform/av/AudioClip.h"
#include "platform/av/AudioOutput.h"
#include "platform/foundation/NSObject.h"
#include "platform/foundation/NSURL.h"

class AVAudioPlayer : public NSObject {
  NS_DECLARE_CLASS(AVAudioPlayer)

 public:
  AVAudioPlayer() = default;
  ~AVAudioPlayer() override;

  // Decodes the file that `url` names. Answers the receiver, or null when the URL is absent or
  // no file URL, or the file cannot be read or decoded; `error` (may be null) then says why,
  // and a file that is there but gives no sound says so in one line on stderr.
  Strong<AVAudioPlayer> initWithContentsOfURL(const Strong<NSURL>& url, std::string* error);

  Strong<NSURL> url() const { return url_; }
  // Repeats after the first play: 0 plays once, a negative count loops until stopped. Takes
  // effect at the next play.
  int numberOfLoops() const { return numberOfLoops_; }
  void setNumberOfLoops(int loops) { numberOfLoops_ = loops; }
  Strong<AVAudioPlayerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const Weak<AVAudioPlayerDelegate>& delegate) { delegate_ = delegate; }

  // Starts the sound from its beginning, unless it is playing already. Answers NO when
  // nothing can play (no sound device). Playback goes on after the call returns.
  bool play();
  // Halts the sound at once; a later play starts it again from its beginning.
  void stop();
  bool isPlaying() const;

 private:
  Strong<NSURL> url_;
  std::shared_ptr<AudioOutput> output_;  // shared; outlives the clip
  std::shared_ptr<AudioClip> clip_;      // owned; decoded by output_
  int channel_ = -1;                     // of the latest play, or -1
  int numberOfLoops_ = 0;
  Weak<AVAudioPlayerDelegate> delegate_;
};
