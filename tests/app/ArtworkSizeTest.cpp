// The bundle's pictures as the launched app reads them: on each device and scale, every picture
// drawn whole into its view has the view's size in points at the picture's pixels a point, so
// none is decoded larger than it is shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImageView.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTRecordingViewController.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

struct Display {
  const char* name;
  int idiom;
  float scale;
  CGFloat pixelsPerPoint;  // of the pictures read
};

void PrintTo(const Display& c, std::ostream* out) {
  *out << c.name;
}

// A picture and the size of the view it fills.
struct Shown {
  std::string view;
  Strong<UIImage> image;
  CGSize frame;
};

// The pictures of a tree that fill their views; a picture stretched by its caps is left out, as
// its size is its own.
std::vector<Shown> picturesOf(const Strong<UIView>& root) {
  std::vector<Shown> found;
  findView(root, [&](UIView& view) {
    Strong<UIImage> image;
    if (auto* imageView = dynamic_cast<UIImageView*>(&view)) image = imageView->image();
    if (auto* button = dynamic_cast<UIButton*>(&view)) image = button->backgroundImage();
    if (image && image->capInsets().isZero()) {
      found.push_back({view.objectClass()->name, image, view.frame().size});
    }
    return false;
  });
  return found;
}

class ArtworkSize : public testing::TestWithParam<Display> {
 protected:
  // Checks the pictures of a screen and answers how many there were.
  std::size_t expectDrawnAtTheirSize(const Strong<UIView>& root) {
    auto pictures = picturesOf(root);
    for (const Shown& shown : pictures) {
      EXPECT_EQ(shown.image->scale(), GetParam().pixelsPerPoint) << shown.view;
      EXPECT_EQ(shown.image->size(), shown.frame)
          << shown.view << ": " << shown.image->size().width << " x " << shown.image->size().height
          << " points for " << shown.frame.width << " x " << shown.frame.height;
    }
    return pictures.size();
  }
};

TEST_P(ArtworkSize, EveryPictureHasThePixelsOfItsView) {
  AppHarness::Options options;
  options.idiom = GetParam().idiom;
  options.scale = GetParam().scale;
  AppHarness app(options);
  auto main = app.top<KTViewController>();
  ASSERT_TRUE(main);
  app.runFor(1);  // the panel's collapse, to its closed picture
  // The two buttons, the result card, the panel's handle and its picture.
  EXPECT_EQ(expectDrawnAtTheirSize(main->view()), 5u);

  app.tap(KTMoreAppsView::sharedInstance()->btnShow());
  app.runFor(1);
  EXPECT_EQ(expectDrawnAtTheirSize(KTMoreAppsView::sharedInstance()), 2u) << "the panel open";

  app.tap(findButtonTitled(main->view(), "Translate"));
  auto listening = app.top<KTRecordingViewController>();
  ASSERT_TRUE(listening);
  EXPECT_EQ(expectDrawnAtTheirSize(listening->view()), 1u) << "the sound wave";
}

INSTANTIATE_TEST_SUITE_P(Devices, ArtworkSize,
                         testing::Values(Display{"Phone1x", UIUserInterfaceIdiomPhone, 1, 1},
                                         Display{"Phone2x", UIUserInterfaceIdiomPhone, 2, 2},
                                         Display{"Pad1x", UIUserInterfaceIdiomPad, 1, 1},
                                         Display{"Pad2x", UIUserInterfaceIdiomPad, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
