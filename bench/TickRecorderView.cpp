/*
 * Swaps itself in for the screen's bar, so that later frame changes meant for the bar arrive in
 * setFrame, which logs them and may end the run loop.
 */
#include "bench/TickRecorderView.h"

#include "platform/foundation/NSRunLoop.h"
#include "screens/KTRecordingViewController.h"

NS_DEFINE_CLASS(TickRecorderView, UIView, {})

Strong<TickRecorderView> TickRecorderView::replaceBarOf(KTRecordingViewController& screen) {
  auto bar = screen.progressForegroundView();
  auto container = bar ? bar->superview() : nullptr;
  if (!container) return nullptr;
  auto recorder = alloc<TickRecorderView>();
  recorder->initWithFrame(bar->frame());
  recorder->setBackgroundColor(bar->backgroundColor());
  bar->removeFromSuperview();
  container->addSubview(recorder);
  screen.setProgressForegroundView(recorder);
  // Set last, so that no frame set during the swap counts as a tick.
  recorder->recording_ = true;
  return recorder;
}

void TickRecorderView::setFrame(const CGRect& frame) {
  UIView::setFrame(frame);
  if (!recording_) return;
  ticks_.push_back({NSRunLoop::mainRunLoop().now(), frame.width()});
  // The tick just logged is already in ticks_ when stopWhen looks.
  if (stopWhen && stopWhen(*this)) NSRunLoop::mainRunLoop().stop();
}
