/*
 * Decodes a file in three steps: open it with libmpg123, read every sample into memory, then
 * convert them to the requested rate and channel count. Each step runs only if the one before
 * succeeded, and a failing step leaves its reason in one string, which the caller receives with
 * the path in front. The helpers share no state beyond what they are passed.
 */
#include "platform/sdl/SdlSoundDecoder.h"

#include <SDL.h>
#include <mpg123.h>

#include <filesystem>

namespace {

struct DecodedStream {
  std::vector<int16_t> samples;
  long rate = 0;
  int channels = 0;
};

using Handle = std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)>;

Handle openQuietly(const std::string& path, std::string* why) {
  int status = MPG123_OK;
  // The deleter is a plain function pointer, so it has to be given even for a null handle; it also
  // closes the file on every way out.
  Handle handle(mpg123_new(nullptr, &status), &mpg123_delete);
  if (!handle) {
    *why = mpg123_plain_strerror(status);
    return Handle(nullptr, &mpg123_delete);
  }
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Whatever rate and channel count the file has, as 16-bit samples.
  mpg123_format_none(handle.get());
  const long* rates = nullptr;
  std::size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t i = 0; i < rateCount; ++i) {
    // Both channel counts are allowed at each rate, so mpg123 has no need to mix or resample;
    // convert does that later.
    mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) {
    *why = mpg123_strerror(handle.get());
    return Handle(nullptr, &mpg123_delete);
  }
  return handle;
}

bool readAll(mpg123_handle* handle, DecodedStream* stream, std::string* why) {
  int encoding = 0;
  unsigned char buffer[16384];
  for (;;) {
    std::size_t done = 0;
    int status = mpg123_read(handle, buffer, sizeof buffer, &done);
    // Reported before the first samples; without this the rate and channel count would stay 0.
    if (status == MPG123_NEW_FORMAT) {
      mpg123_getformat(handle, &stream->rate, &stream->channels, &encoding);
    } else if (status != MPG123_OK && status != MPG123_DONE) {
      *why = mpg123_strerror(handle);
      return false;
    }
    // `done` counts bytes: a full buffer of 16384 gives 8192 samples, or 4096 stereo frames. The
    // final read may carry samples too, so they are appended before the end is checked.
    auto* first = reinterpret_cast<const int16_t*>(buffer);
    stream->samples.insert(stream->samples.end(), first, first + done / sizeof(int16_t));
    if (status == MPG123_DONE) return true;
  }
}

std::shared_ptr<const std::vector<int16_t>> convert(const DecodedStream& from, int rate,
                                                    int channels) {
  if (from.rate == rate && from.channels == channels) {
    return std::make_shared<const std::vector<int16_t>>(from.samples);
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(from.channels),
                                               static_cast<int>(from.rate), AUDIO_S16SYS,
                                               static_cast<Uint8>(channels), rate);
  if (!stream) return nullptr;
  auto bytes = static_cast<int>(from.samples.size() * sizeof(int16_t));
  SDL_AudioStreamPut(stream, from.samples.data(), bytes);
  // The resampler holds back its last input until flushed; without this the sound's end would be
  // missing from the available count.
  SDL_AudioStreamFlush(stream);
  std::vector<int16_t> converted(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) /
                                 sizeof(int16_t));
  int got = SDL_AudioStreamGet(stream, converted.data(),
                               static_cast<int>(converted.size() * sizeof(int16_t)));
  SDL_FreeAudioStream(stream);
  if (got < 0) return nullptr;
  // Keeps only what was really delivered, so no zeros trail the sound.
  converted.resize(static_cast<std::size_t>(got) / sizeof(int16_t));
  return std::make_shared<const std::vector<int16_t>>(std::move(converted));
}

}  // namespace

std::shared_ptr<const std::vector<int16_t>> SdlSoundDecoder::decodeFile(const std::string& path,
                                                                        int rate, int channels,
                                                                        std::string* error) {
  std::string why;
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    why = "no such file";
  } else if (auto handle = openQuietly(path, &why)) {
    DecodedStream stream;
    if (readAll(handle.get(), &stream, &why)) {
      // Checked before convert, which narrows the channel count to 8 bits.
      if (stream.samples.empty() || stream.channels <= 0) {
        why = "no sound in it";
      } else if (auto samples = convert(stream, rate, channels)) {
        return samples;
      } else {
        why = SDL_GetError();
      }
    }
  }
  if (error) *error = path + ": " + why;
  return nullptr;
}
