// A picture's file bytes, kept while the picture lives, and its RGBA pixels, decoded from them
// while something needs them: a texture is made from the pixels and they are let go, to be
// decoded again only when asked for again. Shared by a UIImage and its resizable copies, so it
// is the identity that what is made from the picture (a texture) is kept by and goes with.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

class ImageSource {
 public:
  // Decodes a PNG file's bytes; null when they are no picture the decoder reads.
  using Decoder = std::function<std::shared_ptr<const ImageData>(const std::vector<uint8_t>&)>;
  // The same decoding straight into rows of B, G, R, A bytes, `pitch` apart, for a picture of
  // exactly `width` x `height` pixels: (bytes, width, height, rows, pitch) -> decoded in full.
  using RowDecoder =
      std::function<bool(const std::vector<uint8_t>&, int, int, uint8_t*, std::size_t)>;
  // A decoder set without rows leaves none: every picture then goes through `decoder`.
  static void setDecoder(Decoder decoder, RowDecoder rowDecoder = {});
  static const Decoder& decoder();
  static bool hasRowDecoder();

  // `encoded` are the file's bytes, `width` x `height` the pixels its header gives; `path`
  // names the picture in its warning.
  ImageSource(std::string path, std::vector<uint8_t> encoded, int width, int height);
  // Runs the callbacks given to whenDestroyed.
  ~ImageSource();
  ImageSource(const ImageSource&) = delete;
  ImageSource& operator=(const ImageSource&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, decoded when they are not held, then held until releasePixels. Null when the
  // bytes prove undecodable, which is said once and not tried again.
  std::shared_ptr<const ImageData> pixels() const;
  // Whether pixels() would answer at once.
  bool holdsPixels() const { return pixels_ != nullptr; }
  // Decodes into `rows` (B, G, R, A bytes, `pitch` apart, width() x height()) with the row
  // decoder, holding nothing; false when there is none, or when the bytes prove undecodable,
  // which is said once, as pixels() says it.
  bool decodeInto(uint8_t* rows, std::size_t pitch) const;
  // Lets the held pixels go; their memory goes with the last caller holding them.
  void releasePixels() const;
  // Lets what is made from the picture (a texture) go with it: `callback` runs once, when this
  // source is destroyed.
  void whenDestroyed(std::function<void()> callback) const;

 private:
  // Says once that the bytes are no picture, and lets them go.
  void markUndecodable() const;

  std::string path_;
  mutable std::vector<uint8_t> encoded_;  // emptied only once it proves undecodable
  int width_ = 0;
  int height_ = 0;
  mutable std::shared_ptr<const ImageData> pixels_;  // a cache of what `encoded_` decodes to
  mutable bool undecodable_ = false;
  mutable std::vector<std::function<void()>> destroyed_;
};
