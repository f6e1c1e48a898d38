/*
 * Keeps, for each picture, a few textures already scaled to the sizes it is drawn at, so that
 * drawing is a plain copy. textureFor looks for an exact match of size and slices; failing that,
 * it decodes straight into a texture where the renderer works in memory, or else takes the
 * picture's pixels, scales them in a surface and uploads that. The store is keyed by the picture's
 * address and shared weakly with a callback that the picture runs when destroyed, so either side
 * may go first.
 */
#include "platform/sdl/SdlImageTextures.h"

#include <algorithm>

namespace {

// A picture drawn at more sizes than this keeps only the latest ones.
constexpr std::size_t kSizesPerImage = 4;
// Past this many pixels a side the picture is handed to the renderer unscaled.
constexpr int kMaxScaledSide = 8192;

// Stretches each of the nine pieces of `source` that the caps cut into its place in `target`.
bool stretchSlices(SDL_Surface* source, SDL_Surface* target, const SdlImageTextures::Slices& s) {
  // Start and length of the three columns and rows, first in the source, then in the target. A
  // source 40 wide with caps of 10 and 12 has a middle of 18 starting at 10; in a target 100 wide
  // with caps of 20 and 24 it is stretched to 56, starting at 20.
  int sxs[3] = {0, s.sourceLeft, source->w - s.sourceRight};
  int sws[3] = {s.sourceLeft, source->w - s.sourceLeft - s.sourceRight, s.sourceRight};
  int sys[3] = {0, s.sourceTop, source->h - s.sourceBottom};
  int shs[3] = {s.sourceTop, source->h - s.sourceTop - s.sourceBottom, s.sourceBottom};
  int txs[3] = {0, s.left, target->w - s.right};
  int tws[3] = {s.left, target->w - s.left - s.right, s.right};
  int tys[3] = {0, s.top, target->h - s.bottom};
  int ths[3] = {s.top, target->h - s.top - s.bottom, s.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // A cap of 0 makes an empty column or row, which has nothing to stretch.
      if (sws[column] <= 0 || shs[row] <= 0 || tws[column] <= 0 || ths[row] <= 0) continue;
      SDL_Rect from{sxs[column], sys[row], sws[column], shs[row]};
      SDL_Rect to{txs[column], tys[row], tws[column], ths[row]};
      if (SDL_SoftStretchLinear(source, &from, target, &to) != 0) return false;
    }
  }
  return true;
}

bool allOpaque(const uint8_t* rows, int width, int height, int pitch) {
  // The AND of all alpha bytes stays 0xFF only if each of them is 0xFF, which spares a branch on
  // every pixel.
  uint8_t alpha = 0xFF;
  for (int y = 0; y < height; ++y) {
    // Rows are found by pitch, since a locked texture may pad them.
    const uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x) alpha &= row[x * 4 + 3];
  }
  return alpha == 0xFF;
}

bool isOpaque(const ImageData& image) {
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 255) return false;
  }
  return true;
}

}  // namespace

SdlImageTextures::SdlImageTextures(SDL_Renderer* renderer) : store_(std::make_shared<Store>()) {
  store_->renderer = renderer;
  SDL_RendererInfo info{};
  // Without a renderer, or if its details cannot be read, pictures take the ordinary route through
  // a surface.
  store_->drawsInMemory =
      renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlImageTextures::~SdlImageTextures() {
  // Destroys the textures while the store still exists; callbacks of pictures that live longer
  // then find the weak pointer expired and do nothing.
  for (auto& [picture, textures] : store_->byPicture) {
    for (auto& texture : textures) SDL_DestroyTexture(texture.texture);
  }
}

void SdlImageTextures::Store::forget(const ImageSource* picture) {
  auto it = byPicture.find(picture);
  if (it == byPicture.end()) return;
  for (auto& texture : it->second) SDL_DestroyTexture(texture.texture);
  byPicture.erase(it);
}

std::size_t SdlImageTextures::liveCount() const {
  std::size_t count = 0;
  for (const auto& [picture, textures] : store_->byPicture) count += textures.size();
  return count;
}

std::vector<SdlImageTextures::Texture>& SdlImageTextures::texturesOf(const ImageSource& picture) {
  auto [it, isNew] = store_->byPicture.try_emplace(&picture);
  // The callback is registered only with a new entry, so a picture gets one however many sizes it
  // is drawn at.
  if (isNew) {
    // The entry is erased when the picture goes, before its address can be reused.
    std::weak_ptr<Store> store = store_;
    picture.whenDestroyed([store, key = &picture] {
      if (auto alive = store.lock()) alive->forget(key);
    });
  }
  return it->second;
}

SDL_Texture* SdlImageTextures::textureFor(const ImageSource& picture, int width, int height,
                                          const Slices& slices) {
  // The replaced size is also the one looked up and stored, so all oversized draws of a picture
  // share one texture and the renderer scales it while copying.
  if (width <= 0 || height <= 0 || width > kMaxScaledSide || height > kMaxScaledSide) {
    width = picture.width();
    height = picture.height();
  }
  auto& textures = texturesOf(picture);
  auto found = std::find_if(textures.begin(), textures.end(), [&](const Texture& t) {
    return t.width == width && t.height == height && t.slices == slices;
  });
  if (found != textures.end()) return found->texture;
  SDL_Texture* texture = nullptr;
  if (decodesStraightIn(picture, width, height, slices)) {
    texture = decodeIntoTexture(picture);
  } else {
    auto pixels = picture.pixels();
    if (!pixels) return nullptr;
    texture = makeTexture(*pixels, width, height, slices);
    // The texture is a copy: the pixels would only double what the picture holds.
    if (texture) picture.releasePixels();
  }
  if (!texture) return nullptr;
  // Textures stand in the order they were made and a hit does not move them, so the front one is
  // the oldest made, even if it was drawn a moment ago.
  if (textures.size() >= kSizesPerImage) {
    SDL_DestroyTexture(textures.front().texture);
    textures.erase(textures.begin());
  }
  textures.push_back({texture, width, height, slices});
  return texture;
}

SDL_Texture* SdlImageTextures::makeTexture(const ImageData& image, int width, int height,
                                           const Slices& slices) const {
  // The surface borrows the image's bytes instead of copying them, so `image` must stay alive
  // until it is freed. The cast only satisfies SDL's signature; the bytes are just read here.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!source) return nullptr;
  // When no scaling is needed, both names mean the same surface, which is why the clean-up below
  // compares them before freeing.
  SDL_Surface* scaled = source;
  bool sliced = slices != Slices{};
  if (sliced || width != image.width || height != image.height) {
    scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    bool stretched =
        scaled && (sliced ? stretchSlices(source, scaled, slices)
                          : SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0);
    if (scaled && !stretched) {
      SDL_FreeSurface(scaled);
      scaled = nullptr;
    }
  }
  SDL_Texture* texture = scaled ? SDL_CreateTextureFromSurface(store_->renderer, scaled) : nullptr;
  if (scaled && scaled != source) SDL_FreeSurface(scaled);
  SDL_FreeSurface(source);
  if (!texture) return nullptr;
  // Fully opaque pictures are copied without blending, which is faster and looks the same.
  SDL_SetTextureBlendMode(texture, isOpaque(image) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return texture;
}

bool SdlImageTextures::decodesStraightIn(const ImageSource& picture, int width, int height,
                                         const Slices& slices) const {
  // B, G, R, A bytes are SDL's ARGB8888 words only on a little-endian machine.
  return store_->drawsInMemory && SDL_BYTEORDER == SDL_LIL_ENDIAN && slices == Slices{} &&
         width == picture.width() && height == picture.height() && !picture.holdsPixels() &&
         ImageSource::hasRowDecoder();
}

SDL_Texture* SdlImageTextures::decodeIntoTexture(const ImageSource& picture) const {
  SDL_Texture* texture =
      SDL_CreateTexture(store_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                        picture.width(), picture.height());
  if (!texture) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  auto* rows = static_cast<uint8_t*>(pixels);
  bool decoded = picture.decodeInto(rows, static_cast<std::size_t>(pitch));
  // The alpha bytes are examined before the unlock, since `rows` may not be used after it.
  bool opaque = decoded && allOpaque(rows, picture.width(), picture.height(), pitch);
  SDL_UnlockTexture(texture);
  if (!decoded) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return texture;
}
