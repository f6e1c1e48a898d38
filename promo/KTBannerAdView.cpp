#include "promo/KTBannerAdView.h"

#include "platform/foundation/NSAutoreleasePool.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "platform/ui/UIColor.h"

NS_DEFINE_CLASS(KTBannerAdView, UIView, {
  // Its own setValueForKey takes one key and quietly ignores the rest.
  cls.decidesItsOwnKeys = true;
})

id KTBannerAdView::initWithCoder(NSCoder& coder) {
  id decoded = UIView::initWithCoder(coder);
  if (!decoded) return nullptr;
  // After the base decoding, so the clear colour replaces any colour the description gives.
  if (auto slot = std::dynamic_pointer_cast<KTBannerAdView>(decoded)) slot->makeBgInvisible();
  return decoded;
}

Strong<UIView> KTBannerAdView::initWithFrame(const CGRect& frame) {
  return UIView::initWithFrame(frame);
}

void KTBannerAdView::makeBgInvisible() {
  setBackgroundColor(UIColor::clearColor());
}

void KTBannerAdView::setValueForKey(const id& value, const std::string& key) {
  // Never the base class's write: no other key reaches the view, and none raises an error.
  static const auto kUsingSharedInstance = NSString::stringWithString("usingSharedInstance");
  if (kUsingSharedInstance->isEqualToString(key)) setUsingSharedInstance(value);
}

id KTBannerAdView::usingSharedInstance() {
  if (!_usingSharedInstance) _usingSharedInstance = NSNumber::numberWithBool(true);
  return _usingSharedInstance;
}

void KTBannerAdView::setUsingSharedInstance(const id& value) {
  _usingSharedInstance = value;
}

Strong<KTBannerAdView> KTBannerAdView::hiddenAlloc() {
  descriptor().ensureInitialized();
  auto slot = std::make_shared<KTBannerAdView>();
  NSAutoreleasePool::autorelease(slot);
  return slot;
}
