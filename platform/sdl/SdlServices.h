// Starts what the platform layer takes from SDL besides the window: fonts (SDL_ttf), the
// picture decoder (libpng) behind UIImage and the audio output (SDL audio, libmpg123) behind
// AVAudioPlayer, which opens its device on first use. Idempotent.
#pragma once

class SdlServices {
 public:
  static void install();
};
