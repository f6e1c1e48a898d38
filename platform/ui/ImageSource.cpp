#include "platform/ui/ImageSource.h"

#include <cstdio>
#include <utility>

namespace {
ImageSource::Decoder& decoderSlot() {
  static ImageSource::Decoder decoder;
  return decoder;
}
}  // namespace

void ImageSource::setDecoder(Decoder decoder) {
  decoderSlot() = std::move(decoder);
}

const ImageSource::Decoder& ImageSource::decoder() {
  return decoderSlot();
}

ImageSource::ImageSource(std::string path, std::vector<uint8_t> encoded, int width, int height)
    : path_(std::move(path)), encoded_(std::move(encoded)), width_(width), height_(height) {}

ImageSource::~ImageSource() {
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
  undecodable_ = true;
  encoded_ = {};
  std::fprintf(stderr, "warning: %s: the picture cannot be decoded; no picture\n", path_.c_str());
  return nullptr;
}

void ImageSource::releasePixels() const {
  pixels_.reset();
}

void ImageSource::whenDestroyed(std::function<void()> callback) const {
  destroyed_.push_back(std::move(callback));
}
