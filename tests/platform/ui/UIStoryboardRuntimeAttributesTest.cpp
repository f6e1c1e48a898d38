/*
 * Decodes a small storyboard held in a string and checks what a runtime attribute does to a plain
 * UIView. A valid attribute must show up as a changed property, while an unknown key or a value of
 * the wrong type must surface as an InterfaceDescriptionError that points at the attribute's line.
 */
#include <gtest/gtest.h>

#include "platform/ui/InterfaceDescriptionError.h"
#include "platform/ui/PlatformClasses.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"

namespace {

// A screen whose one subview carries the given runtime attribute; the attribute's element is
// on line 6.
std::string screenWithAttribute(const std::string& attribute) {
  return "<storyboard initialViewController=\"screen\">\n"
         "  <viewController id=\"screen\">\n"
         "    <view id=\"root\" frame=\"0 0 320 568\">\n"
         "      <view id=\"plain\" frame=\"0 0 10 10\">\n"
         "        <userDefinedRuntimeAttributes>\n"
         "          " +
         attribute +
         "\n"
         "        </userDefinedRuntimeAttributes>\n"
         "      </view>\n"
         "    </view>\n"
         "  </viewController>\n"
         "</storyboard>\n";
}

Strong<UIView> decodePlainView(const std::string& attribute) {
  // The classes have to be registered before the text is decoded into objects.
  registerPlatformClasses();
  auto storyboard =
      UIStoryboard::storyboardWithText("Test.storyboard", screenWithAttribute(attribute));
  auto screen = storyboard->instantiateInitialViewController();
  return screen->view()->subviews().at(0);
}

}  // namespace

TEST(UIStoryboardRuntimeAttributes, ArriveAsKeyValueWrites) {
  auto hidden = decodePlainView(
      R"(<userDefinedRuntimeAttribute keyPath="hidden" type="boolean" value="YES"/>)");
  EXPECT_TRUE(hidden->isHidden());
  auto coloured = decodePlainView(
      R"(<userDefinedRuntimeAttribute keyPath="backgroundColor" type="color" value="#ff0000"/>)");
  ASSERT_TRUE(coloured->backgroundColor());
  EXPECT_TRUE(coloured->backgroundColor()->isEqual(UIColor(1, 0, 0, 1)));
}

TEST(UIStoryboardRuntimeAttributes, AnUnknownKeyOnAPlainViewIsAClearErrorWithFileAndLine) {
  try {
    decodePlainView(
        R"(<userDefinedRuntimeAttribute keyPath="usingSharedInstance" type="boolean" value="YES"/>)");
    // Reached only when decoding raised nothing; without it the test would pass with no error at
    // all.
    FAIL() << "no error";
  } catch (const InterfaceDescriptionError& error) {
    EXPECT_EQ(error.file(), "Test.storyboard");
    EXPECT_EQ(error.line(), 6);
    // The key-value exception's name has to survive inside the decoder's own error, next to the
    // key.
    EXPECT_NE(error.message().find("NSUnknownKeyException"), std::string::npos) << error.what();
    EXPECT_NE(error.message().find("usingSharedInstance"), std::string::npos) << error.what();
    // rfind with start position 0 can match only at the beginning, so this is a prefix check.
    EXPECT_EQ(std::string(error.what()).rfind("Test.storyboard:6: ", 0), 0u) << error.what();
  }
}

TEST(UIStoryboardRuntimeAttributes, AValueOfTheWrongKindIsAClearErrorToo) {
  try {
    // The text is the same YES that works as a boolean; only the declared type differs, so the
    // type decides the kind of value written.
    decodePlainView(R"(<userDefinedRuntimeAttribute keyPath="hidden" type="string" value="YES"/>)");
    FAIL() << "no error";
  } catch (const InterfaceDescriptionError& error) {
    EXPECT_EQ(error.line(), 6);
    EXPECT_NE(error.message().find("hidden"), std::string::npos) << error.what();
  }
}
