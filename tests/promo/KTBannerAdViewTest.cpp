/*
 * Tests the banner slot view on its own, both made in code and decoded from a storyboard string.
 * Its key-value hook stores a single key and silently drops the others, where a plain UIView would
 * write or raise. Further tests follow the attribute's default, the clearing of the background on
 * decoding, and how long objects from hiddenAlloc live.
 */
#include "promo/KTBannerAdView.h"

#include <gtest/gtest.h>

#include "app/AppClasses.h"
#include "platform/foundation/NSAutoreleasePool.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"

namespace {

// The default frame is the bottom strip of a 320 x 568 screen: 518 + 50 = 568. The cast is needed
// to get back from what initWithFrame returns to the slot's own type.
Strong<KTBannerAdView> slotMadeInCode(const CGRect& frame = CGRectMake(0, 518, 320, 50)) {
  auto slot = alloc<KTBannerAdView>();
  return std::dynamic_pointer_cast<KTBannerAdView>(slot->initWithFrame(frame));
}

// Null, a value that is not a number and a number that is not a boolean all give false, so a plain
// 1 would not pass as YES.
bool readsYes(const id& value) {
  auto number = std::dynamic_pointer_cast<NSNumber>(value);
  return number && number->isBool() && number->boolValue();
}

// A screen holding one banner slot, decoded the way the app decodes its main screen.
Strong<KTBannerAdView> decodedSlot(const std::string& slotAttributes,
                                   const std::string& runtimeAttributes) {
  // Registration comes before decoding because the text names KTBannerAdView as a custom class.
  registerAppClasses();
  std::string text =
      "<storyboard initialViewController=\"screen\">\n"
      "  <viewController id=\"screen\">\n"
      "    <view id=\"root\" frame=\"0 0 320 568\" backgroundColor=\"#fbefd9\">\n"
      "      <view id=\"slot\" customClass=\"KTBannerAdView\" " +
      slotAttributes +
      ">\n"
      "        <userDefinedRuntimeAttributes>" +
      runtimeAttributes +
      "</userDefinedRuntimeAttributes>\n"
      "      </view>\n"
      "    </view>\n"
      "  </viewController>\n"
      "</storyboard>\n";
  auto storyboard = UIStoryboard::storyboardWithText("Banner.storyboard", text);
  auto root = storyboard->instantiateInitialViewController()->view();
  return std::dynamic_pointer_cast<KTBannerAdView>(root->subviews().at(0));
}

}  // namespace

TEST(KTBannerAdView, TheKeyValueHookTakesOnlyTheExactKey) {
  auto no = NSNumber::numberWithBool(false);
  auto text = NSString::stringWithString("shared");
  auto green = UIColor::colorWithRed(0, 1, 0, 1);
  struct Case {
    const char* key;
    id value;
    bool stored;
  };
  // Near misses in case or spacing, properties a plain view does accept, and an unknown key must
  // all be ignored alike.
  const Case cases[] = {
      {"usingSharedInstance", no, true},
      {"usingSharedInstance", text, true},  // stored unchanged, whatever it is
      {"UsingSharedInstance", no, false},
      {"usingSharedInstance ", no, false},
      {" usingSharedInstance", no, false},
      {"usingsharedinstance", no, false},
      {"hidden", NSNumber::numberWithBool(true), false},
      {"backgroundColor", green, false},
      {"noClassDefinesThisKey", no, false},
      {"", no, false},
  };
  auto red = UIColor::colorWithRed(1, 0, 0, 1);
  for (const auto& c : cases) {
    // A fresh slot per case keeps a stored value from carrying over to the next key.
    auto slot = slotMadeInCode();
    slot->setBackgroundColor(red);
    EXPECT_NO_THROW(slot->setValueForKey(c.value, c.key)) << "key '" << c.key << "'";
    if (c.stored) {
      EXPECT_EQ(slot->usingSharedInstance(), c.value) << "key '" << c.key << "'";
    } else {
      // The near misses write NO, so a wrongly accepted key would show here as a changed default.
      EXPECT_TRUE(readsYes(slot->usingSharedInstance())) << "key '" << c.key << "'";
    }
    // The "hidden" case writes YES and the "backgroundColor" case writes green, so these two
    // checks show that neither reached the base view.
    EXPECT_FALSE(slot->isHidden()) << "key '" << c.key << "'";
    EXPECT_EQ(slot->backgroundColor(), red) << "key '" << c.key << "'";
    EXPECT_TRUE(slot->subviews().empty());
  }
}

TEST(KTBannerAdView, ReadsYesUntilAValueIsWrittenAndAgainAfterNil) {
  auto slot = slotMadeInCode();
  auto first = slot->usingSharedInstance();
  EXPECT_TRUE(readsYes(first));
  EXPECT_EQ(slot->usingSharedInstance(), first) << "the default is stored, not made anew";

  slot->setValueForKey(NSNumber::numberWithBool(false), "usingSharedInstance");
  auto stored = std::dynamic_pointer_cast<NSNumber>(slot->usingSharedInstance());
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->boolValue());

  // Writing null does not leave the attribute empty: the next read gives YES again, and repeated
  // reads return that same object.
  slot->setValueForKey(nullptr, "usingSharedInstance");
  auto again = slot->usingSharedInstance();
  EXPECT_TRUE(readsYes(again));
  EXPECT_EQ(slot->usingSharedInstance(), again);
}

TEST(KTBannerAdView, DecodingClearsTheBackgroundAMadeInCodeSlotKeepsTheBaseOne) {
  auto decoded = decodedSlot(R"(frame="0 518 320 50" backgroundColor="#000000")", "");
  ASSERT_TRUE(decoded);
  ASSERT_TRUE(decoded->backgroundColor());
  // The description asks for opaque black, so a clear colour here shows that decoding overrides
  // it.
  EXPECT_TRUE(decoded->backgroundColor()->isEqual(*UIColor::clearColor()));
  EXPECT_EQ(decoded->frame(), CGRectMake(0, 518, 320, 50));
  EXPECT_TRUE(decoded->subviews().empty());

  auto inCode = slotMadeInCode(CGRectMake(0, 518, 320, 50));
  EXPECT_EQ(inCode->frame(), CGRectMake(0, 518, 320, 50));
  EXPECT_EQ(inCode->backgroundColor(),
            alloc<UIView>()->initWithFrame(CGRectZero)->backgroundColor())
      << "the base view's background, untouched";
  // No background object at all, which differs from the clear colour a decoded slot carries.
  EXPECT_FALSE(inCode->backgroundColor());
}

TEST(KTBannerAdView, OnlyTheOwnRuntimeAttributeOfTheDescriptionTakesEffect) {
  // The attribute is NO because the default is YES, so only a real write can produce it. The other
  // three must neither take effect nor stop the decoding, though "noSuchKey" would be an error on
  // a plain view.
  auto slot = decodedSlot(
      R"(frame="0 0 320 50" backgroundColor="#ff0000")",
      R"(<userDefinedRuntimeAttribute keyPath="usingSharedInstance" type="boolean" value="NO"/>
      <userDefinedRuntimeAttribute keyPath="hidden" type="boolean" value="YES"/>
      <userDefinedRuntimeAttribute keyPath="backgroundColor" type="color" value="#00ff00"/>
      <userDefinedRuntimeAttribute keyPath="noSuchKey" type="string" value="ignored"/>)");
  ASSERT_TRUE(slot);
  auto value = std::dynamic_pointer_cast<NSNumber>(slot->usingSharedInstance());
  ASSERT_TRUE(value);
  EXPECT_TRUE(value->isBool());
  EXPECT_FALSE(value->boolValue());
  EXPECT_FALSE(slot->isHidden());
  EXPECT_TRUE(slot->backgroundColor()->isEqual(*UIColor::clearColor()));
}

TEST(KTBannerAdView, HiddenAllocGivesANewUninitialisedSlotKeptByTheAutoreleaseScope) {
  Weak<KTBannerAdView> released;
  {
    // Declared before the two slots, so it is destroyed after them and is the last holder when the
    // block ends.
    NSAutoreleasePool pool;
    auto first = KTBannerAdView::hiddenAlloc();
    auto second = KTBannerAdView::hiddenAlloc();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->objectClass(), KTBannerAdView::class_());
    EXPECT_EQ(first->frame(), CGRectZero);
    EXPECT_FALSE(first->backgroundColor()) << "not initialised, so not cleared";
    // The weak pointer watches the object without keeping it alive; once the strong one is reset,
    // only the pool can be holding it.
    released = first;
    first.reset();
    EXPECT_FALSE(released.expired()) << "the scope still holds it";
  }
  EXPECT_TRUE(released.expired());
}
