// A screen: owns its view, loaded on first use from the interface description that made the
// controller (then viewDidLoad), and refers weakly to the navigation controller that holds it.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/NSBundle.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIView.h"

class UINavigationController;
class UIStoryboard;
class UIStoryboardSegue;

class UIViewController : public UIResponder {
  NS_DECLARE_CLASS(UIViewController)

 public:
  id init() override;
  virtual id initWithNibName(const std::string& nibName, const Strong<NSBundle>& bundle);
  id initWithCoder(NSCoder& coder) override;

  // Loads the view on first use: loadView, then viewDidLoad.
  Strong<UIView> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  void setView(const Strong<UIView>& view);
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void didReceiveMemoryWarning() {}
  virtual void prepareForSegue(const Strong<UIStoryboardSegue>& segue, const id& sender);

  // The navigation controller whose stack holds this screen, or null.
  virtual Strong<UINavigationController> navigationController() const;
  Strong<UIStoryboard> storyboard() const { return storyboard_; }
  const std::string& nibName() const { return nibName_; }

  // Used by the navigation controller and the interface description.
  void setParentNavigationController(const Strong<UINavigationController>& parent);
  // Keeps an object (a segue trigger) for as long as this controller lives.
  void retainObject(const id& object) { retained_.push_back(object); }

 private:
  Strong<UIView> view_;
  Weak<UINavigationController> navigationController_;
  Strong<UIStoryboard> storyboard_;
  std::string sceneIdentifier_;
  std::string nibName_;
  std::vector<id> retained_;
};
