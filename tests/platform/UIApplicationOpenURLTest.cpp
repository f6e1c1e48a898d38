#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <ostream>

#include "platform/foundation/NSURL.h"
#include "platform/foundation/ProcessLauncher.h"
#include "platform/ui/UIApplication.h"
#include "tests/harness/FakeBrowser.h"

namespace {

struct OpenCase {
  const char* name;
  const char* url;
  bool opens;
};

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

TEST(ProcessLauncher, ReapsEveryChildWithoutBeingWaitedFor) {
  auto& launcher = ProcessLauncher::shared();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(launcher.launch("true", {}));
  ASSERT_TRUE(launcher.waitForChildren(std::chrono::seconds(10)));
  EXPECT_EQ(launcher.runningCount(), 0u);
  // Nothing is left to wait for: no child of this process stays a zombie.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ProcessLauncher, AnswersNoForAProgramThatIsNotOnThePath) {
  EXPECT_FALSE(ProcessLauncher::shared().launch("kt-no-such-program-anywhere", {}));
  EXPECT_EQ(ProcessLauncher::shared().runningCount(), 0u);
}

}  // namespace
