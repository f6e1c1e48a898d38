// A decoded picture (RGBA pixels) and how many of its pixels make a point. Reading a file decodes
// it anew each time; the window system installs the decoder. Where the screen has 1.5 pixels
// per point or more, "name@2x.png" beside "name.png" is read in its place, at 2 pixels a point.
// A resizable image keeps its caps at their size and stretches what lies between them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/NSObject.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIEdgeInsets.h"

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
  // The size in points: the pixels' size over the scale.
  CGSize size() const;
  // Pixels per point: 2 for a picture read from its "@2x" file, otherwise 1.
  CGFloat scale() const { return scale_; }
  const std::shared_ptr<const ImageData>& data() const { return data_; }

  // The same picture, drawn with caps of these sizes (points) kept as they are.
  Strong<UIImage> resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const;
  const UIEdgeInsets& capInsets() const { return capInsets_; }

 private:
  std::shared_ptr<const ImageData> data_;
  CGFloat scale_ = 1;
  UIEdgeInsets capInsets_;
};
