#include "engine/kit/SdlGraphics.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"

SDL_Surface* DecodePicture(const void* data, std::size_t size, bool argb) {
    if (data == nullptr || size == 0 || size > std::size_t(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (rw == nullptr) return nullptr;
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (argb && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

namespace {

// Released textures kept for reuse: a screenful of pictures several times over.
constexpr std::size_t kKeptBytes = 32u << 20;
constexpr std::size_t kKeptCount = 64;

std::size_t TextureBytes(std::uint32_t format, int width, int height) {
    return std::size_t(width) * std::size_t(height) * std::size_t(SDL_BYTESPERPIXEL(format));
}

KitPixelView ViewOf(SDL_Surface* surface) {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
            surface->pitch / 4};
}

}  // namespace

SdlGraphics::Texture::~Texture() {
    SDL_FreeSurface(picture);
}

SdlGraphics::SdlGraphics() : mainThread_(std::this_thread::get_id()) {}

SdlGraphics::~SdlGraphics() {
    FreeAll();
}

void SdlGraphics::AttachRenderer(SDL_Renderer* renderer) {
    if (renderer == nullptr) FreeAll();
    DestroyKept();
    renderer_ = renderer;
    mainThread_ = std::this_thread::get_id();
    rendererFormats_.clear();
    SDL_RendererInfo info;
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0)
        rendererFormats_.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
}

bool SdlGraphics::BeginScene() {
    if (renderer_ == nullptr) return false;
    DestroyPending();
    vertexCount_ = 0;
    batchTexture_ = 0;
    batchSdl_ = nullptr;
    return true;
}

void SdlGraphics::Clear(std::uint32_t colour) {
    if (renderer_ == nullptr) return;
    Flush();
    SDL_SetRenderDrawColor(renderer_, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour),
                           Uint8(colour >> 24));
    SDL_RenderClear(renderer_);
}

void SdlGraphics::EndScene() {
    if (renderer_ == nullptr) return;
    Flush();
    SDL_RenderPresent(renderer_);
}

void SdlGraphics::RenderQuad(const KitQuad& quad) {
    if (renderer_ == nullptr) return;
    if (quad.texture != batchTexture_ || quad.blend != batchBlend_ || vertexCount_ == 0) {
        Flush();
        batchTexture_ = quad.texture;
        batchBlend_ = quad.blend;
        batchSdl_ = quad.texture != 0 ? Resolve(quad.texture) : nullptr;
        // A texture that no longer exists is not drawn (not even as a filled rectangle).
        if (quad.texture != 0 && batchSdl_ == nullptr) return;
    } else if (quad.texture != 0 && batchSdl_ == nullptr) {
        return;
    }
    if (vertexCount_ + 4 > vertexCapacity_) {
        std::size_t capacity = vertexCapacity_ == 0 ? 4096 : vertexCapacity_ * 2;
        auto grown = std::make_unique<SDL_Vertex[]>(capacity);
        std::copy(vertices_.get(), vertices_.get() + vertexCount_, grown.get());
        vertices_ = std::move(grown);
        vertexCapacity_ = capacity;
    }
    SDL_Vertex* out = vertices_.get() + vertexCount_;
    for (const KitVertex& v : quad.v) {
        out->position = {v.x, v.y};
        out->color = {Uint8(v.colour >> 16), Uint8(v.colour >> 8), Uint8(v.colour),
                      Uint8(v.colour >> 24)};
        out->tex_coord = {v.u, v.v};
        ++out;
    }
    vertexCount_ += 4;
}

void SdlGraphics::Flush() {
    if (vertexCount_ == 0 || renderer_ == nullptr) {
        vertexCount_ = 0;
        return;
    }
    std::size_t quadCount = vertexCount_ / 4;
    while (indices_.size() < quadCount * 6) {
        int base = int(indices_.size() / 6) * 4;
        for (int i : {0, 1, 2, 2, 3, 0})
            indices_.push_back(base + i);
    }
    SDL_BlendMode mode =
        (batchBlend_ & KitBlendAlphaBlend) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
    if (batchSdl_ != nullptr)
        SDL_SetTextureBlendMode(batchSdl_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, batchSdl_, vertices_.get(), int(vertexCount_), indices_.data(),
                       int(quadCount * 6));
    ++geometryCalls_;
    vertexCount_ = 0;
}

KitTexture SdlGraphics::Add(std::unique_ptr<Texture> texture) {
    std::lock_guard lock(mutex_);
    KitTexture handle = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    textures_[handle] = std::move(texture);
    return handle;
}

KitTexture SdlGraphics::LoadFromMemory(const void* data, std::size_t size, bool bits32,
                                       bool greyscale) {
    // A 32-bit picture needing no pixel work keeps its decoded form until the first draw.
    SDL_Surface* picture = DecodePicture(data, size, greyscale || !bits32);
    if (picture == nullptr) {
        Log(LogError, u"Can't create texture");
        return 0;
    }
    if (bits32) {
        if (greyscale) MakeGreyscale(ViewOf(picture));
    } else {
        ReduceToR5G6B5(ViewOf(picture));
        if (greyscale) MakeGreyscaleR5G6B5(ViewOf(picture));
    }
    auto texture = std::make_unique<Texture>();
    texture->width = picture->w;
    texture->height = picture->h;
    texture->picture = picture;
    return Add(std::move(texture));
}

KitTexture SdlGraphics::LoadWithMaskFromMemory(const void* colourData, std::size_t colourSize,
                                               const void* maskData, std::size_t maskSize,
                                               bool greyscale) {
    SDL_Surface* colour = DecodePicture(colourData, colourSize, true);
    SDL_Surface* mask = colour != nullptr ? DecodePicture(maskData, maskSize, true) : nullptr;
    if (mask == nullptr) {
        SDL_FreeSurface(colour);
        Log(LogError, u"Can't create texture");
        return 0;
    }
    // Both pictures load as a greyscale load would give them: the alpha is the mask's blue
    // after the averaging.
    if (greyscale) {
        MakeGreyscale(ViewOf(colour));
        MakeGreyscale(ViewOf(mask));
    }
    if (!ApplyMaskAlpha(ViewOf(colour), ViewOf(mask)))
        LogFormat(LogError, u"Texture mask is %dx%d, picture %dx%d: transparent outside the mask",
                  mask->w, mask->h, colour->w, colour->h);
    SDL_FreeSurface(mask);
    auto texture = std::make_unique<Texture>();
    texture->width = colour->w;
    texture->height = colour->h;
    texture->picture = colour;
    return Add(std::move(texture));
}

SDL_Texture* SdlGraphics::Resolve(KitTexture handle) {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(handle);
    if (it == textures_.end()) return nullptr;
    Texture& texture = *it->second;
    if (texture.sdl == nullptr && renderer_ != nullptr && texture.picture != nullptr) {
        texture.sdl = MakeTexture(texture.picture);
        if (texture.sdl == nullptr) {
            Log(LogError, u"Can't create texture");
            return nullptr;
        }
        // The pixels live on in the SDL_Texture.
        SDL_FreeSurface(texture.picture);
        texture.picture = nullptr;
    }
    return texture.sdl;
}

SDL_Texture* SdlGraphics::MakeTexture(SDL_Surface* picture) {
    const std::uint32_t format = picture->format->format;
    // Only pictures the renderer takes as they are: others are converted on the way in.
    const bool direct = picture->format->palette == nullptr && !SDL_HasColorKey(picture) &&
                        !SDL_MUSTLOCK(picture) &&
                        std::find(rendererFormats_.begin(), rendererFormats_.end(), format) !=
                            rendererFormats_.end();
    if (direct) {
        auto it = std::find_if(kept_.begin(), kept_.end(), [&](const KeptTexture& k) {
            return k.format == format && k.width == picture->w && k.height == picture->h;
        });
        if (it != kept_.end()) {
            SDL_Texture* reused = it->sdl;
            keptBytes_ -= TextureBytes(it->format, it->width, it->height);
            kept_.erase(it);
            if (SDL_UpdateTexture(reused, nullptr, picture->pixels, picture->pitch) == 0) {
                // As a new texture from this picture would be.
                SDL_SetTextureColorMod(reused, 255, 255, 255);
                SDL_SetTextureAlphaMod(reused, 255);
                return reused;
            }
            SDL_DestroyTexture(reused);
        }
    }
    return SDL_CreateTextureFromSurface(renderer_, picture);
}

void SdlGraphics::Recycle(SDL_Texture* texture) {
    std::uint32_t format = 0;
    int access = 0, width = 0, height = 0;
    if (renderer_ == nullptr || SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STATIC) {
        SDL_DestroyTexture(texture);
        return;
    }
    const std::size_t bytes = TextureBytes(format, width, height);
    if (bytes > kKeptBytes) {
        SDL_DestroyTexture(texture);
        return;
    }
    while (!kept_.empty() && (keptBytes_ + bytes > kKeptBytes || kept_.size() >= kKeptCount)) {
        keptBytes_ -= TextureBytes(kept_.front().format, kept_.front().width, kept_.front().height);
        SDL_DestroyTexture(kept_.front().sdl);
        kept_.erase(kept_.begin());
    }
    kept_.push_back({texture, format, width, height});
    keptBytes_ += bytes;
}

void SdlGraphics::DestroyKept() {
    for (const KeptTexture& k : kept_)
        SDL_DestroyTexture(k.sdl);
    kept_.clear();
    keptBytes_ = 0;
}

bool SdlGraphics::Prepare(KitTexture texture) {
    return Resolve(texture) != nullptr;
}

void SdlGraphics::Free(KitTexture handle) {
    std::unique_ptr<Texture> texture;
    {
        std::lock_guard lock(mutex_);
        auto it = textures_.find(handle);
        if (it == textures_.end()) return;
        texture = std::move(it->second);
        textures_.erase(it);
    }
    if (texture->sdl == nullptr) return;
    if (std::this_thread::get_id() == mainThread_) {
        if (batchSdl_ == texture->sdl) Flush();
        if (batchSdl_ == texture->sdl) {
            batchSdl_ = nullptr;
            batchTexture_ = 0;
        }
        Recycle(texture->sdl);
    } else {
        std::lock_guard lock(mutex_);
        destroyLater_.push_back(texture->sdl);
    }
}

void SdlGraphics::DestroyPending() {
    std::vector<SDL_Texture*> pending;
    {
        std::lock_guard lock(mutex_);
        pending.swap(destroyLater_);
    }
    for (SDL_Texture* texture : pending)
        SDL_DestroyTexture(texture);
}

int SdlGraphics::Width(KitTexture handle) {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(handle);
    return it == textures_.end() ? 0 : it->second->width;
}

int SdlGraphics::Height(KitTexture handle) {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(handle);
    return it == textures_.end() ? 0 : it->second->height;
}

void SdlGraphics::FreeAll() {
    vertexCount_ = 0;
    batchSdl_ = nullptr;
    batchTexture_ = 0;
    DestroyPending();
    DestroyKept();
    std::lock_guard lock(mutex_);
    for (auto& [handle, texture] : textures_)
        if (texture->sdl != nullptr) SDL_DestroyTexture(texture->sdl);
    textures_.clear();
}
