#include "platform/ui/UIImage.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/ui/PictureFileCheck.h"
#include "platform/ui/UIScreen.h"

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

constexpr CGFloat kHighDensityFromScale = 1.5f;

// "dir/name@2x.png" for "dir/name.png"; empty when the path has no extension to put it before.
std::string doubleDensityPath(const std::string& path) {
  auto dot = path.rfind('.');
  auto slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(0, dot) + "@2x" + path.substr(dot);
}

// The decoded file, or null. A missing file is no news; one that is there but gives nothing
// says why.
std::shared_ptr<const ImageData> readPicture(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  // Checked from its header first: decoding is what takes the memory and the time.
  if (std::string problem = PictureFileCheck::problemWith(path); !problem.empty()) {
    std::fprintf(stderr, "warning: %s; no picture\n", problem.c_str());
    return nullptr;
  }
  auto data = decoderSlot()(path);
  if (!data || data->width <= 0 || data->height <= 0) {
    std::fprintf(stderr, "warning: %s: the picture cannot be decoded; no picture\n", path.c_str());
    return nullptr;
  }
  return data;
}
}  // namespace

void UIImage::setDecoder(Decoder decoder) {
  decoderSlot() = std::move(decoder);
}

const UIImage::Decoder& UIImage::decoder() {
  return decoderSlot();
}

Strong<UIImage> UIImage::initWithContentsOfFile(const std::string& path) {
  if (path.empty() || !decoderSlot()) return nullptr;
  if (UIScreen::mainScreenScale() >= kHighDensityFromScale) {
    std::string dense = doubleDensityPath(path);
    if (auto data = dense.empty() ? nullptr : readPicture(dense)) {
      data_ = std::move(data);
      scale_ = 2;
      return selfAs<UIImage>();
    }
  }
  auto data = readPicture(path);
  if (!data) return nullptr;
  data_ = std::move(data);
  scale_ = 1;
  return selfAs<UIImage>();
}

Strong<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
  return std::make_shared<UIImage>()->initWithContentsOfFile(path);
}

CGSize UIImage::size() const {
  return data_ ? CGSize{data_->width / scale_, data_->height / scale_} : CGSize{};
}

Strong<UIImage> UIImage::resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const {
  auto image = std::make_shared<UIImage>();
  image->data_ = data_;
  image->scale_ = scale_;
  image->capInsets_ = capInsets;
  return image;
}
