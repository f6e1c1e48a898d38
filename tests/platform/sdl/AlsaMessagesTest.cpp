#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlAudioOutput.h"
#include "tests/harness/CapturedTerminal.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

// Without a sound card (as on this kind of build machine) ALSA would print a screen of errors;
// with one, it opens quietly anyway. Either way the terminal stays clean.
TEST(AlsaMessages, OpeningTheSoundDeviceThroughAlsaPrintsNothing) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  TemporaryFolder folder;
  auto output = SdlAudioOutput::create();
  std::string printed;
  {
    CapturedTerminal terminal(folder.file("terminal"));
    output->open();
    printed = terminal.text();
  }
  EXPECT_EQ(printed, "");
}

}  // namespace
