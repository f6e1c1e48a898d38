/*
 * Resolves font names to files through the font catalog and pairs them with a size. A lookup by
 * name can fail with null, whereas the system factories return an object in either case.
 */
#include "platform/ui/UIFont.h"

#include "platform/ui/FontCatalog.h"

NS_DEFINE_CLASS(UIFont, NSObject, {})

Strong<UIFont> UIFont::fontWithName(const std::string& fontName, CGFloat pointSize) {
  auto file = FontCatalog::shared().fileForName(fontName);
  if (!file) return nullptr;
  return std::make_shared<UIFont>(fontName, file->path, file->faceIndex, pointSize);
}

namespace {
Strong<UIFont> systemFont(CGFloat pointSize, bool bold) {
  auto file = FontCatalog::shared().systemFile(bold);
  // Without a catalog file the path is empty and the face index 0, but the name and size are still
  // set.
  return std::make_shared<UIFont>(bold ? ".SystemFont-Bold" : ".SystemFont", file ? file->path : "",
                                  file ? file->faceIndex : 0, pointSize);
}
}  // namespace

Strong<UIFont> UIFont::systemFontOfSize(CGFloat pointSize) {
  return systemFont(pointSize, false);
}
Strong<UIFont> UIFont::boldSystemFontOfSize(CGFloat pointSize) {
  return systemFont(pointSize, true);
}
