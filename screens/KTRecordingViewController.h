// The listening screen: a label and a progress bar that run two timed phases by themselves.
// Recording grows the bar by 1/265 of its container every 0.015 s; then the label reads
// "Analyzing" and the bar refills in random steps every 0.15 s; when it is full the screen
// pops itself without animation. Made by the interface description for each run of the segue;
// owns its current timer (which in turn holds the screen until it is invalidated); the outlets
// are weak. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/NSTimer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"

class KTRecordingViewController : public UIViewController {
  NS_DECLARE_CLASS(KTRecordingViewController)

 public:
  id initWithNibName(const std::string& nibName, const Strong<NSBundle>& bundle) override;
  // Zeroes the count and starts the recording timer.
  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;

  Strong<UILabel> progressLabel() const { return _progressLabel.lock(); }
  // Stores the outlet, then gives the label the rounded black face at its own point size.
  void setProgressLabel(const Strong<UILabel>& label);
  Strong<UIView> progressForegroundView() const { return _progressForegroundView.lock(); }
  void setProgressForegroundView(const Strong<UIView>& view) { _progressForegroundView = view; }

  // The two timers' messages.
  void tickRecordingProgressBar();
  void tickAnalyzingProgressBar();

  // Read access for tests and benchmarks; nothing in the app calls these.
  int32_t progressBarWidthForTesting() const { return progressBarWidth; }
  Strong<NSTimer> progressTimerForTesting() const { return progressTimer; }

 private:
  // The bar's width for a count of 265ths of the container's width.
  static float widthForCount(int32_t count, float containerWidth);
  // Each of these fetches the bar afresh; an absent bar reads as zeros and takes no frame.
  CGRect barFrame() const;
  float containerWidth() const;
  void setBarWidth(const CGRect& frame, float width);
  void startAnalysing();
  void finish();

  Strong<NSTimer> progressTimer;  // owned: the current phase's timer, kept after invalidation
  int32_t progressBarWidth = 0;   // the current phase's count of steps, not points
  Weak<UILabel> _progressLabel;
  Weak<UIView> _progressForegroundView;
};
