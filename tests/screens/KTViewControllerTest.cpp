// The main screen's phrase list and the pick it makes before every segue.
#include "screens/KTViewController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/foundation/NSString.h"
#include "platform/ui/UIStoryboardSegue.h"

namespace {

// The view is not loaded here, so a test that wants to see a result has to set a label itself.
Strong<KTViewController> makeScreen() {
  auto screen = alloc<KTViewController>();
  screen->init();
  return screen;
}

// The text "before" matches no phrase the tests expect, so a pick that writes nothing fails the
// comparison instead of passing by luck.
Strong<UILabel> makeLabel() {
  auto label = alloc<UILabel>();
  label->initWithFrame(CGRectMake(0, 0, 280, 100));
  label->setText("before");
  return label;
}

std::string phraseAt(KTViewController& screen, uint32_t index) {
  return screen.translations()->objectAs<NSString>(index)->string();
}

Strong<UIStoryboardSegue> segueNamed(const std::string& identifier,
                                     const Strong<UIViewController>& source,
                                     const Strong<UIViewController>& destination) {
  auto segue = alloc<UIStoryboardSegue>();
  return segue->initWithIdentifier(identifier, source, destination);
}

}  // namespace

TEST(KTViewControllerTranslations, AreThe38PhrasesBuiltOnceAndKept) {
  auto screen = makeScreen();
  auto list = screen->translations();
  ASSERT_TRUE(list);
  // Strong pointers compare by address, so this asks for the identical object, not for an equal
  // list.
  EXPECT_EQ(screen->translations(), list) << "the same list object on every read";
  screen->didReceiveMemoryWarning();
  EXPECT_EQ(screen->translations(), list) << "a memory warning keeps the list";
  ASSERT_EQ(list->count(), 38u);

  // Every phrase's length catches a dropped or doubled character anywhere in the list.
  const std::size_t lengths[38] = {27, 32, 29, 40, 31, 27, 38, 26, 31, 25, 38, 40, 15,
                                   28, 20, 63, 34, 30, 15, 35, 12, 40, 42, 63, 37, 55,
                                   18, 34, 57, 69, 45, 59, 70, 89, 67, 65, 19, 21};
  for (uint32_t i = 0; i < 38; ++i) {
    auto phrase = list->objectAs<NSString>(i);
    ASSERT_TRUE(phrase) << i;
    EXPECT_EQ(phrase->length(), lengths[i]) << "phrase " << i << ": " << phrase->string();
    // Where char is signed, a byte of 0x80 or more is negative and fails the first comparison;
    // where it is unsigned, it fails the second.
    for (char c : phrase->string()) {
      EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "phrase " << i << " is not plain ASCII";
    }
  }
  EXPECT_EQ(phraseAt(*screen, 34),
            "In my tell-all book, you shall be known as \"the idiot I live with.\"");
  EXPECT_EQ(phraseAt(*screen, 32),
            "The rules... 1: All dog toys are mine. 2: Everything else is mine too.");
}

TEST(KTViewControllerTranslations, SetterReplacesOrClearsTheList) {
  auto screen = makeScreen();
  auto label = makeLabel();
  screen->setResultingLabel(label);
  // Holding the first list keeps its memory in use, so the rebuilt one cannot land at the same
  // address and pass for the old object.
  auto built = screen->translations();

  auto own = NSArray::arrayWithObjects({NSString::stringWithString("only one")});
  screen->setTranslations(own);
  EXPECT_EQ(screen->translations(), own);
  // The pick must take its count from the current list: any number modulo 1 is 0, so no seed is
  // needed to know the result.
  screen->prepareForSegue(nullptr, nullptr);
  EXPECT_EQ(label->text(), "only one");

  screen->setTranslations(nullptr);
  auto rebuilt = screen->translations();
  EXPECT_NE(rebuilt, built);
  EXPECT_EQ(rebuilt->count(), 38u);
}

TEST(KTViewControllerPick, IndexIsTheNumberModuloTheCount) {
  struct Case {
    long number;
    uint32_t index;
    const char* phrase;
  };
  // First index, last index, the wrap just past it, and the largest number random() returns: 38 *
  // 56512727 = 2147483626, which leaves 21.
  const Case cases[] = {
      {0, 0, "I'm ready for some petting!"},
      {37, 37, "Let's go to the park!"},
      {38, 0, "I'm ready for some petting!"},
      {2147483647, 21, "Is it hot in here, or is it just my fur?"},
  };
  auto screen = makeScreen();
  for (const auto& c : cases) {
    uint32_t index = KTViewController::phraseIndexForNumber(c.number, 38);
    EXPECT_EQ(index, c.index) << "r = " << c.number;
    EXPECT_EQ(phraseAt(*screen, index), c.phrase) << "r = " << c.number;
  }
}

TEST(KTViewControllerPick, EverySegueDrawsOneNumberAndShowsItsPhrase) {
  auto screen = makeScreen();
  auto label = makeLabel();
  screen->setResultingLabel(label);
  auto other = alloc<UIViewController>();
  other->init();
  auto sender = alloc<UIView>();
  sender->init();
  struct Case {
    Strong<UIStoryboardSegue> segue;
    id sender;
  };
  // The pick must depend on neither argument, so a full segue, one without controllers and none at
  // all have to behave alike.
  const Case cases[] = {
      {segueNamed("translate", screen, other), sender},
      {segueNamed("", nullptr, nullptr), nullptr},
      {nullptr, other},
      {nullptr, nullptr},
  };

  // Reading five numbers and then seeding again makes the screen see the same sequence: draws[0]
  // to draws[3] name the four expected phrases, and draws[4] must come next. Nothing else may call
  // random() in between, or the expectations shift.
  srandom(31337);
  long draws[5];
  for (long& draw : draws) draw = random();
  srandom(31337);
  for (std::size_t i = 0; i < 4; ++i) {
    screen->prepareForSegue(cases[i].segue, cases[i].sender);
    EXPECT_EQ(label->text(), phraseAt(*screen, static_cast<uint32_t>(draws[i]) % 38)) << i;
  }
  EXPECT_EQ(random(), draws[4]) << "exactly one draw per pick";
}

// The first pick has no label to write to, yet it must use up a number: the second pick is then
// expected to show the phrase of the second draw, not of the first.
TEST(KTViewControllerPick, WithoutALabelTheNumberIsStillDrawn) {
  auto screen = makeScreen();
  srandom(5);
  long first = random();
  long second = random();
  srandom(5);
  screen->prepareForSegue(nullptr, nullptr);
  EXPECT_EQ(screen->translations()->count(), 38u) << "the first pick builds the list";

  auto label = makeLabel();
  screen->setResultingLabel(label);
  screen->prepareForSegue(nullptr, nullptr);
  EXPECT_NE(static_cast<uint32_t>(first) % 38, static_cast<uint32_t>(second) % 38)
      << "pick another seed: the two draws must name different phrases";
  EXPECT_EQ(label->text(), phraseAt(*screen, static_cast<uint32_t>(second) % 38));
}
