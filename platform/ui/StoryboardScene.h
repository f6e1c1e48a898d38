// The objects of one screen being decoded from an interface description, by id, and the
// steps that follow decoding the views: connecting outlets, actions and segues, then applying
// runtime attributes.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NSObject.h"
#include "platform/ui/StoryboardDocument.h"

class UIStoryboard;
class UIViewController;

class StoryboardScene {
 public:
  // Null when nothing of that id has been decoded.
  id objectNamed(const std::string& identifier) const;
  void add(const std::string& identifier, id object);
  // Records a decoded view for its runtime attributes, in document order.
  void addDecoded(pugi::xml_node node, id object);

  void connect(const Strong<UIStoryboard>& storyboard, const StoryboardDocument& doc,
               UIViewController& controller, pugi::xml_node connections) const;
  void applyRuntimeAttributes(const StoryboardDocument& doc) const;

 private:
  std::map<std::string, id> objects_;
  std::vector<std::pair<pugi::xml_node, id>> decoded_;
};
