// Sends SDL's audio output to its disk driver, which writes what is handed to the device to a
// file in real time, and reads it back. Make one at the start of a test, before anything opens
// the sound device; each test runs in a process of its own, so the setting holds for the test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DiskAudioCapture {
 public:
  DiskAudioCapture();
  ~DiskAudioCapture();
  DiskAudioCapture(const DiskAudioCapture&) = delete;
  DiskAudioCapture& operator=(const DiskAudioCapture&) = delete;

  // Everything handed to the device so far, as interleaved 16-bit samples.
  std::vector<int16_t> samples() const;
  // Waits in real time, at most `timeoutSeconds`, until the device has been handed at least
  // `count` samples; answers everything written by then.
  std::vector<int16_t> waitForSamples(std::size_t count, double timeoutSeconds = 10) const;
  // Waits until a sample at or after `from` is not silence; answers its index, or npos when
  // none came within the timeout.
  std::size_t waitForSound(std::size_t from, double timeoutSeconds = 10) const;

  // The output's interleaved channel count (16-bit samples).
  static int deviceChannels();
  // Samples per second of the output, over all channels.
  static std::size_t samplesPerSecond();
  // The file as decoded for the output: the sound that playing it should hand to the device.
  static std::vector<int16_t> decodeForDevice(const std::string& path);

 private:
  std::string path_;
};
