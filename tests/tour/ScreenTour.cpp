// Walks the app through each of its screens off-screen and writes a picture of each:
//   screen_tour <phone|pad> <scale> <folder>
// Writes <folder>/<idiom>@<scale>x-<screen>.png. The phrase is drawn from a fixed seed, so the
// same build always makes the same pictures.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/UIButton.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

constexpr unsigned kTourSeed = 7;

// The result is null when the view found is no UIButton, so callers check it before use.
Strong<UIButton> buttonTitled(const Strong<UIView>& root, const std::string& title) {
  return std::dynamic_pointer_cast<UIButton>(findView(root, [&](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == title;
  }));
}

class Tour {
 public:
  Tour(AppHarness& app, std::filesystem::path folder, std::string prefix)
      : app_(app), folder_(std::move(folder)), prefix_(std::move(prefix)) {}

  // Renders the window as it stands now and saves that. A failed write is reported and returned
  // rather than ending the run, so the remaining pictures are still tried.
  bool take(const std::string& screen) {
    app_.host().render(*app_.window());
    auto path = folder_ / (prefix_ + "-" + screen + ".png");
    if (!app_.host().saveScreenshot(path.string())) {
      std::fprintf(stderr, "screen_tour: cannot write %s\n", path.c_str());
      return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
  }

 private:
  AppHarness& app_;
  std::filesystem::path folder_;
  std::string prefix_;
};

int usage() {
  std::fprintf(stderr, "usage: screen_tour <phone|pad> <scale> <folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return usage();
  std::string idiom = argv[1];
  float scale = std::strtof(argv[2], nullptr);
  // strtof gives 0 for text that is not a number, which the lower bound turns away.
  if ((idiom != "phone" && idiom != "pad") || scale < 1 || scale > 4) return usage();
  std::filesystem::path folder = argv[3];
  std::filesystem::create_directories(folder);

  AppHarness::Options options;
  options.idiom = idiom == "pad" ? 1 : 0;
  options.scale = scale;
  AppHarness app(options);
  // Seeding after the launch keeps numbers drawn during startup from changing which phrase is
  // picked later.
  srandom(kTourSeed);
  Tour tour(app, folder, idiom + "@" + std::string(argv[2]) + "x");

  auto main = app.top<KTViewController>();
  if (!main) {
    std::fprintf(stderr, "screen_tour: the app did not launch into its main screen\n");
    return 1;
  }
  app.runFor(1);  // the panel's first collapse
  bool ok = tour.take("main");

  auto panel = KTMoreAppsView::sharedInstance();
  app.tap(panel->btnShow());
  app.runFor(1);
  // take() stands on the left so that it runs even after an earlier failure; with ok first, &&
  // would skip the picture.
  ok = tour.take("panel-open") && ok;
  // The panel is closed again and given a second to finish, so that it does not stay open in the
  // later pictures.
  app.tap(panel->btnHide());
  app.runFor(1);

  auto translate = buttonTitled(main->view(), "Translate");
  if (!translate) {
    std::fprintf(stderr, "screen_tour: no Translate button\n");
    return 1;
  }
  CGRect frame = translate->frameInWindow();
  CGPoint centre{frame.x() + frame.width() / 2, frame.y() + frame.height() / 2};
  // The touch is sent in two halves so that a picture can be taken while the button is held down;
  // the ended half then completes the tap.
  app.application()->sendTouch({centre, UITouchPhase::began});
  ok = tour.take("pressed") && ok;
  app.application()->sendTouch({centre, UITouchPhase::ended});
  app.runOnce();
  app.runFor(2);
  ok = tour.take("listening") && ok;
  // Together with the 2 seconds before, this makes 4.5 since the tap, the moment at which the pad
  // test finds "Analyzing" on the screen.
  app.runFor(2.5);
  ok = tour.take("analysing") && ok;
  app.runFor(10);
  ok = tour.take("result") && ok;
  return ok ? 0 : 1;
}
