#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "platform/foundation/NSObject.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/PngCodec.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

class UIImageFile : public testing::Test {
 protected:
  void SetUp() override { SdlServices::install(); }

  std::string writePicture(const std::string& name, int width, int height) {
    std::string path = folder_.file(name);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 10, 255));
    EXPECT_TRUE(PngCodec::write(path, width, height, surface->pixels,
                                static_cast<std::size_t>(surface->pitch)));
    SDL_FreeSurface(surface);
    return path;
  }
  std::string writeText(const std::string& name, const std::string& text) {
    return folder_.write(name, text);
  }

  TemporaryFolder folder_;
};

TEST_F(UIImageFile, ReadsTheFileAnewOnEveryCall) {
  std::string path = writePicture("picture.png", 4, 3);
  auto first = alloc<UIImage>()->initWithContentsOfFile(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), (CGSize{4, 3}));

  writePicture("picture.png", 7, 5);
  auto second = alloc<UIImage>()->initWithContentsOfFile(path);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->size(), (CGSize{7, 5}));
  EXPECT_NE(first->data(), second->data());
}

// Counts the decodes of the installed decoder while it lives.
class CountingDecoder {
 public:
  CountingDecoder() : original_(UIImage::decoder()) {
    UIImage::setDecoder([this](const std::vector<uint8_t>& bytes) {
      ++decodes;
      return original_(bytes);
    });
  }
  ~CountingDecoder() { UIImage::setDecoder(original_); }
  int decodes = 0;

 private:
  UIImage::Decoder original_;
};

TEST_F(UIImageFile, DecodesThePixelsOnceWhenFirstAskedForThem) {
  std::string path = writePicture("picture.png", 4, 3);
  CountingDecoder counting;
  auto image = alloc<UIImage>()->initWithContentsOfFile(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), (CGSize{4, 3})) << "the size comes from the header";
  EXPECT_EQ(counting.decodes, 0);
  ASSERT_TRUE(image->data());
  EXPECT_EQ(image->data()->width, 4);
  EXPECT_EQ(image->data()->rgba[0], 200);
  EXPECT_EQ(counting.decodes, 1);
}

TEST_F(UIImageFile, DecodesWhatTheFileHeldWhenTheImageWasMade) {
  std::string path = writePicture("picture.png", 4, 3);
  auto image = alloc<UIImage>()->initWithContentsOfFile(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(image->data());
  EXPECT_EQ(image->data()->height, 3);
}

TEST_F(UIImageFile, APictureThatProvesUndecodableDrawsNothingAndSaysWhyOnce) {
  std::string cut;
  {
    std::ifstream in(writePicture("good.png", 4, 4), std::ios::binary);
    cut.assign(std::istreambuf_iterator<char>(in), {});
  }
  cut.resize(cut.size() / 3);
  auto image = alloc<UIImage>()->initWithContentsOfFile(writeText("cut.png", cut));
  ASSERT_TRUE(image) << "the header is whole";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(image->data());
  EXPECT_FALSE(image->data());
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_THAT(message, testing::HasSubstr("cut.png: the picture cannot be decoded"));
  EXPECT_EQ(message.find("warning: "), message.rfind("warning: ")) << message;
}

// A PNG header that claims a picture of `width` x `height` pixels, and nothing after it.
std::string pngHeader(uint32_t width, uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift);
  }
  return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

TEST_F(UIImageFile, GivesNothingForABadFileAndSaysWhyUnlessItIsMissing) {
  struct BadFile {
    std::string path;
    const char* message;  // on stderr; empty: nothing
  };
  const BadFile files[] = {
      {std::string(), ""},
      {folder_.file("missing.png"), ""},
      {folder_.path(), ""},
      {writeText("empty.png", ""), "empty.png: not a PNG picture; no picture\n"},
      {writeText("text.png", "not a picture at all"), "text.png: not a PNG picture"},
      {writeText("huge.png", pngHeader(30000, 30000)),
       "huge.png: 30000 x 30000 pixels, more than the 4096 x 4096 a picture may have"},
      {writeText("tall.png", pngHeader(1, 4096u * 4096 + 1)), "tall.png: 1 x 16777217 pixels"},
      {writeText("flat.png", pngHeader(0, 7)), "flat.png: a picture without pixels"},
  };
  int decodes = 0;
  auto decoder = [&, sdl = UIImage::decoder()](const std::vector<uint8_t>& bytes) {
    ++decodes;
    return sdl(bytes);
  };
  UIImage::setDecoder(decoder);
  for (const BadFile& file : files) {
    decodes = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(alloc<UIImage>()->initWithContentsOfFile(file.path)) << file.path;
    std::string message = testing::internal::GetCapturedStderr();
    if (*file.message) {
      EXPECT_THAT(message, testing::HasSubstr(file.message));
      // One line of ours (libpng may add its own).
      EXPECT_EQ(message.find("warning: "), message.rfind("warning: ")) << message;
    } else {
      EXPECT_EQ(message, "") << file.path;
    }
    EXPECT_EQ(decodes, 0) << file.path;
  }
}

TEST(UIImageView, TakesNoTouchesSoTapsReachTheButtonBeneath) {
  auto container = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 100, 100));
  auto button = std::dynamic_pointer_cast<UIButton>(
      alloc<UIButton>()->initWithFrame(CGRectMake(0, 0, 100, 100)));
  auto picture = alloc<UIImageView>()->initWithImage(nullptr);
  picture->setFrame(CGRectMake(0, 0, 100, 100));
  container->addSubview(button);
  container->addSubview(picture);

  EXPECT_EQ(container->hitTest({50, 50}), button);
  button->setHidden(true);
  EXPECT_EQ(container->hitTest({50, 50}), container);
}

}  // namespace

namespace {

// Which file a picture is read from at a screen scale, beside an "@2x" one or not.
struct DensityCase {
  const char* name;
  CGFloat screenScale;
  bool withDoubleDensity;
  CGFloat expectedScale;
  CGSize expectedSize;  // points
};

void PrintTo(const DensityCase& c, std::ostream* out) {
  *out << c.name;
}

class UIImageDensity : public UIImageFile, public testing::WithParamInterface<DensityCase> {
 protected:
  void TearDown() override { UIScreen::setMainScreenScale(1); }
};

TEST_P(UIImageDensity, ReadsTheDoubleDensityFileFromOneAndAHalfPixelsAPoint) {
  const DensityCase& c = GetParam();
  std::string path = writePicture("card.png", 8, 6);
  if (c.withDoubleDensity) writePicture("card@2x.png", 16, 12);
  UIScreen::setMainScreenScale(c.screenScale);
  auto image = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->scale(), c.expectedScale);
  EXPECT_EQ(image->size(), c.expectedSize);
  EXPECT_EQ(image->data()->width, static_cast<int>(c.expectedSize.width * c.expectedScale));
}

INSTANTIATE_TEST_SUITE_P(Scales, UIImageDensity,
                         testing::Values(DensityCase{"OneToOne", 1, true, 1, {8, 6}},
                                         DensityCase{
                                             "JustBelowTheThreshold", 1.4f, true, 1, {8, 6}},
                                         DensityCase{"AtTheThreshold", 1.5f, true, 2, {8, 6}},
                                         DensityCase{"Double", 2, true, 2, {8, 6}},
                                         DensityCase{"DoubleWithoutTheFile", 2, false, 1, {8, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIImageFile, AResizableImageKeepsThePixelsAndTakesTheCaps) {
  auto image = UIImage::imageWithContentsOfFile(writePicture("caps.png", 12, 12));
  ASSERT_TRUE(image);
  auto resizable = image->resizableImageWithCapInsets(UIEdgeInsets{4, 3, 2, 1});
  EXPECT_EQ(resizable->data(), image->data());
  EXPECT_EQ(resizable->capInsets(), (UIEdgeInsets{4, 3, 2, 1}));
  EXPECT_TRUE(image->capInsets().isZero());
}

}  // namespace
