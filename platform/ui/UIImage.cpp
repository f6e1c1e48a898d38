#include "platform/ui/UIImage.h"

#include <cstdio>
#include <filesystem>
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
  auto& decoder = decoderSlot();
  std::error_code error;
  // A missing picture is no news; one that is there but gives nothing says why.
  if (path.empty() || !decoder || !std::filesystem::is_regular_file(path, error)) return nullptr;
  // Checked from its header first: decoding is what takes the memory and the time.
  if (std::string problem = PictureFileCheck::problemWith(path); !problem.empty()) {
    std::fprintf(stderr, "warning: %s; no picture\n", problem.c_str());
    return nullptr;
  }
  auto data = decoder(path);
  if (!data || data->width <= 0 || data->height <= 0) {
    std::fprintf(stderr, "warning: %s: the picture cannot be decoded; no picture\n", path.c_str());
    return nullptr;
  }
  data_ = std::move(data);
  return selfAs<UIImage>();
}

Strong<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
  return std::make_shared<UIImage>()->initWithContentsOfFile(path);
}

CGSize UIImage::size() const {
  return data_ ? CGSize{static_cast<CGFloat>(data_->width), static_cast<CGFloat>(data_->height)}
               : CGSize{};
}
