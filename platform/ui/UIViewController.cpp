/*
 * Loads a screen's view the first time it is asked for: from the storyboard scene noted in
 * initWithCoder, from a subclass's loadView, or failing both as a plain view of the screen's size.
 * Controllers made through init have no scene.
 */
#include "platform/ui/UIViewController.h"

#include "platform/ui/NSCoder.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStoryboard.h"

NS_DEFINE_CLASS(UIViewController, UIResponder, {})

id UIViewController::init() {
  return initWithNibName("", nullptr);
}

id UIViewController::initWithNibName(const std::string& nibName, const Strong<NSBundle>&) {
  nibName_ = nibName;
  return shared_from_this();
}

id UIViewController::initWithCoder(NSCoder& coder) {
  storyboard_ = coder.storyboard();
  sceneIdentifier_ = coder.sceneIdentifier();
  return shared_from_this();
}

Strong<UIView> UIViewController::view() {
  if (!view_) {
    // An override must not call view() before setView, or the two call each other without end. In
    // viewDidLoad view() is fine, as view_ is set by then.
    loadView();
    if (!view_) view_ = alloc<UIView>()->initWithFrame(UIScreen::mainScreenBounds());
    viewDidLoad();
  }
  return view_;
}

void UIViewController::setView(const Strong<UIView>& view) {
  // Setting null makes the next view() load again and repeat viewDidLoad.
  view_ = view;
}

void UIViewController::loadView() {
  if (storyboard_ && !sceneIdentifier_.empty()) {
    storyboard_->loadView(*this, sceneIdentifier_);
  }
}

void UIViewController::prepareForSegue(const Strong<UIStoryboardSegue>&, const id&) {}

Strong<UINavigationController> UIViewController::navigationController() const {
  return navigationController_.lock();
}

void UIViewController::setParentNavigationController(const Strong<UINavigationController>& parent) {
  navigationController_ = parent;
}
