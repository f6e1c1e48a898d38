// A decoded picture (RGBA pixels). Reading a file decodes it anew each time; the window system
// installs the decoder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/NSObject.h"
#include "platform/ui/CGGeometry.h"

struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom

  ImageData() = default;
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;
  // Runs the callbacks given to whenDestroyed.
  ~ImageData();
  // Lets what is made from these pixels (a texture) go with them: `callback` runs once, when
  // the pixels are destroyed.
  void whenDestroyed(std::function<void()> callback) const;

 private:
  mutable std::vector<std::function<void()>> destroyed_;
};

class UIImage : public NSObject {
  NS_DECLARE_CLASS(UIImage)

 public:
  // Decodes a file; null when it is missing or is not a picture the decoder reads.
  using Decoder = std::function<std::shared_ptr<const ImageData>(const std::string& path)>;
  static void setDecoder(Decoder decoder);
  static const Decoder& decoder();

  // Reads and decodes the file anew on every call (no cache): answers the receiver, or null
  // when the path is empty, the file missing or not a picture. A file that is there but is
  // no PNG, past PictureFileCheck's size or undecodable also says why on stderr.
  Strong<UIImage> initWithContentsOfFile(const std::string& path);
  // A new image from the file, the same way.
  static Strong<UIImage> imageWithContentsOfFile(const std::string& path);
  // The pixels' size (the pictures are drawn at 1 pixel per point unless stretched).
  CGSize size() const;
  const std::shared_ptr<const ImageData>& data() const { return data_; }

 private:
  std::shared_ptr<const ImageData> data_;
};
