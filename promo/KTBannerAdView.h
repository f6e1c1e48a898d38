// The banner slot of the main screen: an empty, transparent view that clears its own
// background when it is decoded and draws nothing of its own. It only stores the attribute
// "usingSharedInstance", which arrives through key-value coding and which nothing reads.
// Made by the interface description; owned by its superview. Main thread only.
#pragma once

#include "platform/ui/UIView.h"

class KTBannerAdView : public UIView {
  NS_DECLARE_CLASS(KTBannerAdView)

 public:
  // The base decoding, then the clear background; null when the base gives null.
  id initWithCoder(NSCoder& coder) override;
  // The base initialiser alone: a slot made in code keeps the base view's background.
  Strong<UIView> initWithFrame(const CGRect& frame) override;
  void makeBgInvisible();

  // Takes only the key "usingSharedInstance" (exactly, case-sensitive) and stores its value
  // unchanged, null included; every other key is ignored, without an error.
  void setValueForKey(const id& value, const std::string& key) override;

  // The stored number; YES (stored on first read) while nothing is stored. Declared a number,
  // but like the key-value hook it neither checks nor converts what it holds.
  id usingSharedInstance();
  void setUsingSharedInstance(const id& value);

  // A new, uninitialised slot from the base view's allocation, handed to the innermost
  // autorelease scope, so the caller need not keep it.
  static Strong<KTBannerAdView> hiddenAlloc();

 private:
  id _usingSharedInstance;  // owned
};
