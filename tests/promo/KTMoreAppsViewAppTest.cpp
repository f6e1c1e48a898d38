// The promotion panel in the launched app: its contents by idiom, the collapse right after
// launch, taps on its handle and launch area, the promotion page, and how it looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "platform/foundation/NSBundle.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIStoryboard.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"
#include "tests/harness/FakeBrowser.h"
#include "tests/harness/TempBundle.h"

namespace {

constexpr const char* kPromotionPage = "http://promo.pettranslator.example/apps_promo/index.php";

Strong<KTMoreAppsView> panelOf(AppHarness& app) {
  auto main = app.top<KTViewController>();
  return main ? std::dynamic_pointer_cast<KTMoreAppsView>(main->moreAppsView()) : nullptr;
}

// The panel's leading constraint in its superview's list.
Strong<NSLayoutConstraint> leadingConstraintOf(const Strong<KTMoreAppsView>& panel) {
  for (const auto& constraint : panel->superview()->constraints()) {
    if (constraint->firstItem() == panel &&
        constraint->firstAttribute() == NSLayoutAttributeLeading) {
      return constraint;
    }
  }
  return nullptr;
}

// Whether the view shows exactly the pixels of the bundle's picture of that name.
bool showsPicture(const Strong<UIImageView>& view, const std::string& name) {
  auto expected =
      UIImage::imageWithContentsOfFile(std::string(KT_BUNDLE_DIR) + "/" + name + ".png");
  auto shown = view ? view->image() : nullptr;
  return expected && shown && shown->data()->rgba == expected->data()->rgba;
}

std::vector<Strong<UIView>> lastSubviews(const Strong<UIView>& view, std::size_t count) {
  const auto& all = view->subviews();
  if (all.size() < count) return {};
  return {all.end() - static_cast<std::ptrdiff_t>(count), all.end()};
}

void expectOpen(const Strong<KTMoreAppsView>& panel) {
  EXPECT_FALSE(panel->hidden());
  EXPECT_FALSE(panel->btnHide()->isHidden());
  EXPECT_TRUE(panel->btnShow()->isHidden());
  EXPECT_FALSE(panel->btnLaunchBrowser()->isHidden());
  EXPECT_TRUE(showsPicture(panel->moreAppsImageView(), "state_open"));
  EXPECT_EQ(panel->frame().x(), 0);
}

void expectCollapsed(const Strong<KTMoreAppsView>& panel, CGFloat offset) {
  EXPECT_TRUE(panel->hidden());
  EXPECT_FALSE(panel->isHidden());
  EXPECT_TRUE(panel->btnHide()->isHidden());
  EXPECT_FALSE(panel->btnShow()->isHidden());
  EXPECT_FALSE(panel->btnLaunchBrowser()->isHidden());
  EXPECT_TRUE(showsPicture(panel->moreAppsImageView(), "state_closed"));
  EXPECT_EQ(panel->frame().x(), offset);
}

// ---- contents and collapse by idiom ----

struct IdiomLayout {
  const char* name;
  int idiom;
  CGRect panel;  // from the interface description of that idiom
  CGRect image, handle, launch;
  CGFloat collapse;
};

void PrintTo(const IdiomLayout& c, std::ostream* out) {
  *out << c.name;
}

constexpr CGRect kPhonePanel{{0, 96}, {139, 90}};
constexpr CGRect kPadPanel{{0, 200}, {278, 181}};
constexpr CGRect kSmallImage{{-15, 0}, {139, 90}}, kLargeImage{{-30, 0}, {278, 181}};
constexpr CGRect kSmallHandle{{101, 0}, {38, 90}}, kLargeHandle{{202, 0}, {76, 181}};
constexpr CGRect kSmallLaunch{{0, 0}, {101, 90}}, kLargeLaunch{{0, 0}, {202, 181}};

class KTMoreAppsViewIdiom : public testing::TestWithParam<IdiomLayout> {};

TEST_P(KTMoreAppsViewIdiom, StartsOpenWithItsContentsAndIsCollapsedAfterOnePass) {
  const IdiomLayout& layout = GetParam();
  AppHarness::Options options;
  options.idiom = layout.idiom;
  AppHarness app(options);
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel, KTMoreAppsView::sharedInstance());
  ASSERT_TRUE(panel->moreAppsImageView() && panel->btnHide() && panel->btnShow() &&
              panel->btnLaunchBrowser());

  EXPECT_EQ(panel->frame(), layout.panel);
  EXPECT_EQ(panel->moreAppsImageView()->frame(), layout.image);
  EXPECT_EQ(panel->btnHide()->frame(), layout.handle);
  EXPECT_EQ(panel->btnShow()->frame(), layout.handle);
  EXPECT_EQ(panel->btnLaunchBrowser()->frame(), layout.launch);
  EXPECT_EQ(lastSubviews(panel, 4),
            (std::vector<Strong<UIView>>{panel->btnHide(), panel->btnShow(),
                                         panel->btnLaunchBrowser(), panel->moreAppsImageView()}));
  ASSERT_TRUE(panel->backgroundColor());
  EXPECT_EQ(panel->backgroundColor()->alpha(), 0);
  auto constraint = leadingConstraintOf(panel);
  ASSERT_TRUE(constraint);
  EXPECT_EQ(constraint->constant(), 0);
  expectOpen(panel);  // decoding is done, the collapse is still to come

  app.runOnce();
  expectCollapsed(panel, layout.collapse);
  EXPECT_EQ(constraint->constant(), layout.collapse);
  EXPECT_EQ(panel->frame().y(), layout.panel.y());
  EXPECT_EQ(panel->frame().size, layout.panel.size);
  EXPECT_EQ(panel->presentationFrame().x(), 0);  // the slide has only begun

  app.runFor(0.4);
  EXPECT_NEAR(panel->presentationFrame().x(), layout.collapse / 2, 0.01f);
  app.runFor(0.4);
  EXPECT_EQ(panel->presentationFrame(), panel->frame());
  EXPECT_EQ(panel->frame().x(), layout.collapse);  // the layout passes kept it there
}

// A third idiom, or an unknown one, gets the large screen and contents but the phone's collapse.
INSTANTIATE_TEST_SUITE_P(
    Idioms, KTMoreAppsViewIdiom,
    testing::Values(
        IdiomLayout{"Phone", 0, kPhonePanel, kSmallImage, kSmallHandle, kSmallLaunch, -90},
        IdiomLayout{"Pad", 1, kPadPanel, kLargeImage, kLargeHandle, kLargeLaunch, -180},
        IdiomLayout{"Idiom2", 2, kPadPanel, kLargeImage, kLargeHandle, kLargeLaunch, -90},
        IdiomLayout{"IdiomMinus1", -1, kPadPanel, kLargeImage, kLargeHandle, kLargeLaunch, -90}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- taps ----

TEST(KTMoreAppsViewTaps, TheHandleOpensAndShutsAndTheLaunchAreaOpensThePageInEitherState) {
  FakeBrowser browser;
  AppHarness app;
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  app.runFor(1);
  expectCollapsed(panel, -90);

  // Collapsed, the handle shows at x 11 to 49; the picture lies over part of it.
  app.tap(CGPoint{30, 145});
  expectOpen(panel);
  app.runFor(1);
  EXPECT_EQ(panel->presentationFrame().x(), 0);

  app.tap(CGPoint{115, 145});  // on the picture of the handle
  expectCollapsed(panel, -90);
  app.runFor(1);

  app.tap(CGPoint{5, 145});  // the last strip of the launch area
  EXPECT_EQ(browser.runs(), (std::vector<std::vector<std::string>>{{kPromotionPage}}));
  expectCollapsed(panel, -90);

  app.tap(CGPoint{45, 145});
  app.runFor(2);              // past the opener's two seconds
  app.tap(CGPoint{50, 130});  // on the picture of the card
  expectOpen(panel);
  EXPECT_EQ(browser.runs(),
            (std::vector<std::vector<std::string>>{{kPromotionPage}, {kPromotionPage}}));
}

TEST(KTMoreAppsViewTaps, ASecondDecodingRebuildsTheSameSharedPanelAndKeepsTheOldContents) {
  AppHarness app;
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  auto firstImageView = panel->moreAppsImageView();
  auto firstHide = panel->btnHide();
  app.runOnce();

  auto storyboard = UIStoryboard::storyboardWithName("Main", NSBundle::mainBundle());
  auto screen = storyboard->instantiateViewControllerWithIdentifier("main");
  ASSERT_TRUE(screen);
  auto view = screen->view();
  EXPECT_EQ(panel->superview(), view);
  // Each decoding adds the interface description's handle picture, then the four contents.
  EXPECT_EQ(panel->subviews().size(), 10u);
  EXPECT_NE(panel->moreAppsImageView(), firstImageView);
  EXPECT_NE(panel->btnHide(), firstHide);
  EXPECT_EQ(panel->subviews()[1], firstHide);
  EXPECT_EQ(panel->subviews()[4], firstImageView);
  EXPECT_TRUE(showsPicture(panel->moreAppsImageView(), "state_open"));

  app.runOnce();  // the second decoding's collapse
  EXPECT_TRUE(panel->btnHide()->isHidden());
  EXPECT_FALSE(panel->btnShow()->isHidden());
  EXPECT_TRUE(showsPicture(panel->moreAppsImageView(), "state_closed"));
}

TEST(KTMoreAppsViewTaps, TapsDuringASlideDoNothingAndTheFirstTapAfterItActs) {
  FakeBrowser browser;
  AppHarness app;
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  app.runOnce();               // the collapse begins its slide
  app.tap(CGPoint{120, 145});  // where the open panel's handle is still drawn
  EXPECT_TRUE(panel->hidden());
  app.runFor(1);

  app.tap(CGPoint{30, 145});  // the collapsed handle: opens
  expectOpen(panel);
  // Quick taps where the handle goes on being drawn, and where the launch area arrives.
  for (int i = 0; i < 20; ++i) {
    app.runFor(0.035);
    app.tap(CGPoint{i % 2 ? 30.0f : 60.0f, 145});
  }
  expectOpen(panel);
  EXPECT_TRUE(browser.runsSoFar().empty());

  app.runFor(0.2);  // the slide is over
  app.tap(CGPoint{30, 145});
  EXPECT_EQ(browser.runs(), (std::vector<std::vector<std::string>>{{kPromotionPage}}));
}

TEST(KTMoreAppsViewTaps, AHundredQuickTapsOnTheLaunchAreaOpenOnePage) {
  FakeBrowser browser;
  AppHarness app;
  app.runFor(1);
  for (int i = 0; i < 100; ++i) {
    app.tap(CGPoint{5, 145});
    app.runFor(0.019);
  }
  EXPECT_EQ(browser.runs(), (std::vector<std::vector<std::string>>{{kPromotionPage}}));
}

// ---- missing pictures ----

TEST(KTMoreAppsViewPictures, WithoutTheClosedPictureTheCollapseLeavesThePictureEmpty) {
  TempBundle bundle({"state_closed.png"});
  AppHarness::Options options;
  options.bundlePath = bundle.path();
  AppHarness app(options);
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  app.runFor(1);
  EXPECT_TRUE(panel->hidden());
  EXPECT_FALSE(panel->moreAppsImageView()->image());
  EXPECT_FALSE(panel->btnShow()->isHidden());
  EXPECT_TRUE(panel->btnHide()->isHidden());
  EXPECT_EQ(panel->frame().x(), -90);

  app.tap(CGPoint{30, 145});
  expectOpen(panel);
}

TEST(KTMoreAppsViewPictures, WithoutTheOpenPictureThePanelIsBuiltAndCollapsesAsUsual) {
  TempBundle bundle({"state_open.png"});
  AppHarness::Options options;
  options.bundlePath = bundle.path();
  AppHarness app(options);
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->moreAppsImageView());
  EXPECT_FALSE(panel->moreAppsImageView()->image());
  EXPECT_EQ(panel->moreAppsImageView()->frame(), kSmallImage);
  EXPECT_EQ(panel->moreAppsImageView()->superview(), panel);

  app.runFor(1);
  expectCollapsed(panel, -90);
  app.tap(CGPoint{30, 145});
  EXPECT_FALSE(panel->hidden());
  EXPECT_FALSE(panel->moreAppsImageView()->image());
}

TEST(KTMoreAppsViewPictures, EveryCollapseAndOpenReadsItsPictureFileAnew) {
  TempBundle bundle;
  AppHarness::Options options;
  options.bundlePath = bundle.path();
  AppHarness app(options);
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  app.runFor(1);
  ASSERT_TRUE(showsPicture(panel->moreAppsImageView(), "state_closed"));

  // Swap the two pictures: the next collapse and open show what the files hold now.
  std::filesystem::path folder = bundle.path();
  for (std::string density : {"", "@2x"}) {
    std::filesystem::rename(folder / ("state_open" + density + ".png"), folder / "swap.png");
    std::filesystem::rename(folder / ("state_closed" + density + ".png"),
                            folder / ("state_open" + density + ".png"));
    std::filesystem::rename(folder / "swap.png", folder / ("state_closed" + density + ".png"));
  }
  panel->hide();
  EXPECT_TRUE(showsPicture(panel->moreAppsImageView(), "state_open"));
  panel->show();
  EXPECT_TRUE(showsPicture(panel->moreAppsImageView(), "state_closed"));
}

TEST(KTMoreAppsViewPictures,
     TheOpenPictureIsNotDecodedWhenTheCollapseReplacesItBeforeTheFirstFrame) {
  // The harness draws two pixels a point, so the panel reads the "@2x" picture.
  std::ifstream file(std::string(KT_BUNDLE_DIR) + "/state_open@2x.png", std::ios::binary);
  std::vector<uint8_t> openPicture((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  int openDecodes = 0;
  SdlServices::install();  // the decoder to wrap
  auto decode = UIImage::decoder();
  UIImage::setDecoder([&](const std::vector<uint8_t>& bytes) {
    if (bytes == openPicture) ++openDecodes;
    return decode(bytes);
  });
  AppHarness app;
  app.runOnce();   // the collapse
  app.snapshot();  // the first frame
  EXPECT_EQ(openDecodes, 0);

  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  panel->show();
  app.snapshot();
  EXPECT_EQ(openDecodes, 1) << "the open picture is decoded once it is drawn";
  UIImage::setDecoder(decode);
}

// ---- the promotion page's host ----

struct HostCase {
  const char* name;
  std::string entries;  // the Info plist's keys and values
  std::string page;     // empty: nothing opens, and that is said once
};

void PrintTo(const HostCase& c, std::ostream* out) {
  *out << c.name;
}

std::string hostEntry(const std::string& host) {
  return "<key>promotionHost</key><string>" + host + "</string>";
}

// A name of `labels` labels of 63 characters and a last one of `last`.
std::string longName(int labels, std::size_t last) {
  std::string name;
  for (int i = 0; i < labels; ++i) name += std::string(63, 'a') + ".";
  return name + std::string(last, 'b');
}

class KTMoreAppsViewHost : public testing::TestWithParam<HostCase> {};

TEST_P(KTMoreAppsViewHost, OnlyAHostNameOrAddressOpensAPageAndARefusalIsSaidOnceAtTheTap) {
  FakeBrowser browser;
  AppHarness app;
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  TempBundle bundle;
  bundle.writeInfoPlist(GetParam().entries);
  NSBundle::setMainBundlePath(bundle.path());
  app.runFor(1);  // collapsed

  testing::internal::CaptureStderr();
  panel->launchBrowser();
  app.runFor(2);
  panel->launchBrowser();
  std::string message = testing::internal::GetCapturedStderr();

  auto runs = browser.runs();
  if (!GetParam().page.empty()) {
    EXPECT_EQ(runs, (std::vector<std::vector<std::string>>(2, {GetParam().page})));
    EXPECT_EQ(message, "");
  } else {
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(message.rfind("warning: ", 0), 0u) << message;
    EXPECT_NE(message.find("promotionHost"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line, once: " << message;
    EXPECT_LT(message.size(), 160u);
  }
  expectCollapsed(panel, -90);  // the page changes nothing on the panel
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, KTMoreAppsViewHost,
    testing::Values(
        HostCase{"Plain", hostEntry("promo.example"), "http://promo.example/apps_promo/index.php"},
        HostCase{"HyphensDigitsAndCapitals", hostEntry("My-Promo2.example"),
                 "http://My-Promo2.example/apps_promo/index.php"},
        HostCase{"OneLabel", hostEntry("localhost"), "http://localhost/apps_promo/index.php"},
        HostCase{"Address", hostEntry("192.0.2.7"), "http://192.0.2.7/apps_promo/index.php"},
        HostCase{"LongestLabel", hostEntry(std::string(63, 'a') + ".example"),
                 "http://" + std::string(63, 'a') + ".example/apps_promo/index.php"},
        HostCase{"LongestName", hostEntry(longName(3, 61)),
                 "http://" + longName(3, 61) + "/apps_promo/index.php"},
        HostCase{"LabelTooLong", hostEntry(std::string(64, 'a') + ".example"), ""},
        HostCase{"NameTooLong", hostEntry(longName(3, 62)), ""},
        HostCase{"TenKilobytes", hostEntry(std::string(10240, 'a')), ""},
        HostCase{"Dot", hostEntry("."), ""}, HostCase{"TwoDots", hostEntry(".."), ""},
        HostCase{"EmptyLabel", hostEntry("promo..example"), ""},
        HostCase{"TrailingDot", hostEntry("promo.example."), ""},
        HostCase{"TrailingHyphen", hostEntry("evil-"), ""},
        HostCase{"LabelEndingInHyphen", hostEntry("promo-.example"), ""},
        HostCase{"LeadingHyphen", hostEntry("-promo.example"), ""},
        HostCase{"Underscore", hostEntry("promo_x.example"), ""},
        HostCase{"AddressPartTooLarge", hostEntry("192.0.2.256"), ""},
        HostCase{"AddressOfThreeParts", hostEntry("192.0.2"), ""},
        HostCase{"AddressWithLeadingZero", hostEntry("192.0.02.7"), ""},
        HostCase{"WithSlash", hostEntry("promo.example/x"), ""},
        HostCase{"WithSpace", hostEntry("promo example"), ""},
        HostCase{"WithPort", hostEntry("promo.example:80"), ""},
        HostCase{"WithUserPart", hostEntry("me@promo.example"), ""},
        HostCase{"ShellCharacters", hostEntry("$(reboot);x"), ""},
        HostCase{"Empty", hostEntry(""), ""},
        HostCase{"NotText", "<key>promotionHost</key><integer>7</integer>", ""},
        HostCase{"Missing", "<key>CFBundleName</key><string>Pet Translator</string>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KTMoreAppsViewHostSetting, TheBundleNamesItsPromotionHost) {
  FakeBrowser browser;
  AppHarness app;
  auto panel = panelOf(app);
  ASSERT_TRUE(panel);
  panel->launchBrowser();
  EXPECT_EQ(browser.runs(), (std::vector<std::vector<std::string>>{{kPromotionPage}}));
}

// ---- how it looks ----

bool isOrange(uint32_t rgba) {
  unsigned r = rgba >> 24, g = (rgba >> 16) & 0xff, b = (rgba >> 8) & 0xff;
  return r > 200 && g > 100 && g < 190 && b < 110;
}
bool isTeal(uint32_t rgba) {
  unsigned r = rgba >> 24, g = (rgba >> 16) & 0xff, b = (rgba >> 8) & 0xff;
  return r < 80 && g > r + 40 && b > r + 40;
}
bool isScreenBackground(uint32_t rgba) {
  return (rgba >> 8) == 0xfbefd9;
}

struct LookCase {
  const char* name;
  int idiom;
  CGFloat scale;        // points of the panel per phone point
  CGPoint panelOrigin;  // window point of the open panel's top-left corner
  CGFloat collapse;
};

void PrintTo(const LookCase& c, std::ostream* out) {
  *out << c.name;
}

class KTMoreAppsViewLook : public testing::TestWithParam<LookCase> {
 protected:
  // A window point of the panel, given in the phone picture's points (the picture's own
  // layout), with the panel's leading edge at `x`.
  CGPoint onPicture(CGFloat pictureX, CGFloat pictureY, CGFloat x) const {
    const LookCase& look = GetParam();
    return {x + (pictureX - 15) * look.scale, look.panelOrigin.y + pictureY * look.scale};
  }
};

TEST_P(KTMoreAppsViewLook, ThePictureIsStretchedToThePanelOpenMidSlideAndCollapsed) {
  const LookCase& look = GetParam();
  AppHarness::Options options;
  options.idiom = look.idiom;
  options.scale = look.idiom == 1 ? 1 : 2;
  AppHarness app(options);
  std::string prefix = std::string("panel_") + look.name;

  // The handle's picture fills the handle's tap area (panel x 101 to 139), past the end of the
  // panel's own picture; the card fills the launch area.
  app.screenshot(prefix + "_open");
  for (CGPoint handle : {CGPoint{118, 6}, CGPoint{150, 6}, CGPoint{150, 84}, CGPoint{120, 84}}) {
    EXPECT_TRUE(isOrange(app.pixelAt(onPicture(handle.x, handle.y, 0))))
        << "handle at " << handle.x << "," << handle.y;
  }
  EXPECT_TRUE(isTeal(app.pixelAt(onPicture(60, 15, 0))));
  EXPECT_TRUE(isTeal(app.pixelAt(onPicture(18, 60, 0))));
  // Right of the panel the screen shows through.
  EXPECT_TRUE(isScreenBackground(app.pixelAt(onPicture(158, 45, 0))));

  app.runOnce();
  app.runFor(0.4);
  app.screenshot(prefix + "_mid");
  EXPECT_TRUE(isOrange(app.pixelAt(onPicture(150, 6, look.collapse / 2))));

  app.runFor(1);
  app.screenshot(prefix + "_closed");
  EXPECT_TRUE(isOrange(app.pixelAt(onPicture(150, 6, look.collapse))));
  EXPECT_TRUE(isOrange(app.pixelAt(onPicture(118, 84, look.collapse))));
  // What shows of the card, left of the handle, is the card.
  EXPECT_TRUE(isTeal(app.pixelAt(onPicture(106, 8, look.collapse))));
  EXPECT_TRUE(isScreenBackground(app.pixelAt(onPicture(150, 6, 0))));
}

INSTANTIATE_TEST_SUITE_P(Idioms, KTMoreAppsViewLook,
                         testing::Values(LookCase{"phone", 0, 1, {0, 96}, -90},
                                         LookCase{"pad", 1, 2, {0, 200}, -180}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
