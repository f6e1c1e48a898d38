/*
 * Drives the screen from timers alone: loading the view starts the recording ticks, a full bar
 * swaps that timer for the analysing one, and a second full bar stops it and pops the screen. Both
 * phases share one counter and one timer field. Progress lives in the counter, not in the bar's
 * frame, and each tick works out the width anew from the container's current width.
 */
#include "screens/KTRecordingViewController.h"

#include <cstdlib>

#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"

NS_DEFINE_CLASS(KTRecordingViewController, UIViewController, {
  cls.addOutlet("progressLabel", &KTRecordingViewController::setProgressLabel);
  cls.addOutlet("progressForegroundView", &KTRecordingViewController::setProgressForegroundView);
  cls.addMethod<KTRecordingViewController>("tickRecordingProgressBar",
                                           &KTRecordingViewController::tickRecordingProgressBar);
  cls.addMethod<KTRecordingViewController>("tickAnalyzingProgressBar",
                                           &KTRecordingViewController::tickAnalyzingProgressBar);
})

namespace {
constexpr NSTimeInterval kRecordingInterval = 0.015;
constexpr NSTimeInterval kAnalyzingInterval = 0.15;
// 265 steps of 0.015 s make recording last about 4 s. Analysing steps run from 0 to 24 and average
// 12, so that phase takes roughly 23 ticks, or about 3.4 s.
constexpr float kSteps = 265.0f;
constexpr long kLargestAnalysingStep = 24;
}  // namespace

id KTRecordingViewController::initWithNibName(const std::string& nibName,
                                              const Strong<NSBundle>& bundle) {
  return UIViewController::initWithNibName(nibName, bundle);
}

void KTRecordingViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  progressBarWidth = 0;
  progressTimer = NSTimer::scheduledTimerWithTimeInterval(
      kRecordingInterval, shared_from_this(), "tickRecordingProgressBar", nullptr, true);
}

void KTRecordingViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
}

void KTRecordingViewController::setProgressLabel(const Strong<UILabel>& label) {
  _progressLabel = label;
  auto stored = _progressLabel.lock();
  if (!stored) return;
  stored->setFont(UIFont::fontWithName("HelveticaRoundedLTStd-Black", stored->font()->pointSize()));
}

// In a container 320 wide, a count of 100 gives 32000 / 265, about 120.8, and a count of 265 gives
// exactly 320, which ends the recording phase.
float KTRecordingViewController::widthForCount(int32_t count, float containerWidth) {
  // Multiply first, then divide, all in single precision.
  return (static_cast<float>(count) * containerWidth) / kSteps;
}

CGRect KTRecordingViewController::barFrame() const {
  auto bar = progressForegroundView();
  return bar ? bar->frame() : CGRectZero;
}

float KTRecordingViewController::containerWidth() const {
  auto bar = progressForegroundView();
  auto container = bar ? bar->superview() : nullptr;
  return container ? container->frame().width() : 0.0f;
}

void KTRecordingViewController::setBarWidth(const CGRect& frame, float width) {
  if (auto bar = progressForegroundView()) {
    bar->setFrame(CGRectMake(frame.x(), frame.y(), width, frame.height()));
  }
}

void KTRecordingViewController::tickRecordingProgressBar() {
  progressBarWidth = progressBarWidth + 1;
  CGRect frame = barFrame();
  float width = widthForCount(progressBarWidth, containerWidth());
  setBarWidth(frame, width);
  // Without a bar or container both widths are 0, so the test holds and the phase ends on its
  // first tick.
  if (width >= containerWidth()) startAnalysing();
}

void KTRecordingViewController::startAnalysing() {
  // Stopped before the field is overwritten; otherwise the repeating timer would go on ticking
  // with no reference here to stop it.
  if (progressTimer) progressTimer->invalidate();
  if (auto label = progressLabel()) label->setText("Analyzing");
  progressBarWidth = 0;
  progressTimer = NSTimer::scheduledTimerWithTimeInterval(
      kAnalyzingInterval, shared_from_this(), "tickAnalyzingProgressBar", nullptr, true);
}

void KTRecordingViewController::tickAnalyzingProgressBar() {
  // The draw comes first: one number of the process-wide sequence per tick.
  auto step = static_cast<int32_t>(random() % (kLargestAnalysingStep + 1));
  progressBarWidth = progressBarWidth + step;
  CGRect frame = barFrame();
  float width = widthForCount(progressBarWidth, containerWidth());
  // A random step can overshoot: 260 plus 24 is 284, wider than the container. The clamp keeps the
  // bar inside it and still satisfies the test for full below.
  if (width > containerWidth()) width = containerWidth();
  setBarWidth(frame, width);
  if (width >= containerWidth()) finish();
}

void KTRecordingViewController::finish() {
  // The timer repeats and holds this screen, so it must stop before the pop; a further tick would
  // call finish() again.
  if (progressTimer) progressTimer->invalidate();
  // A screen that is in no navigation stack any more has nowhere to go.
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(false);
}
