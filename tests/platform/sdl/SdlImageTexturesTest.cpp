// A picture's textures live as long as its source, and no longer than the renderer's cache;
// a texture made lets the picture's pixels go.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlImageTextures.h"
#include "platform/ui/PngCodec.h"
#include "tests/harness/PngBytes.h"

namespace {

// The test's "file" of a picture is its width, height and alpha, which its decoder fills the
// pixels with.
std::shared_ptr<ImageSource> picture(int width, int height, uint8_t alpha) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(width), static_cast<uint8_t>(height), alpha};
  return std::make_shared<ImageSource>("test", std::move(bytes), width, height);
}

class SdlImageTexturesTest : public testing::Test {
 protected:
  void SetUp() override {
    ImageSource::setDecoder([this](const std::vector<uint8_t>& bytes) {
      ++decodes;
      auto data = std::make_shared<ImageData>();
      data->width = bytes[0];
      data->height = bytes[1];
      data->rgba.assign(static_cast<std::size_t>(data->width) * data->height * 4, bytes[2]);
      lastDecoded = data;
      return data;
    });
  }
  void TearDown() override {
    ImageSource::setDecoder(original);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  ImageSource::Decoder original = ImageSource::decoder();
  int decodes = 0;
  std::weak_ptr<const ImageData> lastDecoded;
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

// Drawn at more sizes than the cache keeps a picture at, each size drawn again is decoded
// again, and the pixels are let go each time all the same.
TEST_F(SdlImageTexturesTest, APictureKeepsItsLatestSizesAndDecodesForTheOthers) {
  SdlImageTextures textures(renderer);
  auto shown = picture(4, 4, 255);
  for (int side = 1; side <= 5; ++side) textures.textureFor(*shown, side, side);
  EXPECT_EQ(textures.liveCount(), 4u);
  EXPECT_EQ(decodes, 5);
  textures.textureFor(*shown, 5, 5);
  EXPECT_EQ(decodes, 5) << "a size it keeps";
  textures.textureFor(*shown, 1, 1);
  EXPECT_EQ(decodes, 6) << "the oldest size went";
  EXPECT_EQ(textures.liveCount(), 4u);
  EXPECT_TRUE(lastDecoded.expired());
}

// A real PNG file, decoded by the app's own decoders: at its own size on the software renderer
// it goes straight into the texture, holding no pixels, and draws what the decoded pixels are.
class DecodedStraightIn : public testing::Test {
 protected:
  void SetUp() override {
    ImageSource::setDecoder(
        [this](const std::vector<uint8_t>& bytes) {
          ++wholeDecodes;
          return PngCodec::decode(bytes);
        },
        PngCodec::decodeArgbInto);
  }
  void TearDown() override {
    ImageSource::setDecoder(original);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The texture's pixels, as RGBA bytes, drawn unblended onto the test's surface.
  std::vector<uint8_t> drawn(SDL_Texture* texture, int width, int height) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Rect place{0, 0, width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
      const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      pixels.insert(pixels.end(), row, row + width * 4);
    }
    return pixels;
  }
  ImageSource::Decoder original = ImageSource::decoder();
  int wholeDecodes = 0;  // into pixels of their own, not straight into a texture
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
};

TEST_F(DecodedStraightIn, APictureAtItsOwnSizeDrawsItsPixelsAndHoldsNone) {
  std::vector<uint8_t> rgba(5 * 3 * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 41 % 256);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  ImageSource picture("straight.png", pngBytesOf(5, 3, rgba), 5, 3);
  SdlImageTextures textures(renderer);
  SDL_Texture* texture = textures.textureFor(picture, 5, 3);
  ASSERT_TRUE(texture);
  EXPECT_EQ(wholeDecodes, 0);
  EXPECT_FALSE(picture.holdsPixels());
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(texture, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_NONE) << "every pixel is opaque";
  EXPECT_EQ(drawn(texture, 5, 3), rgba);
  // Asked for them, the picture still has its pixels, decoded the other way.
  EXPECT_EQ(picture.pixels()->rgba, rgba);
  EXPECT_EQ(wholeDecodes, 1);
}

TEST_F(DecodedStraightIn, ACorruptBodyGivesNoTextureAndOneWarning) {
  auto file = pngBytesOf(4, 4, std::vector<uint8_t>(4 * 4 * 4, 200));
  auto idat = std::search(file.begin(), file.end(), "IDAT", "IDAT" + 4);
  ASSERT_NE(idat, file.end());
  idat[6] ^= 0x40;
  ImageSource picture("corrupt.png", file, 4, 4);
  SdlImageTextures textures(renderer);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(textures.textureFor(picture, 4, 4));
  EXPECT_FALSE(textures.textureFor(picture, 4, 4));
  EXPECT_FALSE(picture.pixels());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("corrupt.png"), std::string::npos);
}

}  // namespace
