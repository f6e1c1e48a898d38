// Finding a known sound in what was handed to the audio device. Samples are interleaved 16-bit
// values; silence is zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The index of the first sample at or after `from` that is not silence, or kNotFound.
std::size_t firstSoundAt(const std::vector<int16_t>& output, std::size_t from);
// Whether every sample in [from, to) is silence (`to` is clipped to the output).
bool isSilent(const std::vector<int16_t>& output, std::size_t from, std::size_t to);
// Whether the output holds the first `length` samples of `sound`, unchanged, from `offset`.
bool holdsAt(const std::vector<int16_t>& output, std::size_t offset,
             const std::vector<int16_t>& sound, std::size_t length);
// The first offset at or after `from`, on a frame boundary, where the output holds the whole
// sound unchanged; kNotFound when it does not.
std::size_t findSound(const std::vector<int16_t>& output, const std::vector<int16_t>& sound,
                      std::size_t from, int channels);
// How many samples from `offset` on agree with `sound` from its start.
std::size_t agreeingLength(const std::vector<int16_t>& output, std::size_t offset,
                           const std::vector<int16_t>& sound);
