// Starts what the platform layer takes from SDL besides the window: fonts (SDL_ttf) and the
// picture decoder (SDL_image) behind UIImage. Idempotent.
#pragma once

class SdlServices {
 public:
  static void install();
};
