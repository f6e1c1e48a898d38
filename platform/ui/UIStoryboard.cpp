#include "platform/ui/UIStoryboard.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSException.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "platform/ui/InterfaceDescriptionError.h"
#include "platform/ui/NSCoder.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/StoryboardSegueTrigger.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboardSegue.h"

NS_DEFINE_CLASS(UIStoryboard, NSObject, {})

struct UIStoryboard::Document {
  std::string fileName;
  std::string text;
  pugi::xml_document xml;
  std::vector<std::size_t> lineStarts;

  int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }
  int lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), std::size_t(offset));
    return static_cast<int>(it - lineStarts.begin());
  }
  [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message) const {
    throw InterfaceDescriptionError(fileName, lineOf(node), message);
  }
  pugi::xml_node controllerNamed(const std::string& identifier) const {
    for (auto child : xml.document_element().children()) {
      if (child.type() == pugi::node_element && identifier == child.attribute("id").value()) {
        return child;
      }
    }
    return {};
  }
};

namespace {

using Document = UIStoryboard::Document;

// Element names, the base class each stands for, and whether it is a view or a screen.
const std::map<std::string, std::string>& viewElements() {
  static const std::map<std::string, std::string> kinds{{"view", "UIView"},
                                                        {"label", "UILabel"},
                                                        {"button", "UIButton"},
                                                        {"imageView", "UIImageView"}};
  return kinds;
}

const std::map<std::string, std::string>& controllerElements() {
  static const std::map<std::string, std::string> kinds{
      {"viewController", "UIViewController"}, {"navigationController", "UINavigationController"}};
  return kinds;
}

const std::map<std::string, UIControlEvents>& controlEvents() {
  static const std::map<std::string, UIControlEvents> events{
      {"touchDown", UIControlEventTouchDown},
      {"touchUpInside", UIControlEventTouchUpInside},
      {"touchUpOutside", UIControlEventTouchUpOutside},
      {"touchCancel", UIControlEventTouchCancel},
      {"valueChanged", UIControlEventValueChanged}};
  return events;
}

const std::map<std::string, NSLayoutAttribute>& layoutAttributes() {
  static const std::map<std::string, NSLayoutAttribute> attributes{
      {"notAnAttribute", NSLayoutAttributeNotAnAttribute},
      {"left", NSLayoutAttributeLeft},
      {"right", NSLayoutAttributeRight},
      {"top", NSLayoutAttributeTop},
      {"bottom", NSLayoutAttributeBottom},
      {"leading", NSLayoutAttributeLeading},
      {"trailing", NSLayoutAttributeTrailing},
      {"width", NSLayoutAttributeWidth},
      {"height", NSLayoutAttributeHeight},
      {"centerX", NSLayoutAttributeCenterX},
      {"centerY", NSLayoutAttributeCenterY},
      {"leadingMargin", NSLayoutAttributeLeadingMargin}};
  return attributes;
}

const std::map<std::string, NSLayoutRelation>& layoutRelations() {
  static const std::map<std::string, NSLayoutRelation> relations{
      {"lessThanOrEqual", NSLayoutRelationLessThanOrEqual},
      {"equal", NSLayoutRelationEqual},
      {"greaterThanOrEqual", NSLayoutRelationGreaterThanOrEqual}};
  return relations;
}

// ---- value parsing, shared by the check at load time and by decoding ----

std::optional<double> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || value != value) return std::nullopt;
  return value;
}

std::optional<int> parseInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < -1000000000L || value > 1000000000L) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> parseBool(const std::string& text) {
  if (text == "YES" || text == "true" || text == "1") return true;
  if (text == "NO" || text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<CGRect> parseRect(const std::string& text) {
  std::istringstream in(text);
  std::vector<float> parts;
  std::string token;
  while (in >> token) {
    auto value = parseNumber(token);
    if (!value) return std::nullopt;
    parts.push_back(static_cast<float>(*value));
  }
  if (parts.size() != 4 || parts[2] < 0 || parts[3] < 0) return std::nullopt;
  return CGRectMake(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<Strong<UIColor>> parseColor(const std::string& text) {
  if (text == "clear") return UIColor::clearColor();
  if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
    unsigned values[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      std::string pair = text.substr(1 + i * 2, 2);
      char* end = nullptr;
      values[i] = static_cast<unsigned>(std::strtoul(pair.c_str(), &end, 16));
      if (*end != '\0') return std::nullopt;
    }
    return UIColor::colorWithRed(values[0] / 255.f, values[1] / 255.f, values[2] / 255.f,
                                 values[3] / 255.f);
  }
  auto rect = parseRect(text);  // "r g b a", components 0..1
  if (!rect) return std::nullopt;
  float c[4] = {rect->x(), rect->y(), rect->width(), rect->height()};
  for (float v : c) {
    if (v < 0 || v > 1) return std::nullopt;
  }
  return UIColor::colorWithRed(c[0], c[1], c[2], c[3]);
}

enum class Kind { string, rect, color, number, integer, count, boolean, alignment, lineBreak };

const std::map<std::string, Kind>& viewAttributeKinds() {
  static const std::map<std::string, Kind> kinds{{"id", Kind::string},
                                                 {"customClass", Kind::string},
                                                 {"frame", Kind::rect},
                                                 {"backgroundColor", Kind::color},
                                                 {"hidden", Kind::boolean},
                                                 {"userInteractionEnabled", Kind::boolean},
                                                 {"alpha", Kind::number},
                                                 {"tag", Kind::integer},
                                                 {"text", Kind::string},
                                                 {"textColor", Kind::color},
                                                 {"textAlignment", Kind::alignment},
                                                 {"numberOfLines", Kind::count},
                                                 {"lineBreakMode", Kind::lineBreak},
                                                 {"title", Kind::string},
                                                 {"titleColor", Kind::color},
                                                 {"image", Kind::string},
                                                 {"backgroundImage", Kind::string}};
  return kinds;
}

bool valueFits(Kind kind, const std::string& value) {
  static const std::set<std::string> alignments{"left", "center", "right", "natural"};
  static const std::set<std::string> lineBreaks{
      "tailTruncation", "wordWrap", "charWrap", "clip", "headTruncation", "middleTruncation"};
  switch (kind) {
    case Kind::string:
      return true;
    case Kind::rect:
      return parseRect(value).has_value();
    case Kind::color:
      return parseColor(value).has_value();
    case Kind::number:
      return parseNumber(value).has_value();
    case Kind::integer:
      return parseInt(value).has_value();
    case Kind::count:
      return parseInt(value).value_or(-1) >= 0;
    case Kind::boolean:
      return parseBool(value).has_value();
    case Kind::alignment:
      return alignments.count(value) > 0;
    case Kind::lineBreak:
      return lineBreaks.count(value) > 0;
  }
  return false;
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::rect:
      return "a rectangle \"x y width height\"";
    case Kind::color:
      return "a colour (\"#rrggbb\", \"#rrggbbaa\", \"r g b a\" or \"clear\")";
    case Kind::number:
      return "a number";
    case Kind::integer:
      return "a whole number";
    case Kind::count:
      return "a whole number, 0 or more";
    case Kind::boolean:
      return "YES or NO";
    case Kind::alignment:
      return "left, center, right or natural";
    case Kind::lineBreak:
      return "a line break mode";
    case Kind::string:
      break;
  }
  return "text";
}

// Resolves an element's class: its customClass when the registry knows it (it must then be a
// kind of the element's base class), the base class otherwise, with a warning.
ClassDescriptor* classFor(const Document& doc, const pugi::xml_node& node,
                          const std::string& baseName, bool warn) {
  ClassDescriptor* base = ClassRegistry::shared().classNamed(baseName);
  std::string custom = node.attribute("customClass").value();
  if (custom.empty()) return base;
  ClassDescriptor* cls = ClassRegistry::shared().classNamed(custom);
  if (!cls) {
    if (warn) {
      std::fprintf(stderr, "warning: %s:%d: unknown class '%s', using %s\n", doc.fileName.c_str(),
                   doc.lineOf(node), custom.c_str(), baseName.c_str());
    }
    return base;
  }
  if (!cls->isSubclassOf(base)) {
    doc.fail(node, "class '" + custom + "' is not a kind of " + baseName);
  }
  return cls;
}

// ---- the check of the whole file at load time ----

class Checker {
 public:
  explicit Checker(const Document& doc) : doc_(doc) {}

  void run() {
    auto root = doc_.xml.document_element();
    if (std::string(root.name()) != "storyboard") {
      doc_.fail(root,
                "the top element must be <storyboard>, not <" + std::string(root.name()) + ">");
    }
    for (auto child : root.children()) {
      if (child.type() != pugi::node_element) continue;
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

 private:
  std::string requireAttribute(const pugi::xml_node& node, const char* name) {
    auto attribute = node.attribute(name);
    if (!attribute || !*attribute.value()) {
      doc_.fail(node, "<" + std::string(node.name()) + "> needs the attribute '" + name + "'");
    }
    return attribute.value();
  }

  void checkController(const pugi::xml_node& node) {
    std::string element = node.name();
    ClassDescriptor* cls = classFor(doc_, node, controllerElements().at(element), true);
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
        connections = child;
      } else {
        doc_.fail(child, "unexpected <" + name + "> in <" + element + ">");
      }
    }
    if (connections) checkConnections(connections, cls);
  }

  void checkView(const pugi::xml_node& node, int depth = 1) {
    std::string element = node.name();
    // Decoding recurses once per level; a bound keeps a hostile file from exhausting the stack.
    constexpr int kMaxViewDepth = 100;
    if (depth > kMaxViewDepth) {
      doc_.fail(node, "views nested more than " + std::to_string(kMaxViewDepth) + " deep");
    }
    std::string identifier = node.attribute("id").value();
    ClassDescriptor* cls = classFor(doc_, node, viewElements().at(element), true);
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
    for (auto& list : constraintLists) checkConstraints(list);
  }

  void checkFont(const pugi::xml_node& node) {
    auto size = parseNumber(node.attribute("size").value());
    if (!size || *size <= 0) doc_.fail(node, "<font> needs a positive size");
    bool named = *node.attribute("name").value();
    std::string system = node.attribute("system").value();
    if (named == !system.empty())
      doc_.fail(node, "<font> needs either a name or system=\"regular|bold\"");
    if (!named && system != "regular" && system != "bold") {
      doc_.fail(node, "<font system> must be regular or bold");
    }
  }

  void checkConstraints(const pugi::xml_node& list) {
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
      checkEnum(node, "secondAttribute", layoutAttributes(), !second.empty());
      checkEnum(node, "relation", layoutRelations(), false);
      for (const char* name : {"constant", "multiplier", "priority"}) {
        auto attribute = node.attribute(name);
        if (attribute && !parseNumber(attribute.value())) {
          doc_.fail(node, "'" + std::string(name) + "' must be a number");
        }
      }
    }
  }

  template <class Map>
  void checkEnum(const pugi::xml_node& node, const char* name, const Map& values, bool required) {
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

  void checkRuntimeAttributes(const pugi::xml_node& list, ClassDescriptor* cls) {
    for (auto node : list.children()) {
      if (node.type() != pugi::node_element) continue;
      if (std::string(node.name()) != "userDefinedRuntimeAttribute") {
        doc_.fail(node, "unexpected <" + std::string(node.name()) +
                            "> in <userDefinedRuntimeAttributes>");
      }
      std::string key = requireAttribute(node, "keyPath");
      if (!cls->takesKey(key)) {
        doc_.fail(node, "NSUnknownKeyException: [<" + cls->name +
                            "> setValue:forKey:]: this class is not key value coding-compliant "
                            "for the key " +
                            key + ".");
      }
      std::string type = node.attribute("type").value();
      std::string value = node.attribute("value").value();
      bool fits = (type == "boolean" && parseBool(value)) ||
                  (type == "number" && parseNumber(value)) || type == "string" ||
                  (type == "color" && parseColor(value)) || type == "nil";
      if (!fits) {
        doc_.fail(node, "runtime attribute of type '" + type + "' cannot hold \"" + value +
                            "\" (types: boolean, number, string, color, nil)");
      }
    }
  }

  void checkConnections(const pugi::xml_node& list, ClassDescriptor* owner) {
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
        classFor(doc_, node, "UIStoryboardSegue", true);
      } else {
        doc_.fail(node, "unexpected <" + name + "> in <connections>");
      }
    }
  }

  void checkControlSource(const pugi::xml_node& node) {
    std::string source = requireAttribute(node, "source");
    auto it = objects_.find(source);
    if (it == objects_.end()) doc_.fail(node, "source '" + source + "' is not in this screen");
    if (!it->second->isSubclassOf(UIControl::class_())) {
      doc_.fail(node, "source '" + source + "' is no control");
    }
    checkEnum(node, "event", controlEvents(), true);
  }

  const Document& doc_;
  std::set<std::string> controllers_;
  std::map<std::string, ClassDescriptor*> objects_;
};

// ---- decoding ----

struct Scene {
  std::map<std::string, id> objects;
  std::vector<std::pair<pugi::xml_node, id>> decoded;  // in document order
};

class StoryboardCoder : public NSCoder {
 public:
  StoryboardCoder(const Strong<UIStoryboard>& storyboard, const Document& doc, pugi::xml_node node,
                  Scene& scene)
      : storyboard_(storyboard), doc_(doc), node_(node), scene_(scene) {}

  bool containsValueForKey(const std::string& key) const override {
    return bool(node_.attribute(key.c_str()));
  }
  std::string decodeStringForKey(const std::string& key) const override {
    return node_.attribute(key.c_str()).value();
  }
  float decodeFloatForKey(const std::string& key, float fallback) const override {
    if (!containsValueForKey(key)) return fallback;
    return static_cast<float>(required(parseNumber(decodeStringForKey(key)), key));
  }
  int decodeIntForKey(const std::string& key, int fallback) const override {
    if (!containsValueForKey(key)) return fallback;
    return required(parseInt(decodeStringForKey(key)), key);
  }
  bool decodeBoolForKey(const std::string& key, bool fallback) const override {
    if (!containsValueForKey(key)) return fallback;
    return required(parseBool(decodeStringForKey(key)), key);
  }
  CGRect decodeRectForKey(const std::string& key) const override {
    if (!containsValueForKey(key)) return CGRectZero;
    return required(parseRect(decodeStringForKey(key)), key);
  }
  Strong<UIColor> decodeColorForKey(const std::string& key) const override {
    if (!containsValueForKey(key)) return nullptr;
    return required(parseColor(decodeStringForKey(key)), key);
  }
  Strong<UIFont> decodeFont() const override {
    auto font = node_.child("font");
    if (!font) return nullptr;
    float size = static_cast<float>(required(parseNumber(font.attribute("size").value()), "size"));
    std::string name = font.attribute("name").value();
    if (!name.empty()) return UIFont::fontWithName(name, size);
    return std::string(font.attribute("system").value()) == "bold"
               ? UIFont::boldSystemFontOfSize(size)
               : UIFont::systemFontOfSize(size);
  }
  std::vector<Strong<UIView>> decodeSubviews() override {
    std::vector<Strong<UIView>> views;
    for (auto child : node_.children()) {
      if (child.type() == pugi::node_element && viewElements().count(child.name())) {
        if (auto view = decodeView(storyboard_, doc_, child, scene_)) views.push_back(view);
      }
    }
    return views;
  }
  std::vector<Strong<NSLayoutConstraint>> decodeConstraints() override;
  Strong<UIStoryboard> storyboard() const override { return storyboard_; }
  std::string sceneIdentifier() const override { return node_.attribute("id").value(); }
  Strong<UIViewController> decodeRootViewController() override {
    return storyboard_->instantiateViewControllerWithIdentifier(
        node_.attribute("rootViewController").value());
  }
  [[noreturn]] void fail(const std::string& message) const override { doc_.fail(node_, message); }

  static Strong<UIView> decodeView(const Strong<UIStoryboard>& storyboard, const Document& doc,
                                   pugi::xml_node node, Scene& scene);

 private:
  template <class T>
  T required(std::optional<T> value, const std::string& key) const {
    if (!value) fail("malformed value for '" + key + "'");
    return *value;
  }

  id objectNamed(const std::string& identifier) const {
    auto it = scene_.objects.find(identifier);
    return it == scene_.objects.end() ? nullptr : it->second;
  }

  Strong<UIStoryboard> storyboard_;
  const Document& doc_;
  pugi::xml_node node_;
  Scene& scene_;
};

std::vector<Strong<NSLayoutConstraint>> StoryboardCoder::decodeConstraints() {
  std::vector<Strong<NSLayoutConstraint>> constraints;
  for (auto node : node_.children("constraints")) {
    for (auto c : node.children("constraint")) {
      auto first = std::dynamic_pointer_cast<UIView>(objectNamed(c.attribute("firstItem").value()));
      auto second =
          std::dynamic_pointer_cast<UIView>(objectNamed(c.attribute("secondItem").value()));
      auto attribute = [&](const char* name) {
        auto it = layoutAttributes().find(c.attribute(name).value());
        return it == layoutAttributes().end() ? NSLayoutAttributeNotAnAttribute : it->second;
      };
      auto relation = layoutRelations().find(c.attribute("relation").value());
      auto constraint = NSLayoutConstraint::constraintWithItem(
          first, attribute("firstAttribute"),
          relation == layoutRelations().end() ? NSLayoutRelationEqual : relation->second, second,
          attribute("secondAttribute"), c.attribute("multiplier").as_float(1),
          c.attribute("constant").as_float(0));
      constraint->setPriority(c.attribute("priority").as_float(1000));
      constraints.push_back(constraint);
    }
  }
  return constraints;
}

Strong<UIView> StoryboardCoder::decodeView(const Strong<UIStoryboard>& storyboard,
                                           const Document& doc, pugi::xml_node node, Scene& scene) {
  ClassDescriptor* cls = classFor(doc, node, viewElements().at(node.name()), false);
  cls->ensureInitialized();
  id object = cls->alloc();
  std::string identifier = node.attribute("id").value();
  if (!identifier.empty()) scene.objects[identifier] = object;
  StoryboardCoder coder(storyboard, doc, node, scene);
  id result = object ? object->initWithCoder(coder) : nullptr;
  auto view = std::dynamic_pointer_cast<UIView>(result);
  if (!identifier.empty()) scene.objects[identifier] = view;
  if (view) scene.decoded.emplace_back(node, view);
  return view;
}

id runtimeAttributeValue(const pugi::xml_node& node) {
  std::string type = node.attribute("type").value();
  std::string value = node.attribute("value").value();
  if (type == "boolean") return NSNumber::numberWithBool(*parseBool(value));
  if (type == "number") return NSNumber::numberWithDouble(*parseNumber(value));
  if (type == "string") return NSString::stringWithString(value);
  if (type == "color") return *parseColor(value);
  return nullptr;
}

void applyRuntimeAttributes(const Document& doc, const Scene& scene) {
  for (const auto& [node, object] : scene.decoded) {
    for (auto list : node.children("userDefinedRuntimeAttributes")) {
      for (auto attribute : list.children("userDefinedRuntimeAttribute")) {
        try {
          object->setValueForKey(runtimeAttributeValue(attribute),
                                 attribute.attribute("keyPath").value());
        } catch (const NSException& error) {
          doc.fail(attribute, error.name() + ": " + error.reason());
        }
      }
    }
  }
}

void connect(const Strong<UIStoryboard>& storyboard, const Document& doc,
             UIViewController& controller, pugi::xml_node connections, Scene& scene) {
  auto find = [&](const pugi::xml_node& node, const char* name) {
    auto it = scene.objects.find(node.attribute(name).value());
    return it == scene.objects.end() ? id() : it->second;
  };
  auto owner = controller.selfAs<UIViewController>();
  for (auto node : connections.children()) {
    std::string kind = node.name();
    if (kind == "outlet") {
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
    UIControlEvents event = controlEvents().at(node.attribute("event").value());
    if (kind == "action") {
      control->addTarget(owner, node.attribute("selector").value(), event);
    } else if (kind == "segue") {
      Class segueClass = classFor(doc, node, "UIStoryboardSegue", false);
      auto trigger =
          StoryboardSegueTrigger::make(storyboard, owner, node.attribute("destination").value(),
                                       segueClass, node.attribute("identifier").value());
      controller.retainObject(trigger);
      control->addTarget(trigger, StoryboardSegueTrigger::kPerformSelector, event);
    }
  }
}

}  // namespace

UIStoryboard::UIStoryboard() = default;
UIStoryboard::~UIStoryboard() = default;

Strong<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name,
                                                      const Strong<NSBundle>& bundle) {
  std::string fileName = name + ".storyboard";
  std::string path = bundle ? bundle->pathForResource(name, "storyboard") : "";
  std::ifstream file(path, std::ios::binary);
  if (path.empty() || !file) {
    throw InterfaceDescriptionError(fileName, 0,
                                    "the interface description is missing from the bundle");
  }
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return storyboardWithText(fileName, std::move(text));
}

Strong<UIStoryboard> UIStoryboard::storyboardWithText(const std::string& fileName,
                                                      std::string text) {
  auto doc = std::make_shared<Document>();
  doc->fileName = fileName;
  doc->text = std::move(text);
  doc->lineStarts.push_back(0);
  for (std::size_t i = 0; i < doc->text.size(); ++i) {
    if (doc->text[i] == '\n') doc->lineStarts.push_back(i + 1);
  }
  auto result = doc->xml.load_buffer(doc->text.data(), doc->text.size());
  if (!result) {
    throw InterfaceDescriptionError(fileName, doc->lineAt(result.offset),
                                    std::string("not well-formed XML: ") + result.description());
  }
  Checker(*doc).run();
  auto storyboard = std::make_shared<UIStoryboard>();
  storyboard->document_ = doc;
  return storyboard;
}

Strong<UIViewController> UIStoryboard::instantiateInitialViewController() {
  return instantiateViewControllerWithIdentifier(
      document_->xml.document_element().attribute("initialViewController").value());
}

Strong<UIViewController> UIStoryboard::instantiateViewControllerWithIdentifier(
    const std::string& identifier) {
  auto node = document_->controllerNamed(identifier);
  if (!node) return nullptr;
  ClassDescriptor* cls = classFor(*document_, node, controllerElements().at(node.name()), false);
  cls->ensureInitialized();
  id object = cls->alloc();
  Scene scene;
  StoryboardCoder coder(selfAs<UIStoryboard>(), *document_, node, scene);
  return std::dynamic_pointer_cast<UIViewController>(object ? object->initWithCoder(coder)
                                                            : nullptr);
}

void UIStoryboard::loadView(UIViewController& controller, const std::string& sceneIdentifier) {
  auto node = document_->controllerNamed(sceneIdentifier);
  if (!node) return;
  auto self = selfAs<UIStoryboard>();
  Scene scene;
  scene.objects[sceneIdentifier] = controller.shared_from_this();
  for (auto child : node.children()) {
    if (child.type() == pugi::node_element && viewElements().count(child.name())) {
      controller.setView(StoryboardCoder::decodeView(self, *document_, child, scene));
    }
  }
  if (auto connections = node.child("connections"))
    connect(self, *document_, controller, connections, scene);
  applyRuntimeAttributes(*document_, scene);
}
