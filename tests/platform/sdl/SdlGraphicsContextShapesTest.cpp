#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/SdlGraphicsContext.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/PngCodec.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

// Draws onto a white software surface of 100 x 60 points at a pixel scale, and reads it back.
class Canvas {
 public:
  explicit Canvas(float scale) : scale_(scale) {
    SdlServices::install();
    surface_ = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(100 * scale), static_cast<int>(60 * scale), 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    context_ = std::make_unique<SdlGraphicsContext>(renderer_, scale);
  }
  ~Canvas() {
    context_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SdlGraphicsContext& context() { return *context_; }

  // The red channel of the pixel at (x, y), in pixels.
  int redAt(int x, int y) {
    SDL_RenderFlush(renderer_);
    auto* row = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
    return row[x * 4];
  }
  int pixels(CGFloat points) const { return static_cast<int>(std::lround(points * scale_)); }

 private:
  float scale_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlGraphicsContext> context_;
};

class RoundedFill : public testing::TestWithParam<float> {};

// A bar 80 x 16 points with 8-point round ends, black on white: the ends are round and smooth
// (pixels part covered along the curve), the middle solid, the corners of its rectangle clear.
TEST_P(RoundedFill, EndsAreRoundAndSmoothAtEveryScale) {
  Canvas canvas(GetParam());
  canvas.context().fillRoundedRect(CGRectMake(10, 20, 80, 16), 8, UIColor(0, 0, 0, 1));
  const int left = canvas.pixels(10), top = canvas.pixels(20);
  const int right = canvas.pixels(90) - 1, bottom = canvas.pixels(36) - 1;
  for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
    EXPECT_EQ(canvas.redAt(x, y), 255) << "corner " << x << "," << y << " is filled";
  }
  EXPECT_EQ(canvas.redAt(canvas.pixels(50), top), 0);
  EXPECT_EQ(canvas.redAt(canvas.pixels(50), canvas.pixels(28)), 0);
  EXPECT_EQ(canvas.redAt(left, canvas.pixels(28)), 0) << "the round end reaches the left edge";

  // Along the curve of the top-left end some pixels are part covered: a smooth edge, not steps.
  int partial = 0;
  for (int y = top; y < canvas.pixels(28); ++y) {
    for (int x = left; x < canvas.pixels(18); ++x) {
      int red = canvas.redAt(x, y);
      if (red > 20 && red < 235) ++partial;
    }
  }
  EXPECT_GE(partial, canvas.pixels(4)) << "an edge without smoothing";
  // Mirror images: the right end is the left one flipped.
  for (int y = top; y <= bottom; ++y) {
    for (int dx = 0; dx < canvas.pixels(8); ++dx) {
      EXPECT_NEAR(canvas.redAt(left + dx, y), canvas.redAt(right - dx, y), 2) << dx << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoundedFill, testing::Values(1.f, 2.f, 3.f));

// A bar narrower than its two round ends, as a bar is on its first ticks, is still drawn
// within its rectangle.
TEST(RoundedFillNarrow, ABarNarrowerThanItsEndsStaysInItsRectangle) {
  Canvas canvas(2);
  for (CGFloat width : {1.f, 3.f, 7.5f, 15.f}) {
    canvas.context().fillRoundedRect(CGRectMake(10, 20, width, 16), 8, UIColor(0, 0, 0, 1));
    EXPECT_EQ(canvas.redAt(canvas.pixels(10 + width) + 1, canvas.pixels(28)), 255) << width;
    EXPECT_LT(canvas.redAt(canvas.pixels(10 + width / 2), canvas.pixels(28)), 128) << width;
  }
}

// A 12 x 12 picture whose 4-pixel corners are black and the rest white, with 4-point caps,
// drawn at 80 x 40 points: each corner stays 4 points square, the rest stretches.
TEST(ResizableImage, KeepsItsCapsAndStretchesTheRest) {
  SdlServices::install();
  TemporaryFolder folder;
  std::string path = folder.file("caps.png");
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
  for (int x : {0, 8}) {
    for (int y : {0, 8}) {
      SDL_Rect corner{x, y, 4, 4};
      SDL_FillRect(picture, &corner, SDL_MapRGBA(picture->format, 0, 0, 0, 255));
    }
  }
  ASSERT_TRUE(
      PngCodec::write(path, 12, 12, picture->pixels, static_cast<std::size_t>(picture->pitch)));
  SDL_FreeSurface(picture);
  auto image = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(image);
  auto resizable = image->resizableImageWithCapInsets(UIEdgeInsets{4, 4, 4, 4});

  Canvas canvas(1);
  canvas.context().drawImage(*resizable, CGRectMake(10, 10, 80, 40));
  EXPECT_LT(canvas.redAt(11, 11), 40);
  EXPECT_LT(canvas.redAt(12, 12), 40);
  EXPECT_GT(canvas.redAt(16, 11), 215) << "the top edge stretches; the corner does not";
  EXPECT_GT(canvas.redAt(11, 16), 215);
  EXPECT_LT(canvas.redAt(88, 48), 40) << "the far corner keeps its place and size";
  EXPECT_GT(canvas.redAt(83, 48), 215);
  EXPECT_GT(canvas.redAt(50, 30), 215);
}

// Counts the installed decoder's decodes and watches the pixels it gave last, to see them go.
class WatchedDecoder {
 public:
  WatchedDecoder() : original_(UIImage::decoder()) {
    UIImage::setDecoder([this](const std::vector<uint8_t>& bytes) {
      ++decodes;
      auto pixels = original_(bytes);
      last = pixels;
      return pixels;
    });
  }
  ~WatchedDecoder() { UIImage::setDecoder(original_); }
  WatchedDecoder(const WatchedDecoder&) = delete;
  WatchedDecoder& operator=(const WatchedDecoder&) = delete;

  int decodes = 0;
  std::weak_ptr<const ImageData> last;

 private:
  UIImage::Decoder original_;
};

// An 8 x 4 picture, all black.
std::string writeBlackPicture(TemporaryFolder& folder, const std::string& name) {
  std::string path = folder.file(name);
  std::vector<uint8_t> rgba(8 * 4 * 4, 0);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  EXPECT_TRUE(PngCodec::write(path, 8, 4, rgba.data(), 8 * 4));
  return path;
}

class DrawnPicture : public testing::Test {
 protected:
  Canvas canvas{1};  // installs the decoder that `decoder` watches
  WatchedDecoder decoder;
  TemporaryFolder folder;
};

// The texture holds the picture: its pixels go, and come back only for a size without one.
TEST_F(DrawnPicture, LetsItsPixelsGoAndDecodesAgainOnlyForANewSize) {
  auto image = UIImage::imageWithContentsOfFile(writeBlackPicture(folder, "black.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(decoder.decodes, 0) << "nothing is decoded before the first draw";
  canvas.context().drawImage(*image, CGRectMake(0, 0, 16, 8));
  EXPECT_EQ(decoder.decodes, 1);
  EXPECT_TRUE(decoder.last.expired()) << "the pixels are freed once the texture is made";

  canvas.context().drawImage(*image, CGRectMake(20, 0, 16, 8));
  EXPECT_EQ(decoder.decodes, 1) << "the same size draws from the texture";
  EXPECT_LT(canvas.redAt(28, 4), 40);

  canvas.context().drawImage(*image, CGRectMake(0, 20, 40, 20));
  EXPECT_EQ(decoder.decodes, 2) << "a new size decodes once";
  EXPECT_TRUE(decoder.last.expired());
  EXPECT_LT(canvas.redAt(36, 36), 40);
  canvas.context().drawImage(*image, CGRectMake(50, 20, 40, 20));
  EXPECT_EQ(decoder.decodes, 2);

  auto pixels = image->data();
  ASSERT_TRUE(pixels) << "code that reads the pixels still gets them";
  EXPECT_EQ(decoder.decodes, 3);
  EXPECT_EQ(pixels->width, 8);
  EXPECT_EQ(pixels->rgba[3], 255);
}

// A resizable copy shares the picture's source, and its textures go with the last of the two.
TEST_F(DrawnPicture, TexturesGoWithTheLastImageOfThePicture) {
  auto image = UIImage::imageWithContentsOfFile(writeBlackPicture(folder, "black.png"));
  ASSERT_TRUE(image);
  auto resizable = image->resizableImageWithCapInsets(UIEdgeInsets{1, 1, 1, 1});
  canvas.context().drawImage(*image, CGRectMake(0, 0, 16, 8));
  canvas.context().drawImage(*resizable, CGRectMake(0, 10, 40, 8));
  EXPECT_EQ(canvas.context().liveImageTextures(), 2u);
  image.reset();
  EXPECT_EQ(canvas.context().liveImageTextures(), 2u);
  resizable.reset();
  EXPECT_EQ(canvas.context().liveImageTextures(), 0u);
}

TEST_F(DrawnPicture, ThatProvesUndecodableDrawsNothingAndSaysWhyOnceAcrossDraws) {
  std::string cut;
  {
    std::ifstream in(writeBlackPicture(folder, "whole.png"), std::ios::binary);
    cut.assign(std::istreambuf_iterator<char>(in), {});
  }
  cut.resize(cut.size() / 2);
  auto image = UIImage::imageWithContentsOfFile(folder.write("cut.png", cut));
  ASSERT_TRUE(image) << "the header is whole";
  testing::internal::CaptureStderr();
  for (CGRect rect : {CGRectMake(0, 0, 16, 8), CGRectMake(0, 0, 16, 8), CGRectMake(0, 0, 40, 20)}) {
    canvas.context().drawImage(*image, rect);
  }
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_THAT(message, testing::HasSubstr("cut.png: the picture cannot be decoded"));
  EXPECT_EQ(message.find("warning: "), message.rfind("warning: ")) << message;
  EXPECT_EQ(decoder.decodes, 1);
  EXPECT_GT(canvas.redAt(4, 4), 215) << "nothing drawn";
  EXPECT_EQ(canvas.context().liveImageTextures(), 0u);
}

}  // namespace
