/*
 * Turns a picture's encoded bytes into pixels through decoders shared by the whole process.
 * pixels() caches its result while decodeInto() writes into the caller's rows, and a failed decode
 * in either ends further decoding. Set a decoder before the first pixels() call: without one the
 * picture is marked undecodable and its bytes are dropped.
 */
#include "platform/ui/ImageSource.h"

#include <cstdio>
#include <utility>

namespace {
// A static inside a function is built on first use, so a decoder can be set even during another
// file's static initialisation.
ImageSource::Decoder& decoderSlot() {
  static ImageSource::Decoder decoder;
  return decoder;
}
ImageSource::RowDecoder& rowDecoderSlot() {
  static ImageSource::RowDecoder decoder;
  return decoder;
}
}  // namespace

void ImageSource::setDecoder(Decoder decoder, RowDecoder rowDecoder) {
  decoderSlot() = std::move(decoder);
  rowDecoderSlot() = std::move(rowDecoder);
}

bool ImageSource::hasRowDecoder() {
  return static_cast<bool>(rowDecoderSlot());
}

const ImageSource::Decoder& ImageSource::decoder() {
  return decoderSlot();
}

ImageSource::ImageSource(std::string path, std::vector<uint8_t> encoded, int width, int height)
    : path_(std::move(path)), encoded_(std::move(encoded)), width_(width), height_(height) {}

ImageSource::~ImageSource() {
  // Runs in the order the callbacks were given, before the members are destroyed.
  for (auto& callback : destroyed_) callback();
}

std::shared_ptr<const ImageData> ImageSource::pixels() const {
  if (pixels_ || undecodable_) return pixels_;
  auto decoded = decoderSlot() ? decoderSlot()(encoded_) : nullptr;
  // Pixels of another size than the header gave would be drawn out of their place.
  if (decoded && decoded->width == width_ && decoded->height == height_) {
    pixels_ = std::move(decoded);
    return pixels_;
  }
  markUndecodable();
  return nullptr;
}

void ImageSource::markUndecodable() const {
  undecodable_ = true;
  encoded_ = {};
  std::fprintf(stderr, "warning: %s: the picture cannot be decoded; no picture\n", path_.c_str());
}

bool ImageSource::decodeInto(uint8_t* rows, std::size_t pitch) const {
  // A missing row decoder is no failed decode: the bytes stay, so pixels() can still be tried.
  if (undecodable_ || !rowDecoderSlot()) return false;
  if (rowDecoderSlot()(encoded_, width_, height_, rows, pitch)) return true;
  markUndecodable();
  return false;
}

void ImageSource::releasePixels() const {
  pixels_.reset();
}

void ImageSource::whenDestroyed(std::function<void()> callback) const {
  destroyed_.push_back(std::move(callback));
}
