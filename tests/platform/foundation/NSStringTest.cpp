/*
 * Checks string equality: case, blanks and length all count, and the overloads for string objects
 * and std::string must agree.
 */
#include "platform/foundation/NSString.h"

#include <gtest/gtest.h>

TEST(NSString, IsEqualToStringComparesWholeStringsCaseSensitively) {
  struct Case {
    const char* other;
    bool equal;
  };
  const Case cases[] = {
      {"usingSharedInstance", true},   {"UsingSharedInstance", false},
      {"usingSharedInstance ", false}, {" usingSharedInstance", false},
      {"usingShared", false},          {"", false},
  };
  auto text = NSString::stringWithString("usingSharedInstance");
  for (const auto& c : cases) {
    EXPECT_EQ(text->isEqualToString(NSString::stringWithString(c.other)), c.equal) << c.other;
    EXPECT_EQ(text->isEqualToString(std::string(c.other)), c.equal) << c.other;
  }
  // The typed null selects the object overload, which must answer false without dereferencing it.
  EXPECT_FALSE(text->isEqualToString(Strong<NSString>())) << "a null string is never equal";
  EXPECT_TRUE(NSString::stringWithString("")->isEqualToString(NSString::stringWithString("")));
}
