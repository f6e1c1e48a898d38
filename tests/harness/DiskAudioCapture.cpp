/*
 * Makes an empty file, names it to SDL through environment variables and rereads it whole at each
 * poll. Both waits are built on samples() and a steady-clock deadline, and they return what there
 * is when time runs out. decodeForDevice() gives a sound in the output's own rate and channel
 * count, so a test can compare it with the capture sample by sample.
 */
#include "tests/harness/DiskAudioCapture.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlSoundDecoder.h"
#include "tests/harness/SoundSearch.h"

namespace {

using std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(2);

// Fractions of a second work, as the double is converted to the clock's own ticks: 0.5 waits half
// a second.
steady_clock::time_point deadlineAfter(double seconds) {
  return steady_clock::now() +
         std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

DiskAudioCapture::DiskAudioCapture() {
  char name[] = "/tmp/kt-disk-audio-XXXXXX";
  // mkstemp writes the chosen name over the Xs and creates the file. Only the name is needed, so
  // the descriptor is closed at once.
  int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("cannot make a file for the disk audio driver");
  close(fd);
  path_ = name;
  // The last argument 1 replaces a driver chosen earlier, such as the dummy one that
  // TestEnvironment sets.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
}

DiskAudioCapture::~DiskAudioCapture() {
  std::remove(path_.c_str());
}

std::vector<int16_t> DiskAudioCapture::samples() const {
  std::ifstream file(path_, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The driver may be halfway through a write: keep whole frames only.
  std::size_t frameBytes = sizeof(int16_t) * static_cast<std::size_t>(deviceChannels());
  // Integer division drops a partial frame: with two channels a frame is 4 bytes, so 10 bytes give
  // 10 / 4 * 4 / 2 = 4 samples and the last 2 bytes are left out.
  std::vector<int16_t> result((bytes.size() / frameBytes) * frameBytes / sizeof(int16_t));
  // An empty vector may have a null data(), which memcpy must not be given.
  if (!result.empty()) std::memcpy(result.data(), bytes.data(), result.size() * sizeof(int16_t));
  return result;
}

std::vector<int16_t> DiskAudioCapture::waitForSamples(std::size_t count,
                                                      double timeoutSeconds) const {
  auto deadline = deadlineAfter(timeoutSeconds);
  auto written = samples();
  while (written.size() < count && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollInterval);
    written = samples();
  }
  return written;
}

std::size_t DiskAudioCapture::waitForSound(std::size_t from, double timeoutSeconds) const {
  auto deadline = deadlineAfter(timeoutSeconds);
  for (;;) {
    std::size_t found = firstSoundAt(samples(), from);
    // The search comes before the deadline check, so even a timeout of zero looks at the file
    // once.
    if (found != kNotFound || steady_clock::now() >= deadline) return found;
    std::this_thread::sleep_for(kPollInterval);
  }
}

int DiskAudioCapture::deviceChannels() {
  return SdlAudioOutput::kChannels;
}

std::size_t DiskAudioCapture::samplesPerSecond() {
  return static_cast<std::size_t>(SdlAudioOutput::kSampleRate) * SdlAudioOutput::kChannels;
}

std::vector<int16_t> DiskAudioCapture::decodeForDevice(const std::string& path) {
  std::string error;
  auto samples = SdlSoundDecoder::decodeFile(path, SdlAudioOutput::kSampleRate,
                                             SdlAudioOutput::kChannels, &error);
  if (!samples) throw std::runtime_error(error);
  return *samples;
}
