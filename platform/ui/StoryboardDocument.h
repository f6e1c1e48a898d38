// A parsed interface description: its text, its XML tree and where each line starts, so that
// every message can name the file and the line.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct ClassDescriptor;

class StoryboardDocument {
 public:
  // Throws InterfaceDescriptionError when the text is not well-formed XML.
  static std::shared_ptr<StoryboardDocument> parse(const std::string& fileName, std::string text);

  const std::string& fileName() const { return fileName_; }
  pugi::xml_node root() const { return xml_.document_element(); }
  int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }
  int lineAt(std::ptrdiff_t offset) const;
  [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message) const;
  // The top-level screen element of that id, or an empty node.
  pugi::xml_node controllerNamed(const std::string& identifier) const;
  // An element's class: its customClass when the registry knows it (it must then be a kind of
  // `baseName`), `baseName` otherwise, with a warning when `warn` is set.
  ClassDescriptor* classFor(const pugi::xml_node& node, const std::string& baseName,
                            bool warn) const;

 private:
  std::string fileName_;
  std::string text_;
  pugi::xml_document xml_;
  std::vector<std::size_t> lineStarts_;
};
