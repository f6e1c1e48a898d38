// A font face at a point size. Faces are found by PostScript name: first among the fonts that
// the bundle's Info plist lists, then among the system's fonts (fontconfig).
#pragma once

#include <string>

#include "platform/foundation/NSObject.h"
#include "platform/ui/CGGeometry.h"

class UIFont : public NSObject {
  NS_DECLARE_CLASS(UIFont)

 public:
  UIFont() = default;
  UIFont(std::string fontName, std::string filePath, int faceIndex, CGFloat pointSize)
      : fontName_(std::move(fontName)),
        filePath_(std::move(filePath)),
        faceIndex_(faceIndex),
        pointSize_(pointSize) {}

  // The face of that PostScript name at that size, or null when there is no such face.
  static Strong<UIFont> fontWithName(const std::string& fontName, CGFloat pointSize);
  static Strong<UIFont> systemFontOfSize(CGFloat pointSize);
  static Strong<UIFont> boldSystemFontOfSize(CGFloat pointSize);

  const std::string& fontName() const { return fontName_; }
  CGFloat pointSize() const { return pointSize_; }
  // The font file and the face's index within it.
  const std::string& filePath() const { return filePath_; }
  int faceIndex() const { return faceIndex_; }

 private:
  std::string fontName_;
  std::string filePath_;
  int faceIndex_ = 0;
  CGFloat pointSize_ = 0;
};
