/*
 * Checks that a number made from a bool knows it is one and reads as 1 or 0, while an integer 1 is
 * no boolean.
 */
#include "platform/foundation/NSNumber.h"

#include <gtest/gtest.h>

TEST(NSNumber, NumberWithBoolIsABooleanNumber) {
  auto yes = NSNumber::numberWithBool(true);
  auto no = NSNumber::numberWithBool(false);
  EXPECT_TRUE(yes->isBool());
  EXPECT_TRUE(no->isBool());
  EXPECT_TRUE(yes->boolValue());
  EXPECT_FALSE(no->boolValue());
  EXPECT_EQ(yes->longLongValue(), 1);
  EXPECT_EQ(no->longLongValue(), 0);
  EXPECT_FALSE(NSNumber::numberWithLongLong(1)->isBool());
}
