// What a decoding initialiser reads from the interface description: the attributes and
// children of the element being decoded. Malformed values stop decoding with a clear message
// (InterfaceDescriptionError) naming the file and line.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/NSObject.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIEdgeInsets.h"

class UIColor;
class UIFont;
class UIView;
class UIStoryboard;
class UIViewController;
class NSLayoutConstraint;

class NSCoder {
 public:
  virtual ~NSCoder() = default;

  virtual bool containsValueForKey(const std::string& key) const = 0;
  virtual std::string decodeStringForKey(const std::string& key) const = 0;
  virtual float decodeFloatForKey(const std::string& key, float fallback) const = 0;
  virtual int decodeIntForKey(const std::string& key, int fallback) const = 0;
  virtual bool decodeBoolForKey(const std::string& key, bool fallback) const = 0;
  virtual CGRect decodeRectForKey(const std::string& key) const = 0;
  // "top left bottom right"; all zero when absent.
  virtual UIEdgeInsets decodeInsetsForKey(const std::string& key) const = 0;
  // A colour attribute ("r g b a" or "#rrggbb[aa]"); null when absent.
  virtual Strong<UIColor> decodeColorForKey(const std::string& key) const = 0;
  // The element's <font> child; null when absent or when no such face exists.
  virtual Strong<UIFont> decodeFont() const = 0;
  // The element's child views, decoded in order (alloc, initWithCoder:).
  virtual std::vector<Strong<UIView>> decodeSubviews() = 0;
  // The element's <constraints>, with their items resolved among the objects decoded so far.
  virtual std::vector<Strong<NSLayoutConstraint>> decodeConstraints() = 0;
  // For controllers: the storyboard and the identifier of the scene being decoded.
  virtual Strong<UIStoryboard> storyboard() const = 0;
  virtual std::string sceneIdentifier() const = 0;
  // For navigation controllers: the root controller that the element names.
  virtual Strong<UIViewController> decodeRootViewController() = 0;
  // Stops decoding with a message about this element.
  [[noreturn]] virtual void fail(const std::string& message) const = 0;
};
