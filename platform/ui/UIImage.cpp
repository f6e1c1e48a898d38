#include "platform/ui/UIImage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/ui/PictureFileCheck.h"

NS_DEFINE_CLASS(UIImage, NSObject, {})

ImageData::~ImageData() {
  for (auto& callback : destroyed_) callback();
}

void ImageData::whenDestroyed(std::function<void()> callback) const {
  destroyed_.push_back(std::move(callback));
}

namespace {
UIImage::Decoder& decoderSlot() {
  static UIImage::Decoder decoder;
  return decoder;
}
}  // namespace

void UIImage::setDecoder(Decoder decoder) {
  decoderSlot() = std::move(decoder);
}

const UIImage::Decoder& UIImage::decoder() {
  return decoderSlot();
}

Strong<UIImage> UIImage::initWithContentsOfFile(const std::string& path) {
  std::error_code error;
  // A missing picture is no news; one that is there but gives nothing says why.
  if (path.empty() || !decoderSlot() || !std::filesystem::is_regular_file(path, error)) {
    return nullptr;
  }
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  // Checked from its header first: decoding is what takes the memory and the time.
  if (std::string problem = PictureFileCheck::problemWith(path, bytes); !problem.empty()) {
    std::fprintf(stderr, "warning: %s; no picture\n", problem.c_str());
    return nullptr;
  }
  auto pixels = PictureFileCheck::pixelSizeOf(bytes.data(), bytes.size());
  path_ = path;
  pixelSize_ = CGSize{static_cast<CGFloat>(pixels->width), static_cast<CGFloat>(pixels->height)};
  encoded_ = std::move(bytes);
  return selfAs<UIImage>();
}

Strong<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
  return std::make_shared<UIImage>()->initWithContentsOfFile(path);
}

const std::shared_ptr<const ImageData>& UIImage::data() const {
  if (encoded_.empty()) return data_;
  auto decoded = decoderSlot()(encoded_);
  encoded_ = {};
  if (decoded && static_cast<CGFloat>(decoded->width) == pixelSize_.width &&
      static_cast<CGFloat>(decoded->height) == pixelSize_.height) {
    data_ = std::move(decoded);
  } else {
    std::fprintf(stderr, "warning: %s: the picture cannot be decoded; no picture\n", path_.c_str());
  }
  return data_;
}
