// Keeps the ALSA library's diagnostics off the app's terminal. SDL tries ALSA among its audio
// drivers, and on a machine without a sound card the library prints a screen of errors for
// what SDL then reports, and handles, as a device that cannot be opened. Idempotent.
#pragma once

class AlsaMessages {
 public:
  static void silence();
};
