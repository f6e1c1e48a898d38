#include "platform/ui/UIImage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    if (!dense.empty() && readFile(dense)) {
      scale_ = 2;
      return selfAs<UIImage>();
    }
  }
  if (!readFile(path)) return nullptr;
  scale_ = 1;
  return selfAs<UIImage>();
}

bool UIImage::readFile(const std::string& path) {
  std::error_code error;
  // A missing picture is no news; one that is there but gives nothing says why.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  // Checked from its header first: decoding is what takes the memory and the time.
  if (std::string problem = PictureFileCheck::problemWith(path, bytes); !problem.empty()) {
    std::fprintf(stderr, "warning: %s; no picture\n", problem.c_str());
    return false;
  }
  auto pixels = PictureFileCheck::pixelSizeOf(bytes.data(), bytes.size());
  path_ = path;
  pixelSize_ = CGSize{static_cast<CGFloat>(pixels->width), static_cast<CGFloat>(pixels->height)};
  encoded_ = std::move(bytes);
  return true;
}

Strong<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
  return std::make_shared<UIImage>()->initWithContentsOfFile(path);
}

CGSize UIImage::size() const {
  return CGSize{pixelSize_.width / scale_, pixelSize_.height / scale_};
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

Strong<UIImage> UIImage::resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const {
  // Decoded once, here if not yet, so that both images draw the same pixels.
  data();
  auto image = std::make_shared<UIImage>();
  image->path_ = path_;
  image->pixelSize_ = pixelSize_;
  image->data_ = data_;
  image->scale_ = scale_;
  image->capInsets_ = capInsets;
  return image;
}
