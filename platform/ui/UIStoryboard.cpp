/*
 * Reads an interface description, checks it and builds view controllers from it.
 * storyboardWithName() finds and measures the file, then passes its text to storyboardWithText(),
 * so both ways in go through the same parsing and checking. The instantiate methods create a
 * controller through its class descriptor and a coder, while loadView() gives an existing
 * controller its view, connections and runtime attributes. Both find the scene by identifier in
 * the document the storyboard holds.
 */
#include "platform/ui/UIStoryboard.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/foundation/ClassDescriptor.h"
#include "platform/ui/InterfaceDescriptionError.h"
#include "platform/ui/StoryboardChecker.h"
#include "platform/ui/StoryboardCoder.h"
#include "platform/ui/StoryboardDocument.h"
#include "platform/ui/StoryboardScene.h"
#include "platform/ui/StoryboardVocabulary.h"
#include "platform/ui/UIViewController.h"

NS_DEFINE_CLASS(UIStoryboard, NSObject, {})

UIStoryboard::UIStoryboard() = default;
UIStoryboard::~UIStoryboard() = default;

Strong<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name,
                                                      const Strong<NSBundle>& bundle) {
  std::string fileName = name + ".storyboard";
  // A null bundle gives an empty path, which ends in the same error as a file that cannot be
  // opened.
  std::string path = bundle ? bundle->pathForResource(name, "storyboard") : "";
  std::ifstream file(path, std::ios::binary);
  if (path.empty() || !file) {
    throw InterfaceDescriptionError(fileName, 0,
                                    "the interface description is missing from the bundle");
  }
  // Measured before it is read: parsing takes many times the file's size in memory.
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  // A file of exactly kMaxFileBytes is accepted; one byte more is refused.
  if (!error && size > kMaxFileBytes) {
    throw InterfaceDescriptionError(fileName, 0,
                                    std::to_string(size) + " bytes, more than the " +
                                        std::to_string(kMaxFileBytes) +
                                        " an interface description may have");
  }
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return storyboardWithText(fileName, std::move(text));
}

Strong<UIStoryboard> UIStoryboard::storyboardWithText(const std::string& fileName,
                                                      std::string text) {
  auto doc = StoryboardDocument::parse(fileName, std::move(text));
  // The check runs before a storyboard is made, so an exception from here leaves no storyboard
  // around an unchecked document.
  StoryboardChecker(*doc).run();
  auto storyboard = std::make_shared<UIStoryboard>();
  storyboard->document_ = doc;
  return storyboard;
}

Strong<UIViewController> UIStoryboard::instantiateInitialViewController() {
  return instantiateViewControllerWithIdentifier(
      document_->root().attribute("initialViewController").value());
}

Strong<UIViewController> UIStoryboard::instantiateViewControllerWithIdentifier(
    const std::string& identifier) {
  auto node = document_->controllerNamed(identifier);
  if (!node) return nullptr;
  ClassDescriptor* cls =
      document_->classFor(node, StoryboardVocabulary::controllerElements().at(node.name()), false);
  // The class is initialised before its object is allocated, as in Objective-C.
  cls->ensureInitialized();
  id object = cls->alloc();
  StoryboardScene scene;
  StoryboardCoder coder(selfAs<UIStoryboard>(), *document_, node, scene);
  // The result is null when allocation or initWithCoder() gives null, and also when the object is
  // not a UIViewController.
  return std::dynamic_pointer_cast<UIViewController>(object ? object->initWithCoder(coder)
                                                            : nullptr);
}

void UIStoryboard::loadView(UIViewController& controller, const std::string& sceneIdentifier) {
  auto node = document_->controllerNamed(sceneIdentifier);
  if (!node) return;
  auto self = selfAs<UIStoryboard>();
  StoryboardScene scene;
  // The controller is entered under its identifier before any view is decoded, so the scene passed
  // to decodeView() already holds it.
  scene.add(sceneIdentifier, controller.shared_from_this());
  for (auto child : node.children()) {
    // Text, comments and elements outside the view vocabulary are passed over.
    if (child.type() == pugi::node_element &&
        StoryboardVocabulary::viewElements().count(child.name())) {
      controller.setView(StoryboardCoder::decodeView(self, *document_, child, scene));
    }
  }
  // Connections wait until the loop has decoded the views. A missing element tests false in
  // pugixml, which skips the step.
  if (auto connections = node.child("connections"))
    scene.connect(self, *document_, controller, connections);
  // Runtime attributes come last, after views and connections are in place.
  scene.applyRuntimeAttributes(*document_);
}
