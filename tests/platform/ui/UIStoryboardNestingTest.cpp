#include <gtest/gtest.h>

#include "platform/ui/InterfaceDescriptionError.h"
#include "platform/ui/PlatformClasses.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"

namespace {

// One screen whose view tree is a chain of `depth` views, each on a line of its own.
std::string chainOfViews(int depth) {
  std::string text =
      "<storyboard initialViewController=\"screen\">\n<viewController id=\"screen\">\n";
  for (int i = 0; i < depth; ++i) text += "<view frame=\"0 0 10 10\">\n";
  for (int i = 0; i < depth; ++i) text += "</view>\n";
  return text + "</viewController>\n</storyboard>\n";
}

int depthOf(Strong<UIView> view) {
  int depth = 0;
  for (; view; view = view->subviews().empty() ? nullptr : view->subviews().front()) ++depth;
  return depth;
}

}  // namespace

// Decoding recurses per level, so a deeper chain is refused before it could exhaust the stack.
TEST(UIStoryboardNesting, TakesAHundredLevelsOfViewsAndRefusesDeeper) {
  registerPlatformClasses();
  auto storyboard = UIStoryboard::storyboardWithText("Deep.storyboard", chainOfViews(100));
  EXPECT_EQ(depthOf(storyboard->instantiateInitialViewController()->view()), 100);

  try {
    UIStoryboard::storyboardWithText("Deeper.storyboard", chainOfViews(101));
    FAIL() << "no error";
  } catch (const InterfaceDescriptionError& error) {
    EXPECT_EQ(error.file(), "Deeper.storyboard");
    EXPECT_EQ(error.line(), 103) << "the 101st view";
    EXPECT_NE(error.message().find("nested"), std::string::npos) << error.what();
  }
  EXPECT_THROW(UIStoryboard::storyboardWithText("Huge.storyboard", chainOfViews(50000)),
               InterfaceDescriptionError);
}
