// The target of a control that fires a segue: each firing makes the destination screen afresh,
// then the segue, asks the source to prepare for it, then performs it. Owned by the source
// controller, which it refers to weakly.
#pragma once

#include <string>

#include "platform/foundation/NSObject.h"

class UIStoryboard;
class UIViewController;

class StoryboardSegueTrigger : public NSObject {
  NS_DECLARE_CLASS(StoryboardSegueTrigger)

 public:
  static constexpr const char* kPerformSelector = "performSegue:";

  static Strong<StoryboardSegueTrigger> make(const Strong<UIStoryboard>& storyboard,
                                             const Strong<UIViewController>& source,
                                             std::string destination, Class segueClass,
                                             std::string identifier);
  void performSegue(const id& sender);

 private:
  Weak<UIStoryboard> storyboard_;
  Weak<UIViewController> source_;
  std::string destination_;
  Class segueClass_ = nullptr;
  std::string identifier_;
};
