#include "platform/ui/UIImage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ui/PictureFileCheck.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIScreen.h"

NS_DEFINE_CLASS(UIImage, NSObject, {})

namespace {
constexpr CGFloat kHighDensityFromScale = 1.5f;

// A file a picture may be read from, and its pixels per point.
struct Candidate {
  std::string path;
  CGFloat scale;
};

// The device modifier of the current device's pictures: the phone's, or the large screen's for
// every other idiom, as with the interface description.
const char* deviceModifier() {
  bool phone = UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPhone;
  return phone ? "~iphone" : "~ipad";
}

// The files to try for "dir/name.png", best first: the device's own ("name@2x~ipad.png" where
// the screen is dense, then "name~ipad.png"), then the plain ones ("name@2x.png", "name.png").
// A path without an extension to put them before is read as it is.
std::vector<Candidate> candidatesFor(const std::string& path) {
  auto dot = path.rfind('.');
  auto slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {{path, 1}};
  std::string stem = path.substr(0, dot);
  std::string type = path.substr(dot);
  bool dense = UIScreen::mainScreenScale() >= kHighDensityFromScale;
  std::vector<Candidate> candidates;
  for (std::string modifier : {deviceModifier(), ""}) {
    if (dense) candidates.push_back({stem + "@2x" + modifier + type, 2});
    candidates.push_back({stem + modifier + type, 1});
  }
  return candidates;
}
}  // namespace

void UIImage::setDecoder(Decoder decoder) {
  ImageSource::setDecoder(std::move(decoder));
}

const UIImage::Decoder& UIImage::decoder() {
  return ImageSource::decoder();
}

Strong<UIImage> UIImage::initWithContentsOfFile(const std::string& path) {
  if (path.empty() || !decoder()) return nullptr;
  for (const Candidate& candidate : candidatesFor(path)) {
    if (readFile(candidate.path)) {
      scale_ = candidate.scale;
      return selfAs<UIImage>();
    }
  }
  return nullptr;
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
  source_ = std::make_shared<ImageSource>(path, std::move(bytes), static_cast<int>(pixels->width),
                                          static_cast<int>(pixels->height));
  return true;
}

Strong<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
  return std::make_shared<UIImage>()->initWithContentsOfFile(path);
}

CGSize UIImage::size() const {
  if (!source_) return CGSize{};
  return CGSize{static_cast<CGFloat>(source_->width()) / scale_,
                static_cast<CGFloat>(source_->height()) / scale_};
}

std::shared_ptr<const ImageData> UIImage::data() const {
  return source_ ? source_->pixels() : nullptr;
}

Strong<UIImage> UIImage::resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const {
  // The same source: both draw the same pixels, decoded once, and their textures go with it.
  auto image = std::make_shared<UIImage>();
  image->source_ = source_;
  image->scale_ = scale_;
  image->capInsets_ = capInsets;
  return image;
}
