#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <fstream>

#include "platform/foundation/NSObject.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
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
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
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

// A PNG header that claims a picture of `width` x `height` pixels, and nothing after it.
std::string pngHeader(uint32_t width, uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift);
  }
  return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

TEST_F(UIImageFile, GivesNothingForABadFileAndSaysWhyUnlessItIsMissing) {
  std::string truncated;
  {
    std::ifstream in(writePicture("good.png", 4, 4), std::ios::binary);
    truncated.assign(std::istreambuf_iterator<char>(in), {});
  }
  truncated.resize(truncated.size() / 3);
  struct BadFile {
    std::string path;
    const char* message;  // on stderr; empty: nothing
    bool decoded;         // whether the decoder got to read it
  };
  const BadFile files[] = {
      {std::string(), "", false},
      {folder_.file("missing.png"), "", false},
      {folder_.path(), "", false},
      {writeText("empty.png", ""), "empty.png: not a PNG picture; no picture\n", false},
      {writeText("text.png", "not a picture at all"), "text.png: not a PNG picture", false},
      {writeText("huge.png", pngHeader(30000, 30000)),
       "huge.png: 30000 x 30000 pixels, more than the 4096 x 4096 a picture may have", false},
      {writeText("tall.png", pngHeader(1, 4096u * 4096 + 1)), "tall.png: 1 x 16777217 pixels",
       false},
      {writeText("cut.png", truncated), "cut.png: the picture cannot be decoded", true},
  };
  int decodes = 0;
  auto decoder = [&, sdl = UIImage::decoder()](const std::string& path) {
    ++decodes;
    return sdl(path);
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
    EXPECT_EQ(decodes, file.decoded ? 1 : 0) << file.path;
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
