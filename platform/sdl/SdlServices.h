// Starts what the platform layer takes from SDL besides the window: the picture decoder
// (libpng) behind UIImage and the audio output (SDL audio, libmpg123) behind AVAudioPlayer,
// which opens its device on first use. Fonts need nothing started: FreeType comes up with the
// first one opened. Idempotent.
#pragma once

class SdlServices {
 public:
  static void install();
};
