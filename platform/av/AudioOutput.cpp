/*
 * Keeps one process-wide slot with a factory and the output it made.
 */
#include "platform/av/AudioOutput.h"

#include <utility>

namespace {

// Never destroyed: players that outlive main() (class-level ones) still halt through it.
struct SharedOutput {
  AudioOutput::Factory factory;
  std::shared_ptr<AudioOutput> output;
};

SharedOutput& sharedOutput() {
  static auto* slot = new SharedOutput;
  return *slot;
}

}  // namespace

std::shared_ptr<AudioOutput> AudioOutput::shared() {
  auto& slot = sharedOutput();
  // If the factory answers null the slot stays empty, and the next call tries again.
  if (!slot.output && slot.factory) slot.output = slot.factory();
  return slot.output;
}

void AudioOutput::setFactory(Factory factory) {
  sharedOutput().factory = std::move(factory);
}

void AudioOutput::setShared(std::shared_ptr<AudioOutput> output) {
  // After null, the next shared() runs the factory again.
  sharedOutput().output = std::move(output);
}
