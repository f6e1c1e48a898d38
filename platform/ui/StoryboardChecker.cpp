/*
 * Walks a parsed interface description from the top and stops at its first fault, because
 * doc_.fail throws; the code after a failed test relies on that. A first pass over the screens
 * gathers their ids, and a second checks them one by one. Within a screen the views fill objects_
 * with the class behind each id, and constraints, outlets, actions and segue sources are then
 * tested against that map, so the views have to be walked before whatever refers to them.
 */
#include "platform/ui/StoryboardChecker.h"

#include <vector>

#include "platform/foundation/ClassDescriptor.h"
#include "platform/foundation/NSObject.h"
#include "platform/ui/StoryboardValues.h"
#include "platform/ui/StoryboardVocabulary.h"
#include "platform/ui/UIControl.h"

using namespace StoryboardValues;
using namespace StoryboardVocabulary;

StoryboardChecker::StoryboardChecker(const StoryboardDocument& doc) : doc_(doc) {}

// Good for a single run: controllers_ is never emptied, so a second call would report the first
// screen as a duplicate.
void StoryboardChecker::run() {
  auto root = doc_.root();
  if (std::string(root.name()) != "storyboard") {
    doc_.fail(root, "the top element must be <storyboard>, not <" + std::string(root.name()) + ">");
  }
  for (auto child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    // Ruling out unknown elements here lets checkController look the name up with at() without a
    // throw.
    if (!controllerElements().count(child.name())) {
      doc_.fail(child, "unknown element <" + std::string(child.name()) + "> at the top level");
    }
    std::string identifier = requireAttribute(child, "id");
    if (!controllers_.insert(identifier).second) {
      doc_.fail(child, "a second screen with the id '" + identifier + "'");
    }
  }
  std::string initial = requireAttribute(root, "initialViewController");
  if (!controllers_.count(initial)) {
    doc_.fail(root, "the initial view controller '" + initial + "' is not in the file");
  }
  for (auto child : root.children()) {
    if (child.type() == pugi::node_element) checkController(child);
  }
}

// An attribute that is present but empty counts as missing, so callers get at least one character
// back.
std::string StoryboardChecker::requireAttribute(const pugi::xml_node& node, const char* name) {
  auto attribute = node.attribute(name);
  if (!attribute || !*attribute.value()) {
    doc_.fail(node, "<" + std::string(node.name()) + "> needs the attribute '" + name + "'");
  }
  return attribute.value();
}

void StoryboardChecker::checkController(const pugi::xml_node& node) {
  std::string element = node.name();
  ClassDescriptor* cls = doc_.classFor(node, controllerElements().at(element), true);
  // Ids have to be unique within one screen only, so two screens may both have a view called
  // 'title'. The controller goes in first, which makes a view that repeats its id a duplicate and
  // lets an outlet point at the controller itself.
  objects_.clear();
  objects_[node.attribute("id").value()] = cls;
  if (element == "navigationController") {
    std::string root = requireAttribute(node, "rootViewController");
    auto target = doc_.controllerNamed(root);
    if (!target) doc_.fail(node, "the root view controller '" + root + "' is not in the file");
    if (std::string(target.name()) != "viewController") {
      doc_.fail(node, "the root view controller '" + root + "' must be a <viewController>");
    }
  }
  int views = 0;
  pugi::xml_node connections;
  for (auto child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string name = child.name();
    if (viewElements().count(name) && element == "viewController") {
      if (++views > 1) doc_.fail(child, "a screen has one top view");
      checkView(child);
    } else if (name == "connections" && element == "viewController") {
      // Kept until the loop is over, because the connections may be written before the view whose
      // ids they name.
      connections = child;
    } else {
      doc_.fail(child, "unexpected <" + name + "> in <" + element + ">");
    }
  }
  if (connections) checkConnections(connections, cls);
}

void StoryboardChecker::checkView(const pugi::xml_node& node, int depth) {
  std::string element = node.name();
  // Decoding recurses once per level; a bound keeps a hostile file from exhausting the stack.
  constexpr int kMaxViewDepth = 100;
  // The top view has depth 1, so level 100 passes and level 101 fails.
  if (depth > kMaxViewDepth) {
    doc_.fail(node, "views nested more than " + std::to_string(kMaxViewDepth) + " deep");
  }
  std::string identifier = node.attribute("id").value();
  // The warning about an unknown custom class is asked for here, since StoryboardCoder::decodeView
  // later resolves the same class silently. In that case the element's base class is what gets
  // recorded.
  ClassDescriptor* cls = doc_.classFor(node, viewElements().at(element), true);
  // A view may go without an id; it is then not recorded, and nothing can refer to it.
  if (!identifier.empty() && !objects_.emplace(identifier, cls).second) {
    doc_.fail(node, "a second object with the id '" + identifier + "'");
  }
  for (auto attribute : node.attributes()) {
    auto it = viewAttributeKinds().find(attribute.name());
    if (it == viewAttributeKinds().end()) {
      doc_.fail(node,
                "unknown attribute '" + std::string(attribute.name()) + "' on <" + element + ">");
    }
    if (!valueFits(it->second, attribute.value())) {
      doc_.fail(node, "'" + std::string(attribute.name()) + "' must be " + kindName(it->second) +
                          ", not \"" + attribute.value() + "\"");
    }
  }
  if (!node.attribute("frame")) doc_.fail(node, "<" + element + "> needs a frame");
  std::vector<pugi::xml_node> constraintLists;
  for (auto child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string name = child.name();
    if (viewElements().count(name)) {
      checkView(child, depth + 1);
    } else if (name == "font") {
      checkFont(child);
    } else if (name == "constraints") {
      constraintLists.push_back(child);
    } else if (name == "userDefinedRuntimeAttributes") {
      checkRuntimeAttributes(child, cls);
    } else {
      doc_.fail(child, "unexpected <" + name + "> in <" + element + ">");
    }
  }
  // Constraints wait until the children are walked, so they may name this view, anything below it
  // and anything earlier in the screen. A later sibling of this view is not in objects_ yet and is
  // refused.
  for (auto& list : constraintLists) checkConstraints(list);
}

void StoryboardChecker::checkFont(const pugi::xml_node& node) {
  auto size = parseNumber(node.attribute("size").value());
  if (!size || *size <= 0) doc_.fail(node, "<font> needs a positive size");
  bool named = *node.attribute("name").value();
  std::string system = node.attribute("system").value();
  // Equal flags mean that both or neither were given: name and system together compare true with
  // true, and a font with neither compares false with false.
  if (named == !system.empty())
    doc_.fail(node, "<font> needs either a name or system=\"regular|bold\"");
  if (!named && system != "regular" && system != "bold") {
    doc_.fail(node, "<font system> must be regular or bold");
  }
}

void StoryboardChecker::checkConstraints(const pugi::xml_node& list) {
  for (auto node : list.children()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string(node.name()) != "constraint") {
      doc_.fail(node, "unexpected <" + std::string(node.name()) + "> in <constraints>");
    }
    std::string first = requireAttribute(node, "firstItem");
    if (!objects_.count(first))
      doc_.fail(node, "constraint item '" + first + "' is not in this screen");
    std::string second = node.attribute("secondItem").value();
    if (!second.empty() && !objects_.count(second)) {
      doc_.fail(node, "constraint item '" + second + "' is not in this screen");
    }
    checkEnum(node, "firstAttribute", layoutAttributes(), true);
    // The second attribute becomes mandatory once there is a second item. Without one it may be
    // left out, but a value that is given must still be known.
    checkEnum(node, "secondAttribute", layoutAttributes(), !second.empty());
    checkEnum(node, "relation", layoutRelations(), false);
    // All three may be absent; StoryboardCoder::decodeConstraints then uses 0, 1 and 1000.
    for (const char* name : {"constant", "multiplier", "priority"}) {
      auto attribute = node.attribute(name);
      if (attribute && !parseNumber(attribute.value())) {
        doc_.fail(node, "'" + std::string(name) + "' must be a number");
      }
    }
  }
}

// Only the keys of the table matter, so tables with different mapped types can share this check.
// Not being required means that the attribute may be absent, not that it may hold an unknown
// value.
template <class Map>
void StoryboardChecker::checkEnum(const pugi::xml_node& node, const char* name, const Map& values,
                                  bool required) {
  auto attribute = node.attribute(name);
  if (!attribute) {
    if (required)
      doc_.fail(node, "<" + std::string(node.name()) + "> needs the attribute '" + name + "'");
    return;
  }
  if (!values.count(attribute.value())) {
    doc_.fail(node, "unknown " + std::string(name) + " '" + attribute.value() + "'");
  }
}

void StoryboardChecker::checkRuntimeAttributes(const pugi::xml_node& list, ClassDescriptor* cls) {
  for (auto node : list.children()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string(node.name()) != "userDefinedRuntimeAttribute") {
      doc_.fail(node,
                "unexpected <" + std::string(node.name()) + "> in <userDefinedRuntimeAttributes>");
    }
    std::string key = requireAttribute(node, "keyPath");
    // When the custom class is unknown, cls is the element's base class, so a key that only the
    // custom class would take fails here.
    if (!cls->takesKey(key)) {
      doc_.fail(node, "NSUnknownKeyException: [<" + cls->name +
                          "> setValue:forKey:]: this class is not key value coding-compliant "
                          "for the key " +
                          key + ".");
    }
    std::string type = node.attribute("type").value();
    std::string value = node.attribute("value").value();
    if (!runtimeValueFits(type, value)) {
      doc_.fail(node, "runtime attribute of type '" + type + "' cannot hold \"" + value +
                          "\" (types: boolean, number, string, color, nil)");
    }
    // The value must be of the class the key takes, or the write fails when the screen is
    // decoded, long after launch.
    id object = runtimeValue(type, value);
    const ClassDescriptor* takes = cls->propertyClass(key);
    // The test is skipped when the value yields no object or the key has no class on record.
    if (object && takes && !object->objectClass()->isSubclassOf(takes)) {
      doc_.fail(node, "the key " + key + " of " + cls->name + " takes a " + takes->name +
                          ", not a value of type '" + type + "'");
    }
  }
}

// The owner is the class of the screen's controller, on which outlets and actions are looked up.
// Outlet destinations and the sources of actions and segues must belong to this screen, while a
// segue may lead to any viewController element of the file.
void StoryboardChecker::checkConnections(const pugi::xml_node& list, ClassDescriptor* owner) {
  for (auto node : list.children()) {
    if (node.type() != pugi::node_element) continue;
    std::string name = node.name();
    if (name == "outlet") {
      std::string property = requireAttribute(node, "property");
      std::string destination = requireAttribute(node, "destination");
      if (!objects_.count(destination))
        doc_.fail(node, "outlet destination '" + destination + "' is not in this screen");
      if (!owner->findOutlet(property)) {
        doc_.fail(node, "class '" + owner->name + "' has no outlet '" + property + "'");
      }
      const ClassDescriptor* holds = owner->outletClass(property);
      const ClassDescriptor* given = objects_.at(destination);
      if (holds && !given->isSubclassOf(holds)) {
        doc_.fail(node,
                  "outlet '" + property + "' holds a " + holds->name + ", not a " + given->name);
      }
    } else if (name == "action") {
      std::string selector = requireAttribute(node, "selector");
      checkControlSource(node);
      if (!owner->findMethod(selector)) {
        doc_.fail(node, "class '" + owner->name + "' has no action '" + selector + "'");
      }
    } else if (name == "segue") {
      std::string destination = requireAttribute(node, "destination");
      auto target = doc_.controllerNamed(destination);
      if (!target || std::string(target.name()) != "viewController") {
        doc_.fail(node, "segue destination '" + destination + "' is not a screen of the file");
      }
      checkControlSource(node);
      // Called for its checks alone: it fails on a custom class that is not a kind of
      // UIStoryboardSegue and warns about an unknown one.
      doc_.classFor(node, "UIStoryboardSegue", true);
    } else {
      doc_.fail(node, "unexpected <" + name + "> in <connections>");
    }
  }
}

// Shared by actions and segues, which both start from an event of a control; the event itself is
// mandatory.
void StoryboardChecker::checkControlSource(const pugi::xml_node& node) {
  std::string source = requireAttribute(node, "source");
  auto it = objects_.find(source);
  if (it == objects_.end()) doc_.fail(node, "source '" + source + "' is not in this screen");
  if (!it->second->isSubclassOf(UIControl::class_())) {
    doc_.fail(node, "source '" + source + "' is no control");
  }
  checkEnum(node, "event", controlEvents(), true);
}
