// The main screen: shows the picked phrase in its result label, carries the banner slot and
// the promotion panel, and picks a new phrase before every segue that leaves it. Made by the
// interface description; owns only its phrase list (the outlets are weak).
#pragma once

#include <cstdint>

#include "platform/foundation/NSArray.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIStoryboardSegue.h"
#include "platform/ui/UIViewController.h"
#include "promo/KTBannerAdView.h"
#include "promo/KTMoreAppsView.h"

class KTViewController : public UIViewController {
  NS_DECLARE_CLASS(KTViewController)

 public:
  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;

  Strong<UILabel> resultingLabel() const { return _resultingLabel.lock(); }
  // Stores the outlet, then gives the label the rounded face at its own point size.
  void setResultingLabel(const Strong<UILabel>& label);
  Strong<KTBannerAdView> bannerAdView() const { return _bannerAdView.lock(); }
  void setBannerAdView(const Strong<KTBannerAdView>& view) { _bannerAdView = view; }
  Strong<KTMoreAppsView> moreAppsView() const { return _moreAppsView.lock(); }
  void setMoreAppsView(const Strong<KTMoreAppsView>& view) { _moreAppsView = view; }

  // The 38 phrases, built on first read and kept.
  Strong<NSArray> translations();
  void setTranslations(const Strong<NSArray>& translations);

  // Plays the button sound once.
  void playSound(const id& sender);

  // Draws one random number and shows the phrase it picks in the result label.
  void prepareForSegue(const Strong<UIStoryboardSegue>& segue, const id& sender) override;
  // The index that a number drawn from random() picks in a list of `count` phrases: both taken
  // as unsigned 32-bit, the number modulo the count. `count` is at least 1.
  static uint32_t phraseIndexForNumber(long number, uint32_t count);

 private:
  Weak<UILabel> _resultingLabel;
  Weak<KTBannerAdView> _bannerAdView;
  Weak<KTMoreAppsView> _moreAppsView;
  Strong<NSArray> _translations;  // owned
};
