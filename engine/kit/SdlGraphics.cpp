#include "engine/kit/SdlGraphics.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

bool DecodePicture(const void* data, std::size_t size, int* width, int* height,
                   std::vector<std::uint32_t>* pixels) {
    if (data == nullptr || size == 0 || size > std::size_t(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (rw == nullptr) return false;
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (surface == nullptr) return false;
    bool ok = surface->w > 0 && surface->h > 0;
    if (ok) {
        *width = surface->w;
        *height = surface->h;
        pixels->resize(std::size_t(surface->w) * std::size_t(surface->h));
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        ok = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                               surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels->data(),
                               surface->w * 4) == 0;
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return ok;
}

SdlGraphics::SdlGraphics() : mainThread_(std::this_thread::get_id()) {}

SdlGraphics::~SdlGraphics() {
    FreeAll();
}

void SdlGraphics::AttachRenderer(SDL_Renderer* renderer) {
    if (renderer == nullptr) FreeAll();
    renderer_ = renderer;
    mainThread_ = std::this_thread::get_id();
}

bool SdlGraphics::BeginScene() {
    if (renderer_ == nullptr) return false;
    DestroyPending();
    vertices_.clear();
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
    if (quad.texture != batchTexture_ || quad.blend != batchBlend_ || vertices_.empty()) {
        Flush();
        batchTexture_ = quad.texture;
        batchBlend_ = quad.blend;
        batchSdl_ = quad.texture != 0 ? Resolve(quad.texture) : nullptr;
        // A texture that no longer exists is not drawn (not even as a filled rectangle).
        if (quad.texture != 0 && batchSdl_ == nullptr) return;
    } else if (quad.texture != 0 && batchSdl_ == nullptr) {
        return;
    }
    for (const KitVertex& v : quad.v) {
        SDL_Vertex out;
        out.position = {v.x, v.y};
        out.color = {Uint8(v.colour >> 16), Uint8(v.colour >> 8), Uint8(v.colour),
                     Uint8(v.colour >> 24)};
        out.tex_coord = {v.u, v.v};
        vertices_.push_back(out);
    }
}

void SdlGraphics::Flush() {
    if (vertices_.empty() || renderer_ == nullptr) {
        vertices_.clear();
        return;
    }
    std::size_t quadCount = vertices_.size() / 4;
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
    SDL_RenderGeometry(renderer_, batchSdl_, vertices_.data(), int(vertices_.size()),
                       indices_.data(), int(quadCount * 6));
    ++geometryCalls_;
    vertices_.clear();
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
    KitPixels picture;
    if (!DecodePicture(data, size, &picture.width, &picture.height, &picture.argb)) {
        Log(LogError, u"Can't create texture");
        return 0;
    }
    if (bits32) {
        if (greyscale) MakeGreyscale(picture);
    } else {
        ReduceToR5G6B5(picture);
        if (greyscale) MakeGreyscaleR5G6B5(picture);
    }
    auto texture = std::make_unique<Texture>();
    texture->width = picture.width;
    texture->height = picture.height;
    texture->pixels = std::move(picture.argb);
    return Add(std::move(texture));
}

KitTexture SdlGraphics::LoadWithMaskFromMemory(const void* colourData, std::size_t colourSize,
                                               const void* maskData, std::size_t maskSize,
                                               bool greyscale) {
    KitPixels colour, mask;
    if (!DecodePicture(colourData, colourSize, &colour.width, &colour.height, &colour.argb) ||
        !DecodePicture(maskData, maskSize, &mask.width, &mask.height, &mask.argb)) {
        Log(LogError, u"Can't create texture");
        return 0;
    }
    if (greyscale) MakeGreyscale(colour);
    if (!ApplyMaskAlpha(colour, mask))
        LogFormat(LogError, u"Texture mask is %dx%d, picture %dx%d: transparent outside the mask",
                  mask.width, mask.height, colour.width, colour.height);
    auto texture = std::make_unique<Texture>();
    texture->width = colour.width;
    texture->height = colour.height;
    texture->pixels = std::move(colour.argb);
    return Add(std::move(texture));
}

SDL_Texture* SdlGraphics::Resolve(KitTexture handle) {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(handle);
    if (it == textures_.end()) return nullptr;
    Texture& texture = *it->second;
    if (texture.sdl == nullptr && renderer_ != nullptr && !texture.pixels.empty()) {
        texture.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
        if (texture.sdl == nullptr) {
            Log(LogError, u"Can't create texture");
            return nullptr;
        }
        SDL_UpdateTexture(texture.sdl, nullptr, texture.pixels.data(), texture.width * 4);
        // The pixels live on in the SDL_Texture.
        std::vector<std::uint32_t>().swap(texture.pixels);
    }
    return texture.sdl;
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
        SDL_DestroyTexture(texture->sdl);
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
    vertices_.clear();
    batchSdl_ = nullptr;
    batchTexture_ = 0;
    DestroyPending();
    std::lock_guard lock(mutex_);
    for (auto& [handle, texture] : textures_)
        if (texture->sdl != nullptr) SDL_DestroyTexture(texture->sdl);
    textures_.clear();
}
