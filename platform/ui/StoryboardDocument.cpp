/*
 * Holds the parsed XML together with its text and a table of line starts, so that faults can be
 * reported by line. It also answers the two lookups that checking and decoding share: a screen by
 * its id, and the class an element stands for.
 */
#include "platform/ui/StoryboardDocument.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/InterfaceDescriptionError.h"

std::shared_ptr<StoryboardDocument> StoryboardDocument::parse(const std::string& fileName,
                                                              std::string text) {
  auto doc = std::make_shared<StoryboardDocument>();
  doc->fileName_ = fileName;
  doc->text_ = std::move(text);
  // The table is filled before the XML is parsed, because a parse error needs it to find its line.
  doc->lineStarts_.push_back(0);
  for (std::size_t i = 0; i < doc->text_.size(); ++i) {
    if (doc->text_[i] == '\n') doc->lineStarts_.push_back(i + 1);
  }
  auto result = doc->xml_.load_buffer(doc->text_.data(), doc->text_.size());
  if (!result) {
    throw InterfaceDescriptionError(fileName, doc->lineAt(result.offset),
                                    std::string("not well-formed XML: ") + result.description());
  }
  return doc;
}

int StoryboardDocument::lineAt(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), std::size_t(offset));
  return static_cast<int>(it - lineStarts_.begin());
}

void StoryboardDocument::fail(const pugi::xml_node& node, const std::string& message) const {
  throw InterfaceDescriptionError(fileName_, lineOf(node), message);
}

pugi::xml_node StoryboardDocument::controllerNamed(const std::string& identifier) const {
  for (auto child : root().children()) {
    if (child.type() == pugi::node_element && identifier == child.attribute("id").value()) {
      return child;
    }
  }
  // An empty node means no match; callers test for it.
  return {};
}

ClassDescriptor* StoryboardDocument::classFor(const pugi::xml_node& node,
                                              const std::string& baseName, bool warn) const {
  ClassDescriptor* base = ClassRegistry::shared().classNamed(baseName);
  std::string custom = node.attribute("customClass").value();
  if (custom.empty()) return base;
  ClassDescriptor* cls = ClassRegistry::shared().classNamed(custom);
  if (!cls) {
    if (warn) {
      std::fprintf(stderr, "warning: %s:%d: unknown class '%s', using %s\n", fileName_.c_str(),
                   lineOf(node), custom.c_str(), baseName.c_str());
    }
    // An unknown custom class is tolerated and replaced by the base class, whereas a known class
    // of the wrong kind is an error.
    return base;
  }
  if (!cls->isSubclassOf(base)) {
    fail(node, "class '" + custom + "' is not a kind of " + baseName);
  }
  return cls;
}
