// A picture read from a PNG file. Its bytes are read anew for each image and kept in an
// ImageSource, shared with its resizable copies, that decodes the RGBA pixels when they are
// asked for (to draw it), so that a picture replaced before it is drawn costs no decoding, and
// lets them go once a texture holds them. The window system installs the decoder. Main thread
// only.
// A file "name.png" names a picture that may have variants beside it, read in its place: first
// the device's own ("name~iphone.png" on the phone, "name~ipad.png" on every other idiom), then
// the plain one; of each, "name@2x~ipad.png" or "name@2x.png" at 2 pixels a point where the
// screen has 1.5 pixels per point or more. A resizable image keeps its caps at their size and
// stretches what lies between them.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NSObject.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/UIEdgeInsets.h"

class UIImage : public NSObject {
  NS_DECLARE_CLASS(UIImage)

 public:
  // Decodes a PNG file's bytes; null when they are no picture the decoder reads.
  using Decoder = ImageSource::Decoder;
  static void setDecoder(Decoder decoder);
  static const Decoder& decoder();

  // Reads the picture's best file anew on every call (no cache): answers the receiver, or null
  // when the path is empty or no variant of it is there, a PNG and within PictureFileCheck's
  // size; each file that is there but refused says why on stderr. A picture whose pixels then prove
  // undecodable draws nothing and says why once, when it is first drawn.
  Strong<UIImage> initWithContentsOfFile(const std::string& path);
  // A new image from the file, the same way.
  static Strong<UIImage> imageWithContentsOfFile(const std::string& path);
  // The size in points: the pixels' size, from the file's header, over the scale.
  CGSize size() const;
  // Pixels per point: 2 for a picture read from an "@2x" file, otherwise 1.
  CGFloat scale() const { return scale_; }
  // The pixels, decoded when they are not held (before the first draw, or after a texture
  // took them); null when they cannot be.
  std::shared_ptr<const ImageData> data() const;
  // The file's bytes and the pixels while held; null for an image not read from a file.
  const ImageSource* source() const { return source_.get(); }

  // The same picture, drawn with caps of these sizes (points) kept as they are.
  Strong<UIImage> resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const;
  const UIEdgeInsets& capInsets() const { return capInsets_; }

 private:
  // Reads the file's bytes and checks them; false, having said why, when they are no picture.
  bool readFile(const std::string& path);

  std::shared_ptr<const ImageSource> source_;  // shared with the resizable copies
  CGFloat scale_ = 1;
  UIEdgeInsets capInsets_;
};
