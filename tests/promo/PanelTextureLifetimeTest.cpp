// Each open and close of the panel gives its image view a newly read picture; the picture's
// texture must go with the picture it replaced, so many rounds leave as many textures as one.
#include <gtest/gtest.h>

#include "promo/KTMoreAppsView.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

TEST(PanelTextures, StayAsManyOverManyOpenAndCloseRounds) {
  AppHarness app;
  auto main = app.top<KTViewController>();
  auto panel = std::dynamic_pointer_cast<KTMoreAppsView>(main ? main->moreAppsView() : nullptr);
  ASSERT_TRUE(panel);
  auto& context = app.host().graphicsContext();
  auto round = [&] {
    app.tap(panel->btnShow());
    app.runFor(1);
    app.draw();
    app.tap(panel->btnHide());
    app.runFor(1);
    app.draw();
  };
  app.runFor(1);
  round();
  const std::size_t afterOneRound = context.liveImageTextures();
  EXPECT_GT(afterOneRound, 0u);
  for (int i = 1; i < 200; ++i) round();
  EXPECT_EQ(context.liveImageTextures(), afterOneRound);
}

}  // namespace
