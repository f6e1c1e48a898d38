/*
 * Exercises setValueForKey directly on a UIView, with no storyboard involved. Accepted writes are
 * read back through the ordinary getters, and refused ones are told apart by the name and reason
 * of the NSException they raise.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NSException.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

namespace {

Strong<UIView> makeView() {
  auto view = alloc<UIView>();
  view->initWithFrame(CGRectMake(0, 0, 10, 10));
  return view;
}

// Builds a new view for each call, so no case depends on an earlier write. When nothing is raised
// the result matches none of the expected names, and the caller's comparison fails.
std::string exceptionNameFor(const id& value, const std::string& key) {
  try {
    makeView()->setValueForKey(value, key);
  } catch (const NSException& error) {
    return error.name();
  }
  return "";
}

}  // namespace

TEST(UIViewKeyValue, WritesTheRegisteredProperties) {
  auto view = makeView();
  view->setValueForKey(NSNumber::numberWithBool(true), "hidden");
  EXPECT_TRUE(view->isHidden());
  view->setValueForKey(NSNumber::numberWithBool(false), "hidden");
  EXPECT_FALSE(view->isHidden());

  auto red = UIColor::colorWithRed(1, 0, 0, 1);
  view->setValueForKey(red, "backgroundColor");
  // Compares the pointers, so the view must hold the very colour object it was given, not an equal
  // one.
  EXPECT_EQ(view->backgroundColor(), red);
  view->setValueForKey(nullptr, "backgroundColor");
  EXPECT_FALSE(view->backgroundColor());
}

TEST(UIViewKeyValue, RaisesForAnUndefinedKeyOrAValueOfTheWrongKind) {
  struct Case {
    const char* key;
    id value;
    const char* exception;
  };
  // Keys must match exactly: a capital letter or a trailing space makes a known key undefined. A
  // known key with the wrong kind of value raises a different exception.
  const Case cases[] = {
      {"usingSharedInstance", NSNumber::numberWithBool(true), "NSUnknownKeyException"},
      {"Hidden", NSNumber::numberWithBool(true), "NSUnknownKeyException"},
      {"hidden ", NSNumber::numberWithBool(true), "NSUnknownKeyException"},
      {"", nullptr, "NSUnknownKeyException"},
      {"hidden", NSString::stringWithString("YES"), "NSInvalidArgumentException"},
      {"backgroundColor", NSNumber::numberWithBool(true), "NSInvalidArgumentException"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exceptionNameFor(c.value, c.key), c.exception) << "key '" << c.key << "'";
  }
}

TEST(UIViewKeyValue, TheUndefinedKeyErrorNamesTheClassAndTheKey) {
  try {
    makeView()->setValueForKey(nullptr, "noSuchKey");
    FAIL() << "no exception";
  } catch (const NSException& error) {
    EXPECT_NE(error.reason().find("UIView"), std::string::npos) << error.reason();
    EXPECT_NE(error.reason().find("noSuchKey"), std::string::npos) << error.reason();
  }
}
