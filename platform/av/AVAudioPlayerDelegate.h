// What an audio player may tell its delegate. Every operation is optional; this layer does not
// send them yet (reports of finished playback, decoding errors and interruptions), so a
// delegate that answers none of them loses nothing.
#pragma once

class AVAudioPlayerDelegate {
 public:
  virtual ~AVAudioPlayerDelegate() = default;
};
