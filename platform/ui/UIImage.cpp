#include "platform/ui/UIImage.h"

#include "platform/ui/UIScreen.h"

NS_DEFINE_CLASS(UIImage, NSObject, {})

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

bool usable(const std::shared_ptr<const ImageData>& data) {
  return data && data->width > 0 && data->height > 0;
}
}  // namespace

void UIImage::setDecoder(Decoder decoder) {
  decoderSlot() = std::move(decoder);
}

Strong<UIImage> UIImage::initWithContentsOfFile(const std::string& path) {
  auto& decoder = decoderSlot();
  if (path.empty() || !decoder) return nullptr;
  if (UIScreen::mainScreenScale() >= kHighDensityFromScale) {
    std::string dense = doubleDensityPath(path);
    if (auto data = dense.empty() ? nullptr : decoder(dense); usable(data)) {
      data_ = std::move(data);
      scale_ = 2;
      return selfAs<UIImage>();
    }
  }
  auto data = decoder(path);
  if (!usable(data)) return nullptr;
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
