// Stands in for the listening screen's progress bar: notes when each tick sets its frame and
// how wide, and stops the run loop once `stopWhen` says so. Owned by the bar's container.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/UIView.h"

class KTRecordingViewController;

class TickRecorderView : public UIView {
  NS_DECLARE_CLASS(TickRecorderView)

 public:
  struct Tick {
    double at;      // run-loop time
    CGFloat width;  // points
  };

  // Puts a recorder in the place of the screen's bar (same frame and colour) and answers it;
  // null when the screen has no bar.
  static Strong<TickRecorderView> replaceBarOf(KTRecordingViewController& screen);

  void setFrame(const CGRect& frame) override;

  const std::vector<Tick>& ticks() const { return ticks_; }
  // Asked after every tick; true stops the run loop at the end of that pass.
  std::function<bool(const TickRecorderView&)> stopWhen;

 private:
  bool recording_ = false;
  std::vector<Tick> ticks_;
};
