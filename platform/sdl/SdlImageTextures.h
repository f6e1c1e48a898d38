// The textures one renderer makes from pictures, each at the pixel size it is drawn at, so that
// drawing copies without scaling. Once a texture holds a picture its pixels are let go (the
// texture is a copy of them); another size decodes them again. A texture goes when its
// picture's source is destroyed, or with this cache, whichever comes first. Main thread only.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/ImageSource.h"

// Where a resizable picture is cut: its caps in the picture's pixels, and in the texture's.
struct SdlImageSlices {
  int sourceLeft = 0, sourceTop = 0, sourceRight = 0, sourceBottom = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SdlImageSlices&) const = default;
};

class SdlImageTextures {
 public:
  using Slices = SdlImageSlices;

  explicit SdlImageTextures(SDL_Renderer* renderer);
  ~SdlImageTextures();
  SdlImageTextures(const SdlImageTextures&) = delete;
  SdlImageTextures& operator=(const SdlImageTextures&) = delete;

  // The picture scaled to `width` x `height` pixels, without blending when it is fully
  // opaque; made on first use, from pixels decoded then if the source holds none. Null when
  // the picture is undecodable or SDL cannot make it. With slices, the caps keep their size and
  // only what lies between them stretches.
  SDL_Texture* textureFor(const ImageSource& picture, int width, int height,
                          const Slices& slices = Slices{});
  // Whether the renderer is SDL's software one, whose streaming textures are plain memory.
  bool drawsInMemory() const { return store_->drawsInMemory; }
  // How many textures are alive now.
  std::size_t liveCount() const;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    Slices slices;
  };
  // Shared with the pictures' destruction callbacks, which hold it weakly: a picture that
  // outlives the cache finds it gone and does nothing.
  struct Store {
    SDL_Renderer* renderer = nullptr;
    // SDL's software renderer, whose streaming texture is its pixels themselves, with no copy
    // beside them: a picture at its own size is decoded straight into one.
    bool drawsInMemory = false;
    std::unordered_map<const ImageSource*, std::vector<Texture>> byPicture;
    void forget(const ImageSource* picture);
  };

  // The picture's textures, an entry made (and tied to the picture's end) on first use.
  std::vector<Texture>& texturesOf(const ImageSource& picture);
  bool decodesStraightIn(const ImageSource& picture, int width, int height,
                         const Slices& slices) const;
  // The picture at its own size, decoded into a texture's pixels: no copy of them is made or
  // kept.
  SDL_Texture* decodeIntoTexture(const ImageSource& picture) const;
  SDL_Texture* makeTexture(const ImageData& image, int width, int height,
                           const Slices& slices) const;

  std::shared_ptr<Store> store_;
};
