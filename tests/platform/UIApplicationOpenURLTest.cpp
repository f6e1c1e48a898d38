/*
 * Checks the way from openURL down to the child process that shows a page. The first part sends
 * URLs of several schemes through the application and reads from a fake browser what was started,
 * and with which arguments. The second drives the opener on a manual clock to check its two-second
 * limit and its message when the program is missing. The last part uses the process launcher
 * directly and counts threads, descriptors and children to check that it cleans up after itself.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/foundation/NSURL.h"
#include "platform/foundation/ProcessLauncher.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/URLOpener.h"
#include "tests/harness/FakeBrowser.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

constexpr const char* kPage = "http://promo.example/apps_promo/index.php";

struct OpenCase {
  // Becomes the end of the test's name through the generator passed to the suite, so it may hold
  // only letters, digits and underscores.
  const char* name;
  const char* url;
  bool opens;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const OpenCase& c, std::ostream* out) {
  *out << c.name;
}

class OpenURL : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenURL, StartsTheOpenerOnlyForWebURLsWithTheURLAsItsOneArgument) {
  FakeBrowser browser;
  auto application = std::make_shared<UIApplication>();
  auto url = NSURL::URLWithString(GetParam().url);
  ASSERT_TRUE(url);

  EXPECT_EQ(application->openURL(url), GetParam().opens);

  auto runs = browser.runs();
  if (GetParam().opens) {
    ASSERT_EQ(runs.size(), 1u);
    // The URL must arrive whole, as one unchanged argument. The case with & and $(true) would be
    // split or expanded if a shell read it, and the one in capitals keeps its capitals.
    EXPECT_EQ(runs[0], std::vector<std::string>{GetParam().url});
  } else {
    EXPECT_TRUE(runs.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, OpenURL,
    testing::Values(OpenCase{"Http", "http://promo.example/apps_promo/index.php", true},
                    OpenCase{"HttpsWithShellCharacters", "https://promo.example/a?b=c&d=$(true)",
                             true},
                    OpenCase{"SchemeInCapitals", "HTTP://promo.example/", true},
                    OpenCase{"Ftp", "ftp://promo.example/", false},
                    OpenCase{"File", "file:///etc/passwd", false},
                    OpenCase{"Mailto", "mailto:a@promo.example", false},
                    OpenCase{"Javascript", "javascript:alert(1)", false},
                    OpenCase{"HttpWithoutHost", "http:relative", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenURLWithoutURL, OpensNothing) {
  FakeBrowser browser;
  auto application = std::make_shared<UIApplication>();
  EXPECT_FALSE(application->openURL(nullptr));
  EXPECT_TRUE(browser.runs().empty());
}

// ---- the opener's rate ----

class URLOpenerRate : public testing::Test {
 protected:
  // Declared before the opener, whose time function reads it.
  ManualClock clock_{100};
  URLOpener opener_{[this] { return clock_.now(); }};
  Strong<NSURL> page_ = NSURL::URLWithString(kPage);
};

TEST_F(URLOpenerRate, StartsTheOpenerAtMostOnceInTwoSecondsAndIgnoresTheRequestsBetween) {
  FakeBrowser browser;
  EXPECT_TRUE(opener_.open(page_));
  // The last of these requests comes at 100 + 99 * 0.0199 = 101.9701, still inside the two
  // seconds. Refused requests must not push the limit back, or the one at 102 would fail.
  for (int i = 0; i < 99; ++i) {
    clock_.advance(0.0199);
    EXPECT_FALSE(opener_.open(page_)) << "request " << i + 2 << " at " << clock_.now();
  }
  clock_.set(101.999);
  EXPECT_FALSE(opener_.open(page_));
  // Exactly two seconds after the first start is enough. That start opens a new interval, so the
  // request right after it is refused.
  clock_.set(102);
  EXPECT_TRUE(opener_.open(page_));
  EXPECT_FALSE(opener_.open(page_));

  EXPECT_EQ(browser.runs(), (std::vector<std::vector<std::string>>{{kPage}, {kPage}}));
}

TEST_F(URLOpenerRate, AnOpenerThatKeepsRunningHoldsUpNothingAfterTwoSeconds) {
  FakeBrowser browser;
  browser.hold();
  ASSERT_TRUE(opener_.open(page_));
  clock_.advance(2);
  ASSERT_EQ(ProcessLauncher::shared().runningCount(), 1u);  // still running: it is held
  // The limit counts time since the last start and does not wait for the earlier process to end.
  EXPECT_TRUE(opener_.open(page_));
  EXPECT_EQ(browser.runs().size(), 2u);
}

TEST_F(URLOpenerRate, AMissingOpenerSaysSoOncePerBurstAndOpensNothing) {
  TemporaryFolder emptyPath;
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  std::string savedPath = std::getenv("PATH");
  // PATH now names only an empty folder, so the opener program cannot be found.
  setenv("PATH", emptyPath.path().c_str(), 1);
  testing::internal::CaptureStderr();
  bool opened = opener_.open(page_);
  clock_.advance(1);
  // One second later, within the same burst: this attempt must add nothing to the captured text.
  opener_.open(page_);
  std::string message = testing::internal::GetCapturedStderr();
  // Restored before the checks, so that later tests can find their programs whatever the outcome
  // here.
  setenv("PATH", savedPath.c_str(), 1);

  EXPECT_FALSE(opened);
  EXPECT_EQ(message, "warning: cannot open the page: xdg-open is not installed (not on PATH)\n");
  EXPECT_EQ(ProcessLauncher::shared().runningCount(), 0u);
}

// ---- starting and reaping ----

// Threads of this process, from /proc.
int threadCount() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The label is 8 characters long; stoi skips the blanks before the number.
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  }
  return -1;
}

int openDescriptorCount() {
  // Listing the folder opens a descriptor that is counted as well. It adds the same one to both
  // counts, so comparing them still works.
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator()));
}

TEST(ProcessLauncher, ReapsEveryChildWithOneThreadForAllThatEndsWithTheLastChild) {
  auto& launcher = ProcessLauncher::shared();
  TemporaryFolder folder;
  std::string gate = folder.write("gate", "");
  // Both baselines are taken before the first launch, so any thread or descriptor left over at the
  // end shows as a difference.
  int threadsBefore = threadCount();
  int descriptorsBefore = openDescriptorCount();

  // Each child runs until the gate goes.
  std::string script = "while [ -e '" + gate + "' ]; do sleep 0.02; done";
  // launch answers 0 when the program started and an errno value when it did not.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(launcher.launch("sh", {"-c", script}), 0);
  EXPECT_EQ(launcher.runningCount(), 20u);
  // Twenty children may cost one extra thread at most, not one each.
  EXPECT_LE(threadCount(), threadsBefore + 1);

  // Ends every child's loop at its next check, about 0.02 seconds later.
  std::filesystem::remove(gate);
  ASSERT_TRUE(launcher.waitForChildren(std::chrono::seconds(10)));
  EXPECT_EQ(launcher.runningCount(), 0u);
  EXPECT_EQ(threadCount(), threadsBefore);
  EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
  // Nothing is left to wait for: no child of this process stays a zombie.
  errno = 0;
  // A running child would make this return 0 and an unreaped one its pid. Only -1 with ECHILD
  // means that no child is left; errno is cleared first so an old value cannot pass for it.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ProcessLauncher, ReapsChildrenStartedOneAfterAnother) {
  auto& launcher = ProcessLauncher::shared();
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(launcher.launch("true", {}), 0);
    // Waiting in every round empties the launcher before the next start, so reaping has to begin
    // anew each time.
    ASSERT_TRUE(launcher.waitForChildren(std::chrono::seconds(10)));
  }
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ProcessLauncher, AnswersWhyForAProgramThatIsNotOnThePath) {
  // The failure comes back from launch itself, and no child is left counted as running.
  EXPECT_EQ(ProcessLauncher::shared().launch("kt-no-such-program-anywhere", {}), ENOENT);
  EXPECT_EQ(ProcessLauncher::shared().runningCount(), 0u);
}

}  // namespace
