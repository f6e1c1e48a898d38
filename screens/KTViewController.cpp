/*
 * Turns a random number into a phrase on the result label just before a segue runs.
 * prepareForSegue draws from the process-wide random() sequence, translations() supplies the list,
 * phraseIndexForNumber folds the number into its range, and the chosen text goes to the label if
 * that still exists. The label is styled earlier, at the moment its outlet is set, so no later
 * step touches the font.
 */
#include "screens/KTViewController.h"

#include <cstdint>
#include <cstdlib>

#include "audio/KTAudioPlayer.h"
#include "platform/foundation/NSString.h"
#include "platform/ui/UIFont.h"

NS_DEFINE_CLASS(KTViewController, UIViewController, {
  cls.addOutlet("resultingLabel", &KTViewController::setResultingLabel);
  cls.addOutlet("bannerAdView", &KTViewController::setBannerAdView);
  cls.addOutlet("moreAppsView", &KTViewController::setMoreAppsView);
  cls.addMethod<KTViewController, NSObject>("playSound:", &KTViewController::playSound);
})

namespace {

// The order matters: a draw picks by position, so adding, removing or moving an entry changes
// which phrase a given number yields.
constexpr const char* kPhrases[] = {
    "I'm ready for some petting!",
    "I smell food! Is it time to eat?",
    "Steak? Did someone say steak?",
    "Where are my toys? I want to play fetch.",
    "Walk! Walk! Walk! Walk! Please?",
    "Proceed... Bring me steaks.",
    "That iPhone looks like a good chewtoy.",
    "Is it time for a walk yet?",
    "Does anyone want to play fetch?",
    "I'm feeling a bit sleepy.",
    "I may be cute, but I'm also ferocious!",
    "Where's my bone? Time for some snacking.",
    "Is it hug time?",
    "I'm ready for some cuddling!",
    "Is it food time yet?",
    "I don't know what that was, but you're going to need a new one.",
    "My cuteness is overpowering you...",
    "Did someone say snackies time?",
    "I'm so bored...",
    "Oh, hi. I'm just waiting for lunch.",
    "I'm tired...",
    "Is it hot in here, or is it just my fur?",
    "I wouldn't mind being brushed right now...",
    "I wish I was a human, so I could have steaks whenever I wanted.",
    "I like it when you give me attention.",
    "I pity you humans... working all day while I'm napping.",
    "I'm feeling great!",
    "I'm feeling sad. Can I have a hug?",
    "I'm feeling annoyed... can't you give me some time alone?",
    "I have an itch right in the middle of my back... care to help me out?",
    "Even fierce predators need cuddles sometimes.",
    "What are you waiting for...? This belly doesn't rub itself!",
    "The rules... 1: All dog toys are mine. 2: Everything else is mine too.",
    "Since the economy is so bad, I'd be willing to sacrifice vet visits... to save you money.",
    "In my tell-all book, you shall be known as \"the idiot I live with.\"",
    "5-second rule... If you're gone for 5 seconds, your food is mine.",
    "Let's go for a run!",
    "Let's go to the park!",
};

}  // namespace

void KTViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
}

void KTViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
}

void KTViewController::setResultingLabel(const Strong<UILabel>& label) {
  _resultingLabel = label;
  // The outlet is weak, so it is read back as a strong reference that holds the label through the
  // font change; setting the outlet to null ends here.
  auto connected = resultingLabel();
  if (!connected) return;
  // The new font takes its size from the one it replaces, so the label must already have a font
  // when it is connected.
  connected->setFont(
      UIFont::fontWithName("HelveticaRoundedLTStd-Bd", connected->font()->pointSize()));
}

Strong<NSArray> KTViewController::translations() {
  // Tests for null, not for emptiness: an empty list that was set from outside stays in place and
  // is not rebuilt.
  if (!_translations) {
    std::vector<id> phrases;
    for (const char* phrase : kPhrases) phrases.push_back(NSString::stringWithString(phrase));
    _translations =
        NSArray::arrayWithObjects(phrases.data(), static_cast<uint32_t>(phrases.size()));
  }
  return _translations;
}

// Passing null brings the built-in phrases back, as the next translations() call builds them
// again.
void KTViewController::setTranslations(const Strong<NSArray>& translations) {
  _translations = translations;
}

uint32_t KTViewController::phraseIndexForNumber(long number, uint32_t count) {
  // The unsigned cast comes before the modulo, so even a negative number gives a valid index: with
  // 38 phrases, 40 gives 2, the first steak line, and -1 becomes 4294967295 and gives 5. A count
  // of 0 would divide by zero, which is why the caller tests for it first.
  return static_cast<uint32_t>(number) % count;
}

// One segue uses up exactly one number, even if the list is empty or the label is gone, so the
// later sequence does not depend on what this screen could show.
void KTViewController::prepareForSegue(const Strong<UIStoryboardSegue>&, const id&) {
  // The draw comes first, before the list is read (and, the first time, built).
  long r = random();
  auto phrases = translations();
  uint32_t count = phrases->count();
  auto label = resultingLabel();
  if (count == 0) return;  // nothing to pick from a list that someone emptied
  auto phrase = phrases->objectAs<NSString>(phraseIndexForNumber(r, count));
  if (label && phrase) label->setText(phrase->string());
}

void KTViewController::playSound(const id&) {
  KTAudioPlayer::sharedInstance()->playSoundWithFile("select", "mp3", 0);
}
