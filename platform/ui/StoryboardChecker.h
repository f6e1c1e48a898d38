// The check of a whole interface description at load time: elements, attributes and their
// values, classes, outlets, actions, segues, constraints and runtime attributes, so that a
// broken file fails at once with one message naming the line, not when a screen is shown.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/ui/StoryboardDocument.h"

class StoryboardChecker {
 public:
  explicit StoryboardChecker(const StoryboardDocument& doc);

  // Throws InterfaceDescriptionError at the first fault.
  void run();

 private:
  std::string requireAttribute(const pugi::xml_node& node, const char* name);
  void checkController(const pugi::xml_node& node);
  void checkView(const pugi::xml_node& node, int depth = 1);
  void checkFont(const pugi::xml_node& node);
  void checkConstraints(const pugi::xml_node& list);
  template <class Map>
  void checkEnum(const pugi::xml_node& node, const char* name, const Map& values, bool required);
  void checkRuntimeAttributes(const pugi::xml_node& list, ClassDescriptor* cls);
  void checkConnections(const pugi::xml_node& list, ClassDescriptor* owner);
  void checkControlSource(const pugi::xml_node& node);

  const StoryboardDocument& doc_;
  std::set<std::string> controllers_;
  // The objects of the screen being checked, by id.
  std::map<std::string, ClassDescriptor*> objects_;
};
