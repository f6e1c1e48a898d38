/*
 * The URL is checked before the clock, so a refused one neither starts the launcher nor uses up
 * the interval between two attempts.
 */
#include "platform/ui/URLOpener.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ProcessLauncher.h"

URLOpener::URLOpener() : URLOpener([] { return NSRunLoop::mainRunLoop().now(); }) {}

URLOpener::URLOpener(Now now) : now_(std::move(now)) {}

bool URLOpener::isWebURL(const Strong<NSURL>& url) {
  if (!url || url->host().empty()) return false;
  return url->scheme() == "http" || url->scheme() == "https";
}

bool URLOpener::open(const Strong<NSURL>& url) {
  if (!isWebURL(url)) return false;
  NSTimeInterval now = now_();
  // The first request has no earlier attempt and passes. After an attempt at 10.0, a request at
  // 11.9 is refused and one at 12.0 goes through; refusals do not lengthen the wait.
  if (lastAttempt_ && now - *lastAttempt_ < kMinimumInterval) return false;
  // A failed start counts too, so a missing opener is reported once per burst of taps.
  lastAttempt_ = now;
  int error = ProcessLauncher::shared().launch(kOpener, {url->absoluteString()});
  if (error == ENOENT) {
    std::fprintf(stderr, "warning: cannot open the page: %s is not installed (not on PATH)\n",
                 kOpener);
  } else if (error != 0) {
    std::fprintf(stderr, "warning: cannot open the page: %s: %s\n", kOpener, std::strerror(error));
  }
  return error == 0;
}
