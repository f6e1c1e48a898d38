// An interface description: an XML file of screens (controllers), their view trees, outlets,
// actions, segues, constraints and runtime attributes. The whole file is checked when it is
// loaded, so a broken one fails at once with one message; screens are made from it on demand.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSObject.h"

class StoryboardDocument;
class UIViewController;

class UIStoryboard : public NSObject {
  NS_DECLARE_CLASS(UIStoryboard)

 public:
  UIStoryboard();
  ~UIStoryboard() override;

  static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

  // Reads "name.storyboard" from the bundle. Throws InterfaceDescriptionError when the file is
  // missing, larger than kMaxFileBytes or broken.
  static Strong<UIStoryboard> storyboardWithName(const std::string& name,
                                                 const Strong<NSBundle>& bundle);
  // The same from text; `fileName` names it in messages.
  static Strong<UIStoryboard> storyboardWithText(const std::string& fileName, std::string text);

  Strong<UIViewController> instantiateInitialViewController();
  // A new controller for the scene of that identifier, or null when there is none.
  Strong<UIViewController> instantiateViewControllerWithIdentifier(const std::string& identifier);
  // Decodes the scene's view tree into `controller`: views (alloc, initWithCoder:), outlets,
  // actions and segues, then runtime attributes.
  void loadView(UIViewController& controller, const std::string& sceneIdentifier);

 private:
  std::shared_ptr<const StoryboardDocument> document_;
};
