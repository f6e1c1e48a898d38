#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/NSObject.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "tests/harness/TempFolder.h"

namespace {

class UIImageFile : public testing::Test {
 protected:
  void SetUp() override {
    SdlServices::install();
    folder_ = makeTempFolder("uiimage");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string writePicture(const std::string& name, int width, int height) {
    std::string path = (folder_ / name).string();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 10, 255));
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return path;
  }
  std::string writeText(const std::string& name, const std::string& text) {
    std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path folder_;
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

TEST_F(UIImageFile, GivesNothingForAMissingEmptyOrCorruptFile) {
  auto png = writePicture("good.png", 4, 4);
  std::string truncated;
  {
    std::ifstream in(png, std::ios::binary);
    truncated.assign(std::istreambuf_iterator<char>(in), {});
  }
  truncated.resize(truncated.size() / 3);
  for (const std::string& path :
       {std::string(), (folder_ / "missing.png").string(), writeText("empty.png", ""),
        writeText("text.png", "not a picture at all"), writeText("cut.png", truncated),
        folder_.string()}) {
    EXPECT_FALSE(alloc<UIImage>()->initWithContentsOfFile(path)) << path;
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
