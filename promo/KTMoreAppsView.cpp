/*
 * Keeps one panel in file-level state and routes the class's allocations to it, so decoding fills
 * the existing object with its picture and tap areas. The buttons and the collapse timer reach the
 * panel by method name, so the names registered with the class must match the strings given to
 * them. hide() and show() take the same path in opposite directions: they set the flag, slide the
 * frame along with its leading constraint, swap the handle's buttons and load the matching
 * picture.
 */
#include "promo/KTMoreAppsView.h"

#include <string>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/NSURL.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewAnimation.h"
#include "promo/KTPromotionHost.h"
#include "support/KTDeviceDetector.h"

NS_DEFINE_CLASS(KTMoreAppsView, UIView, {
  // Every allocation, the decoder's included, yields the one panel.
  cls.alloc = []() -> id { return KTMoreAppsView::alloc(); };
  cls.initialize = &KTMoreAppsView::initialize;
  cls.addMethod<KTMoreAppsView>("hide", &KTMoreAppsView::hide);
  cls.addMethod<KTMoreAppsView>("show", &KTMoreAppsView::show);
  cls.addMethod<KTMoreAppsView>("launchBrowser", &KTMoreAppsView::launchBrowser);
})

namespace {

// Class-level state, one set per process.
Strong<KTMoreAppsView> sharedMoreAppsView;
bool initializeDone = false;
bool sharedInstanceDone = false;
int initWithFrameCalls = 0;

constexpr NSTimeInterval kSlideDuration = 0.8;
constexpr CGFloat kPadCollapseOffset = -180.0f;
constexpr CGFloat kPhoneCollapseOffset = -90.0f;
constexpr const char* kPromotionPath = "/apps_promo/index.php";

// Layout in the panel's own coordinates: the phone's, and every other idiom's.
constexpr CGRect kPhoneImageFrame{{-15, 0}, {139, 90}};
constexpr CGRect kOtherImageFrame{{-30, 0}, {278, 181}};
// The handle begins where the launch area ends, so the two do not overlap. Collapsed by 90 points,
// the phone's handle still spans 11 to 49 in the superview and can be tapped to open the panel; on
// a pad, 180 points leave it at 22 to 98.
constexpr CGRect kPhoneHandleFrame{{101, 0}, {38, 90}};
constexpr CGRect kOtherHandleFrame{{202, 0}, {76, 181}};
constexpr CGRect kPhoneLaunchFrame{{0, 0}, {101, 90}};
constexpr CGRect kOtherLaunchFrame{{0, 0}, {202, 181}};

// The initialiser answers a general view, hence the cast back. The button gets nothing but a
// frame, so the user sees only the picture.
Strong<UIButton> makeTapArea(const CGRect& frame) {
  return std::dynamic_pointer_cast<UIButton>(::alloc<UIButton>()->initWithFrame(frame));
}

}  // namespace

void KTMoreAppsView::initialize() {
  // The runtime's own initialisation comes first when this is the class's first message.
  descriptor().ensureInitialized();
  if (initializeDone) return;
  // Set before the panel is made, because hiddenAlloc() goes back through the class's
  // initialisation and a nested call must find the work already claimed.
  initializeDone = true;
  auto panel = hiddenAlloc();
  sharedMoreAppsView = std::dynamic_pointer_cast<KTMoreAppsView>(panel->init());
}

// Builds the object directly: the registered alloc would ask for the shared panel while
// initialize() is still making it.
Strong<KTMoreAppsView> KTMoreAppsView::hiddenAlloc() {
  descriptor().ensureInitialized();
  return std::make_shared<KTMoreAppsView>();
}

Strong<KTMoreAppsView> KTMoreAppsView::alloc() {
  descriptor().ensureInitialized();
  return sharedInstance();
}

Strong<KTMoreAppsView> KTMoreAppsView::sharedInstance() {
  descriptor().ensureInitialized();
  if (!sharedInstanceDone) {
    // Raised before alloc() is called; otherwise the two functions would call each other without
    // end.
    sharedInstanceDone = true;
    // The class's own alloc: the nested sharedInstance finds the flag set and answers the panel.
    auto panel = alloc();
    auto initialised = std::dynamic_pointer_cast<KTMoreAppsView>(panel ? panel->init() : nullptr);
    // What init answers becomes the shared panel; the former reference is released when the local
    // goes out of scope.
    sharedMoreAppsView.swap(initialised);
  }
  return sharedMoreAppsView;
}

int KTMoreAppsView::initWithFrameCallsForTesting() {
  return initWithFrameCalls;
}

Strong<UIView> KTMoreAppsView::initWithFrame(const CGRect& frame) {
  ++initWithFrameCalls;
  return UIView::initWithFrame(frame);
}

id KTMoreAppsView::initWithCoder(NSCoder& coder) {
  auto self = std::dynamic_pointer_cast<KTMoreAppsView>(UIView::initWithCoder(coder));
  // Contents are built only on a decoded panel; a null result, or an object of another class, ends
  // here as null.
  if (!self) return nullptr;
  self->buildViewContents();
  return self;
}

void KTMoreAppsView::buildViewContents() {
  auto path = NSBundle::mainBundle()->pathForResource("state_open", "png");
  auto image = ::alloc<UIImage>()->initWithContentsOfFile(path);
  _moreAppsImageView = ::alloc<UIImageView>()->initWithImage(image);
  _moreAppsImageView->setFrame(KTDeviceDetector::isPhone() ? kPhoneImageFrame : kOtherImageFrame);
  buildControls();
  makeBgInvisible();
  // Last, above the buttons; it takes no touches, so taps on it reach the buttons beneath.
  addSubview(_moreAppsImageView);
  // Collapses on a later pass, once decoding has put the panel and its constraints in place.
  NSTimer::scheduledTimerWithTimeInterval(0.0, shared_from_this(), "hide", nullptr, false);
}

void KTMoreAppsView::buildControls() {
  bool phone = KTDeviceDetector::isPhone();
  CGRect handle = phone ? kPhoneHandleFrame : kOtherHandleFrame;
  // Both handle buttons cover the same rectangle. hide() and show() swap which of them is hidden,
  // so one handle serves for both collapsing and opening.
  _btnHide = makeTapArea(handle);
  _btnShow = makeTapArea(handle);
  _btnLaunchBrowser = makeTapArea(phone ? kPhoneLaunchFrame : kOtherLaunchFrame);
  auto self = shared_from_this();
  _btnHide->addTarget(self, "hide", UIControlEventTouchUpInside);
  _btnShow->addTarget(self, "show", UIControlEventTouchUpInside);
  _btnLaunchBrowser->addTarget(self, "launchBrowser", UIControlEventTouchUpInside);
  // The button's own visibility, not the panel's collapsed flag.
  _btnShow->setHidden(true);
  addSubview(_btnHide);
  addSubview(_btnShow);
  addSubview(_btnLaunchBrowser);
}

void KTMoreAppsView::makeBgInvisible() {
  setBackgroundColor(UIColor::clearColor());
}

void KTMoreAppsView::hide() {
  setHidden(true);
  slideTo(KTDeviceDetector::isPad() ? kPadCollapseOffset : kPhoneCollapseOffset);
  // The panel has no buttons until it is decoded, so a call before that still sets the flag and
  // moves the frame.
  if (_btnShow) _btnShow->setHidden(false);
  if (_btnHide) _btnHide->setHidden(true);
  showPicture("state_closed");
  updateConstraints();
}

void KTMoreAppsView::show() {
  setHidden(false);
  slideTo(0);
  if (_btnShow) _btnShow->setHidden(true);
  if (_btnHide) _btnHide->setHidden(false);
  showPicture("state_open");
}

void KTMoreAppsView::launchBrowser() {
  std::string host = KTPromotionHost::value();
  if (host.empty()) return;
  // The host has passed the host name check, so it holds no slash, colon or at sign and cannot
  // alter the path appended here.
  auto url = NSURL::URLWithString("http://" + host + kPromotionPath);
  if (auto application = UIApplication::sharedApplication()) application->openURL(url);
}

// The constraint and the frame receive the same offset, so a layout pass that follows the
// constraint agrees with where the slide ended. Only the frame is set between begin and commit,
// which makes the change of x the animated part; y, width and height are carried over from the
// frame read at the start.
void KTMoreAppsView::slideTo(CGFloat offset) {
  CGRect current = frame();
  setLeadingConstant(offset);
  UIViewAnimation::beginAnimations(nullptr, nullptr);
  UIViewAnimation::setAnimationDuration(kSlideDuration);
  setFrame(CGRectMake(offset, current.y(), current.width(), current.height()));
  UIViewAnimation::commitAnimations();
}

void KTMoreAppsView::setLeadingConstant(CGFloat constant) {
  auto container = superview();
  if (!container) return;
  // Answering true moves on to the next constraint and false ends the search. The panel must be
  // the first item and the superview the second: a constraint written the other way round is
  // passed over, since its constant would have the opposite sign.
  container->enumerateConstraints().forEach([&](const Strong<NSLayoutConstraint>& constraint) {
    if (constraint->firstAttribute() != NSLayoutAttributeLeading) return true;
    if (constraint->secondAttribute() != NSLayoutAttributeLeading) return true;
    if (constraint->firstItem().get() != this) return true;
    if (constraint->secondItem() != superview()) return true;
    constraint->setConstant(constant);
    return false;
  });
}

void KTMoreAppsView::showPicture(const char* name) {
  auto path = NSBundle::mainBundle()->pathForResource(name, "png");
  auto image = ::alloc<UIImage>()->initWithContentsOfFile(path);
  if (_moreAppsImageView) _moreAppsImageView->setImage(image);
}

void KTMoreAppsView::setMoreAppsImageView(const Strong<UIImageView>& imageView) {
  // shared_ptr assignment takes the new value before it releases the old, so storing the
  // value already held keeps it.
  _moreAppsImageView = imageView;
}

// Changes only the reference that hide() and show() work on: the new button is not added to the
// panel or given a target here, and the old one is not removed.
void KTMoreAppsView::setBtnShow(const Strong<UIButton>& button) {
  _btnShow = button;
}

void KTMoreAppsView::setBtnLaunchBrowser(const Strong<UIButton>& button) {
  _btnLaunchBrowser = button;
}

void KTMoreAppsView::setBtnHide(const Strong<UIButton>& button) {
  _btnHide = button;
}
