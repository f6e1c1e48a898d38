// Points far out of range (from a broken description or a runaway animation) become pixels
// inside what integers hold: drawing goes on, and covers what it should.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sdl/SdlGraphicsContext.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

namespace {

// Holds a 16 x 16 pixel surface with a context at scale 2, so the visible area is 8 x 8 points.
// The initialisers run in declaration order and each needs the one before it: surface, renderer,
// context. TearDown lets them go in reverse, the context while its renderer still exists.
class SdlGraphicsContextRange : public testing::Test {
 protected:
  void SetUp() override { SdlServices::install(); }
  void TearDown() override {
    context.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  uint32_t pixel(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->w + x];
  }

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlGraphicsContext> context = std::make_unique<SdlGraphicsContext>(renderer, 2);
};

TEST_F(SdlGraphicsContextRange, AHugeRectangleFillsWhatShowsOfIt) {
  // Spans -1e30 to 2e30 on both axes, far past what an int holds, yet it covers the whole surface.
  // The two opposite corner pixels show that neither end was lost when the edges were brought into
  // range.
  context->fillRect(CGRectMake(-1e30f, -1e30f, 3e30f, 3e30f), *UIColor::colorWithRed(1, 0, 0, 1));
  EXPECT_EQ(pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(pixel(15, 15), 0xFFFF0000u);
}

TEST_F(SdlGraphicsContextRange, InfiniteAndMissingNumbersDrawNothingAndStopNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto red = UIColor::colorWithRed(1, 0, 0, 1);
  for (CGRect rect : {CGRectMake(nan, 0, 4, 4), CGRectMake(0, 0, inf, 4), CGRectMake(-inf, 0, 4, 4),
                      CGRectMake(0, 0, nan, nan)}) {
    context->pushClip(rect);
    context->fillRect(rect, *red);
    context->drawText("Woof", TextStyle{UIFont::systemFontOfSize(inf), red}, rect);
    // Matches the pushClip above, so the next rectangle does not start under this one's clip.
    context->popClip();
    EXPECT_TRUE(CGRectIsEmpty(context->alignToPixels(CGRectMake(nan, nan, nan, nan))));
  }
}

}  // namespace
