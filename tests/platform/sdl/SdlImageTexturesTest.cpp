// A picture's textures live as long as its pixels, and no longer than the renderer's cache.
#include <gtest/gtest.h>

#include "platform/sdl/SdlImageTextures.h"

namespace {

std::shared_ptr<ImageData> picture(int width, int height, uint8_t alpha) {
  auto data = std::make_shared<ImageData>();
  data->width = width;
  data->height = height;
  data->rgba.assign(static_cast<std::size_t>(width) * height * 4, alpha);
  return data;
}

class SdlImageTexturesTest : public testing::Test {
 protected:
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
};

TEST_F(SdlImageTexturesTest, ATextureGoesWithItsPicture) {
  SdlImageTextures textures(renderer);
  auto kept = picture(4, 4, 255);
  for (int i = 0; i < 50; ++i) {
    auto passing = picture(8, 8, 128);
    EXPECT_TRUE(textures.textureFor(*passing, 16, 16));
    EXPECT_TRUE(textures.textureFor(*kept, 4, 4));
    EXPECT_EQ(textures.liveCount(), 2u);
  }
  EXPECT_EQ(textures.liveCount(), 1u);
}

TEST_F(SdlImageTexturesTest, APictureOutlivingTheCacheIsNoTrouble) {
  auto kept = picture(4, 4, 255);
  {
    SdlImageTextures textures(renderer);
    textures.textureFor(*kept, 8, 8);
  }
  kept.reset();  // its callback finds the cache gone
}

TEST_F(SdlImageTexturesTest, OneTexturePerSizeDrawnAndOpaquePicturesDoNotBlend) {
  SdlImageTextures textures(renderer);
  auto opaque = picture(4, 4, 255), seeThrough = picture(4, 4, 10);
  SDL_Texture* small = textures.textureFor(*opaque, 4, 4);
  EXPECT_EQ(textures.textureFor(*opaque, 4, 4), small);
  EXPECT_NE(textures.textureFor(*opaque, 12, 6), small);
  EXPECT_EQ(textures.liveCount(), 2u);
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(small, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
  SDL_GetTextureBlendMode(textures.textureFor(*seeThrough, 4, 4), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

}  // namespace
