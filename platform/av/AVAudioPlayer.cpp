/*
 * Turns a file URL into a decoded clip and drives one output channel with it. Initialising must
 * succeed before play can start anything; from then on channel_ ties play, stop and isPlaying
 * together.
 */
#include "platform/av/AVAudioPlayer.h"

#include <cstdio>

NS_DEFINE_CLASS(AVAudioPlayer, NSObject, {})

AVAudioPlayer::~AVAudioPlayer() {
  // Runs while output_ and clip_ still exist, which the halt needs.
  stop();
}

Strong<AVAudioPlayer> AVAudioPlayer::initWithContentsOfURL(const Strong<NSURL>& url,
                                                           std::string* error) {
  if (!url || !url->isFileURL()) {
    if (error) *error = url ? "not a file URL: " + url->absoluteString() : "no URL";
    return nullptr;
  }
  auto output = AudioOutput::shared();
  if (!output) {
    if (error) *error = "no audio output is installed";
    return nullptr;
  }
  std::string problem;
  auto clip = output->decode(url->path(), &problem);
  if (!clip) {
    // The player that is not made plays nothing; the line says why.
    std::fprintf(stderr, "warning: %s; no sound\n", problem.c_str());
    if (error) *error = problem;
    return nullptr;
  }
  // Fields change only after every check has passed, so a failed call leaves the receiver as it
  // was.
  url_ = url;
  output_ = std::move(output);
  clip_ = std::move(clip);
  return selfAs<AVAudioPlayer>();
}

bool AVAudioPlayer::play() {
  if (!clip_) return false;
  if (isPlaying()) return true;
  channel_ = output_->play(*clip_, numberOfLoops_);
  // Channel 0 counts as playing; -1 makes stop and isPlaying skip the output.
  return channel_ >= 0;
}

void AVAudioPlayer::stop() {
  if (clip_ && channel_ >= 0) output_->halt(channel_, *clip_);
  channel_ = -1;
}

bool AVAudioPlayer::isPlaying() const {
  return clip_ && channel_ >= 0 && output_->isPlaying(channel_, *clip_);
}
