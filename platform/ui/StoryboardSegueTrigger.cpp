/*
 * Turns a control's event into a change of screen. The factory stores what the segue needs, and
 * the class definition publishes performSegue under a selector name, which is how a control given
 * this object as its target reaches it. Nothing is built until that call.
 */
#include "platform/ui/StoryboardSegueTrigger.h"

#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIStoryboardSegue.h"
#include "platform/ui/UIViewController.h"

// The selector constant is also what StoryboardScene::connect gives to addTarget, so both sides
// stay in step through it.
NS_DEFINE_CLASS(StoryboardSegueTrigger, NSObject, {
  cls.addMethod<StoryboardSegueTrigger, NSObject>(StoryboardSegueTrigger::kPerformSelector,
                                                  &StoryboardSegueTrigger::performSegue);
})

Strong<StoryboardSegueTrigger> StoryboardSegueTrigger::make(const Strong<UIStoryboard>& storyboard,
                                                            const Strong<UIViewController>& source,
                                                            std::string destination,
                                                            Class segueClass,
                                                            std::string identifier) {
  auto trigger = std::make_shared<StoryboardSegueTrigger>();
  trigger->storyboard_ = storyboard;
  trigger->source_ = source;
  trigger->destination_ = std::move(destination);
  trigger->segueClass_ = segueClass;
  trigger->identifier_ = std::move(identifier);
  return trigger;
}

void StoryboardSegueTrigger::performSegue(const id& sender) {
  // The locked pointer keeps the source alive until the segue has been performed, even if its
  // other owners let go meanwhile.
  auto source = source_.lock();
  auto storyboard = source ? source->storyboard() : storyboard_.lock();
  if (!source || !storyboard || !segueClass_) return;
  auto destination = storyboard->instantiateViewControllerWithIdentifier(destination_);
  segueClass_->ensureInitialized();
  // A class that is no kind of UIStoryboardSegue gives null here, and the firing ends without a
  // transition.
  auto segue = std::dynamic_pointer_cast<UIStoryboardSegue>(segueClass_->alloc());
  if (!segue) return;
  segue = segue->initWithIdentifier(identifier_, source, destination);
  // Preparation comes before perform so that the source can still set up the destination.
  source->prepareForSegue(segue, sender);
  segue->perform();
}
