/*
 * Holds a screen's decoded objects in a map by id, and its views in a list in the order they were
 * recorded. Decoding fills the two through add and addDecoded. Connecting looks ids up in the map,
 * so it must come after the objects it names have been added. Runtime attributes work from the
 * list instead, so a view without an id can still receive them. A refused outlet or attribute ends
 * in the document's fail, called with the offending node.
 */
#include "platform/ui/StoryboardScene.h"

#include "platform/foundation/ClassDescriptor.h"
#include "platform/foundation/NSException.h"
#include "platform/ui/StoryboardSegueTrigger.h"
#include "platform/ui/StoryboardValues.h"
#include "platform/ui/StoryboardVocabulary.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"

id StoryboardScene::objectNamed(const std::string& identifier) const {
  auto it = objects_.find(identifier);
  return it == objects_.end() ? nullptr : it->second;
}

// A second object under the same id replaces the first.
void StoryboardScene::add(const std::string& identifier, id object) {
  objects_[identifier] = std::move(object);
}

// An xml_node is a handle into the document's tree and owns nothing, so that document must still
// exist when the list is read.
void StoryboardScene::addDecoded(pugi::xml_node node, id object) {
  decoded_.emplace_back(node, std::move(object));
}

void StoryboardScene::connect(const Strong<UIStoryboard>& storyboard, const StoryboardDocument& doc,
                              UIViewController& controller, pugi::xml_node connections) const {
  auto find = [&](const pugi::xml_node& node, const char* name) {
    return objectNamed(node.attribute(name).value());
  };
  auto owner = controller.selfAs<UIViewController>();
  for (auto node : connections.children()) {
    std::string kind = node.name();
    if (kind == "outlet") {
      // An outlet name the class does not know is passed over without a message.
      auto* setter = controller.objectClass()->findOutlet(node.attribute("property").value());
      id value = find(node, "destination");
      if (setter && !(*setter)(controller, value)) {
        doc.fail(node, "outlet '" + std::string(node.attribute("property").value()) +
                           "' cannot hold a " + value->objectClass()->name);
      }
      continue;
    }
    auto control = std::dynamic_pointer_cast<UIControl>(find(node, "source"));
    if (!control) continue;  // the source's initialiser gave nothing
    // Throws std::out_of_range for an event name outside the table, so the name must be one of its
    // keys.
    UIControlEvents event =
        StoryboardVocabulary::controlEvents().at(node.attribute("event").value());
    if (kind == "action") {
      control->addTarget(owner, node.attribute("selector").value(), event);
    } else if (kind == "segue") {
      Class segueClass = doc.classFor(node, "UIStoryboardSegue", false);
      // The destination is passed on as an id: its screen is made when the segue fires, not while
      // connecting.
      auto trigger =
          StoryboardSegueTrigger::make(storyboard, owner, node.attribute("destination").value(),
                                       segueClass, node.attribute("identifier").value());
      // The trigger points back at the controller weakly, so this ownership makes no cycle.
      controller.retainObject(trigger);
      control->addTarget(trigger, StoryboardSegueTrigger::kPerformSelector, event);
    }
  }
}

void StoryboardScene::applyRuntimeAttributes(const StoryboardDocument& doc) const {
  for (const auto& [node, object] : decoded_) {
    for (auto list : node.children("userDefinedRuntimeAttributes")) {
      for (auto attribute : list.children("userDefinedRuntimeAttribute")) {
        try {
          object->setValueForKey(
              StoryboardValues::runtimeValue(attribute.attribute("type").value(),
                                             attribute.attribute("value").value()),
              attribute.attribute("keyPath").value());
        } catch (const NSException& error) {
          // Turns the exception into a document error at this attribute; exceptions of other types
          // pass through unchanged.
          doc.fail(attribute, error.name() + ": " + error.reason());
        }
      }
    }
  }
}
