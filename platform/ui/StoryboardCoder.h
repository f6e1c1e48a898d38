// Decodes one element of an interface description for its class's initWithCoder:. Values
// were checked when the file was loaded; one that still does not parse stops decoding with
// the file and line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NSCoder.h"
#include "platform/ui/StoryboardDocument.h"
#include "platform/ui/StoryboardScene.h"

class StoryboardCoder : public NSCoder {
 public:
  StoryboardCoder(const Strong<UIStoryboard>& storyboard, const StoryboardDocument& doc,
                  pugi::xml_node node, StoryboardScene& scene);

  // Makes the view of a view element (alloc, initWithCoder:) and records it in the scene.
  static Strong<UIView> decodeView(const Strong<UIStoryboard>& storyboard,
                                   const StoryboardDocument& doc, pugi::xml_node node,
                                   StoryboardScene& scene);

  bool containsValueForKey(const std::string& key) const override;
  std::string decodeStringForKey(const std::string& key) const override;
  float decodeFloatForKey(const std::string& key, float fallback) const override;
  int decodeIntForKey(const std::string& key, int fallback) const override;
  bool decodeBoolForKey(const std::string& key, bool fallback) const override;
  CGRect decodeRectForKey(const std::string& key) const override;
  UIEdgeInsets decodeInsetsForKey(const std::string& key) const override;
  Strong<UIColor> decodeColorForKey(const std::string& key) const override;
  Strong<UIFont> decodeFont() const override;
  std::vector<Strong<UIView>> decodeSubviews() override;
  std::vector<Strong<NSLayoutConstraint>> decodeConstraints() override;
  Strong<UIStoryboard> storyboard() const override;
  std::string sceneIdentifier() const override;
  Strong<UIViewController> decodeRootViewController() override;
  [[noreturn]] void fail(const std::string& message) const override;

 private:
  template <class T>
  T required(std::optional<T> value, const std::string& key) const {
    if (!value) fail("malformed value for '" + key + "'");
    return *value;
  }

  Strong<UIStoryboard> storyboard_;
  const StoryboardDocument& doc_;
  pugi::xml_node node_;
  StoryboardScene& scene_;
};
