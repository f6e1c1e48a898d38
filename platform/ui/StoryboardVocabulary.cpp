/*
 * Fixed lookup tables from the words of an interface description to class names and UIKit
 * constants. Each is a function-local static, built on the first call and returned by reference,
 * so callers share one copy and may keep the reference. Keys match exactly, case included.
 */
#include "platform/ui/StoryboardVocabulary.h"

namespace StoryboardVocabulary {

// The classes are given as names, not descriptors, so this table needs no registered class to be
// built.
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

// StoryboardScene::connect reads this with at, which throws for a missing key; an event word
// accepted elsewhere must therefore have its entry here.
const std::map<std::string, UIControlEvents>& controlEvents() {
  static const std::map<std::string, UIControlEvents> events{
      {"touchDown", UIControlEventTouchDown},
      {"touchUpInside", UIControlEventTouchUpInside},
      {"touchUpOutside", UIControlEventTouchUpOutside},
      {"touchCancel", UIControlEventTouchCancel},
      {"valueChanged", UIControlEventValueChanged}};
  return events;
}

// left and leading are separate entries with separate constants, as are right and trailing, so
// neither word can stand in for the other.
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

// The inequalities are spelled out in full: "lessThanOrEqual" is found, "<=" is not.
const std::map<std::string, NSLayoutRelation>& layoutRelations() {
  static const std::map<std::string, NSLayoutRelation> relations{
      {"lessThanOrEqual", NSLayoutRelationLessThanOrEqual},
      {"equal", NSLayoutRelationEqual},
      {"greaterThanOrEqual", NSLayoutRelationGreaterThanOrEqual}};
  return relations;
}

}  // namespace StoryboardVocabulary
