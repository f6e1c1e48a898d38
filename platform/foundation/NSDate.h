// A point in time, in seconds since 2001-01-01 00:00:00 UTC (the property-list epoch).
#pragma once

#include "platform/foundation/NSObject.h"

class NSDate : public NSObject {
  NS_DECLARE_CLASS(NSDate)

 public:
  NSDate() = default;
  explicit NSDate(double sinceReferenceDate) : sinceReferenceDate_(sinceReferenceDate) {}
  double timeIntervalSinceReferenceDate() const { return sinceReferenceDate_; }

 private:
  double sinceReferenceDate_ = 0;
};
