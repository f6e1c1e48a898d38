#include "platform/ui/UIImage.h"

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

Strong<UIImage> UIImage::initWithContentsOfFile(const std::string& path) {
  auto& decoder = decoderSlot();
  if (path.empty() || !decoder) return nullptr;
  auto data = decoder(path);
  if (!data || data->width <= 0 || data->height <= 0) return nullptr;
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
