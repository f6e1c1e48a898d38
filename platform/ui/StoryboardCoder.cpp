/*
 * Turns elements of an interface description into live objects, one coder per element. decodeView
 * makes the object, then hands its initWithCoder: a coder for the same element; when that asks for
 * subviews, decodeSubviews calls decodeView again for each child, so the tree is built by
 * recursion. All these coders share one scene, where views are recorded by id and where
 * decodeConstraints finds them again. An absent attribute gives a fallback, while a typed value
 * that does not parse ends in fail.
 */
#include "platform/ui/StoryboardCoder.h"

#include "platform/foundation/ClassDescriptor.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/StoryboardValues.h"
#include "platform/ui/StoryboardVocabulary.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

using namespace StoryboardValues;
using namespace StoryboardVocabulary;

// The document and the scene are held by reference and must outlive the coder; the storyboard is
// kept alive by it.
StoryboardCoder::StoryboardCoder(const Strong<UIStoryboard>& storyboard,
                                 const StoryboardDocument& doc, pugi::xml_node node,
                                 StoryboardScene& scene)
    : storyboard_(storyboard), doc_(doc), node_(node), scene_(scene) {}

Strong<UIView> StoryboardCoder::decodeView(const Strong<UIStoryboard>& storyboard,
                                           const StoryboardDocument& doc, pugi::xml_node node,
                                           StoryboardScene& scene) {
  // The node must be a view element, or at() throws. No warning is asked for, since the check at
  // load time has already given it.
  ClassDescriptor* cls = doc.classFor(node, viewElements().at(node.name()), false);
  cls->ensureInitialized();
  id object = cls->alloc();
  std::string identifier = node.attribute("id").value();
  // Recorded before initWithCoder: runs, so that constraints decoded during it can name this very
  // view.
  if (!identifier.empty()) scene.add(identifier, object);
  StoryboardCoder coder(storyboard, doc, node, scene);
  id result = object ? object->initWithCoder(coder) : nullptr;
  auto view = std::dynamic_pointer_cast<UIView>(result);
  // The initializer may return another object or null, so the id is recorded again with the
  // result.
  if (!identifier.empty()) scene.add(identifier, view);
  if (view) scene.addDecoded(node, view);
  return view;
}

bool StoryboardCoder::containsValueForKey(const std::string& key) const {
  // An attribute that is there but empty still counts as contained, so the typed decoders parse it
  // instead of using the fallback.
  return bool(node_.attribute(key.c_str()));
}

std::string StoryboardCoder::decodeStringForKey(const std::string& key) const {
  return node_.attribute(key.c_str()).value();
}

float StoryboardCoder::decodeFloatForKey(const std::string& key, float fallback) const {
  if (!containsValueForKey(key)) return fallback;
  return static_cast<float>(required(parseNumber(decodeStringForKey(key)), key));
}

int StoryboardCoder::decodeIntForKey(const std::string& key, int fallback) const {
  if (!containsValueForKey(key)) return fallback;
  return required(parseInt(decodeStringForKey(key)), key);
}

bool StoryboardCoder::decodeBoolForKey(const std::string& key, bool fallback) const {
  if (!containsValueForKey(key)) return fallback;
  return required(parseBool(decodeStringForKey(key)), key);
}

CGRect StoryboardCoder::decodeRectForKey(const std::string& key) const {
  if (!containsValueForKey(key)) return CGRectZero;
  return required(parseRect(decodeStringForKey(key)), key);
}

UIEdgeInsets StoryboardCoder::decodeInsetsForKey(const std::string& key) const {
  if (!containsValueForKey(key)) return UIEdgeInsets{};
  return required(parseInsets(decodeStringForKey(key)), key);
}

Strong<UIColor> StoryboardCoder::decodeColorForKey(const std::string& key) const {
  if (!containsValueForKey(key)) return nullptr;
  return required(parseColor(decodeStringForKey(key)), key);
}

Strong<UIFont> StoryboardCoder::decodeFont() const {
  auto font = node_.child("font");
  if (!font) return nullptr;
  // A bad size is reported at the line of the view element, because fail uses node_ and not the
  // font.
  float size = static_cast<float>(required(parseNumber(font.attribute("size").value()), "size"));
  std::string name = font.attribute("name").value();
  // A name wins over the system attribute, and any system value other than bold gives the regular
  // font.
  if (!name.empty()) return UIFont::fontWithName(name, size);
  return std::string(font.attribute("system").value()) == "bold"
             ? UIFont::boldSystemFontOfSize(size)
             : UIFont::systemFontOfSize(size);
}

std::vector<Strong<UIView>> StoryboardCoder::decodeSubviews() {
  std::vector<Strong<UIView>> views;
  for (auto child : node_.children()) {
    if (child.type() == pugi::node_element && viewElements().count(child.name())) {
      // Children that decode to null are left out, so the result can be shorter than the list of
      // view elements.
      if (auto view = decodeView(storyboard_, doc_, child, scene_)) views.push_back(view);
    }
  }
  return views;
}

// Items are looked up by id in the scene, so the subviews have to be decoded first or their
// constraints get null items.
std::vector<Strong<NSLayoutConstraint>> StoryboardCoder::decodeConstraints() {
  std::vector<Strong<NSLayoutConstraint>> constraints;
  for (auto node : node_.children("constraints")) {
    for (auto c : node.children("constraint")) {
      auto first =
          std::dynamic_pointer_cast<UIView>(scene_.objectNamed(c.attribute("firstItem").value()));
      auto second =
          std::dynamic_pointer_cast<UIView>(scene_.objectNamed(c.attribute("secondItem").value()));
      // An attribute name outside the table becomes NSLayoutAttributeNotAnAttribute. A constraint
      // that gives just a first item, a height and a constant of 44 thus reads as height equal to
      // 44, with multiplier 1 and priority 1000.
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

Strong<UIStoryboard> StoryboardCoder::storyboard() const {
  return storyboard_;
}

std::string StoryboardCoder::sceneIdentifier() const {
  return node_.attribute("id").value();
}

// Goes through the storyboard by id, so the root screen is made the same way as one asked for by
// name.
Strong<UIViewController> StoryboardCoder::decodeRootViewController() {
  return storyboard_->instantiateViewControllerWithIdentifier(
      node_.attribute("rootViewController").value());
}

void StoryboardCoder::fail(const std::string& message) const {
  doc_.fail(node_, message);
}
