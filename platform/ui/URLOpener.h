// Opens web pages in the system browser by starting xdg-open with the URL as its one argument
// (no shell, not waited for). The opener is started at most once in two seconds: requests in
// between are ignored, so a burst of taps opens one page, and an opener that keeps running (a
// browser's first start) holds up nothing after that. Owned by the application; main thread.
#pragma once

#include <functional>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSURL.h"

class URLOpener {
 public:
  using Now = std::function<NSTimeInterval()>;
  static constexpr NSTimeInterval kMinimumInterval = 2;
  static constexpr const char* kOpener = "xdg-open";

  // On the main run loop's clock unless told otherwise.
  URLOpener();
  explicit URLOpener(Now now);

  // Answers whether the opener was started. Only "http" and "https" URLs with a host are
  // opened; an opener that cannot be started says so on stderr.
  bool open(const Strong<NSURL>& url);

 private:
  static bool isWebURL(const Strong<NSURL>& url);

  Now now_;
  std::optional<NSTimeInterval> lastAttempt_;
};
