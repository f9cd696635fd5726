#include "engine/kit/SdlGraphics.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/kit/DdsPicture.h"
#include "engine/kit/ImageSize.h"
#include "engine/kit/SdlDds.h"

namespace {

bool IsPng(const void* data, std::size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

// PNG through libpng's simplified reader: what goes wrong comes back as text for the log,
// where the default handlers would print every error and warning on standard error.
SDL_Surface* DecodePng(const void* data, std::size_t size, int maxWidth, int maxHeight) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        LogFormat(LogError, u"Picture not decoded: %s", image.message);
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > std::uint32_t(maxWidth) ||
        image.height > std::uint32_t(maxHeight)) {
        LogFormat(LogError, u"Picture not decoded: %ux%u is larger than %dx%d", image.width,
                  image.height, maxWidth, maxHeight);
        png_image_free(&image);
        return nullptr;
    }
    // A8R8G8B8 words lie in memory as B, G, R, A on a little-endian machine.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height),
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        LogFormat(LogError, u"Picture not decoded: %s", image.message);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// JPEG through SDL_image, which keeps libjpeg's messages to itself; its size is known from
// the header before anything is decoded.
SDL_Surface* DecodeJpeg(const void* data, std::size_t size, int maxWidth, int maxHeight) {
    int width = 0, height = 0;
    if (!ReadImageSize(data, size, &width, &height)) {
        Log(LogError, u"Picture not decoded: neither PNG nor JPEG");
        return nullptr;
    }
    if (width > maxWidth || height > maxHeight) {
        LogFormat(LogError, u"Picture not decoded: %dx%d is larger than %dx%d", width, height,
                  maxWidth, maxHeight);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (rw == nullptr) return nullptr;
    SDL_Surface* surface = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (surface == nullptr) LogFormat(LogError, u"Picture not decoded: %s", SDL_GetError());
    return surface;
}

}  // namespace

SDL_Surface* DecodePicture(const void* data, std::size_t size, bool argb, int maxWidth,
                           int maxHeight) {
    if (data == nullptr || size == 0 || size > std::size_t(INT32_MAX)) return nullptr;
    maxWidth = std::clamp(maxWidth, 1, kMaxPictureSide);
    maxHeight = std::clamp(maxHeight, 1, kMaxPictureSide);
    // DDS data is read in its own format first (its header bounded the same way); then PNG
    // or JPEG.
    SDL_Surface* surface = nullptr;
    if (IsDds(data, size)) surface = DecodeDdsSurface(data, size, maxWidth, maxHeight);
    if (surface == nullptr)
        surface = IsPng(data, size) ? DecodePng(data, size, maxWidth, maxHeight)
                                    : DecodeJpeg(data, size, maxWidth, maxHeight);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0 || surface->w > maxWidth ||
        surface->h > maxHeight) {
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
// Released pictures kept by the bytes they came from: what a scene and the one after it
// share, and the frames of the animations that come back.
constexpr std::size_t kReleasedBytes = 64u << 20;

// A key of the bytes a picture is decoded from and how: eight bytes at a time multiplied
// into the state, with the sizes and flags mixed in. Zero stands for none.
std::uint64_t PictureKey(const void* data, std::size_t size, const void* maskData,
                         std::size_t maskSize, bool bits32, bool greyscale) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (std::uint64_t(size) << 2) ^ (bits32 ? 1u : 0u) ^
                      (greyscale ? 2u : 0u);
    auto mix = [&](std::uint64_t word) {
        h ^= word;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    auto run = [&](const void* bytes, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(bytes);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, p + i, n - i);
        mix(tail ^ (std::uint64_t(n) << 56));
    };
    if (data != nullptr) run(data, size);
    if (maskData != nullptr) {
        mix(0xC4CEB9FE1A85EC53ull ^ maskSize);
        run(maskData, maskSize);
    }
    return h == 0 ? 1 : h;
}

std::size_t PictureBytes(int width, int height) {
    return std::size_t(width) * std::size_t(height) * 4;
}

std::size_t TextureBytes(std::uint32_t format, int width, int height) {
    return std::size_t(width) * std::size_t(height) * std::size_t(SDL_BYTESPERPIXEL(format));
}

KitPixelView ViewOf(SDL_Surface* surface) {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
            surface->pitch / 4};
}

// The software renderer maps a texture onto a triangle (one that is not an upright rectangle)
// with 32-bit products of a texel coordinate and the triangle's area on its half-pixel grid,
// eight times the area in pixels. Past 2^31 they wrap and it reads far outside the texture:
// a picture of about the screen's size turned even slightly is enough. Such quads are drawn
// as smaller triangles, each level of splitting a quarter of the area, well below that bound.
constexpr double kSoftwareTriangleBound = double(1u << 29);
// Beyond this many levels a quad is far larger than any screen: it is left out.
constexpr int kMaxSplitLevels = 8;
// A turned see-through quad is drawn within the strips it shows in when they hold at most
// this share of it and spare at least this many pixels: each strip is a draw call of its own,
// where small quads of one picture (sparkles) are drawn together.
constexpr double kStripsWorth = 0.9;
constexpr double kLeastStripSaving = 8192;

// Quads the software renderer copies as rectangles instead of mapping triangles: upright,
// not mirrored, one colour, texture coordinates along the sides.
bool IsPlainRectangle(const KitQuad& q) {
    const KitVertex* v = q.v;
    return v[0].x == v[3].x && v[1].x == v[2].x && v[0].y == v[1].y && v[2].y == v[3].y &&
           v[1].x > v[0].x && v[3].y > v[0].y && v[0].u == v[3].u && v[1].u == v[2].u &&
           v[0].v == v[1].v && v[2].v == v[3].v && v[1].u > v[0].u && v[3].v > v[0].v &&
           v[0].colour == v[1].colour && v[0].colour == v[2].colour && v[0].colour == v[3].colour;
}

// Levels of splitting that keep both triangles of a quad within the software renderer's
// bound; 0 when it can be drawn as it is, past kMaxSplitLevels when it cannot be drawn.
int SoftwareSplitLevels(const KitQuad& q, int textureWidth, int textureHeight, float scaleX,
                        float scaleY) {
    double texel = 1;
    for (const KitVertex& v : q.v)
        texel = std::max({texel, std::fabs(double(v.u)) * textureWidth + 1,
                          std::fabs(double(v.v)) * textureHeight + 1});
    auto doubledArea = [&](int a, int b, int c) {
        const KitVertex &p = q.v[a], &r = q.v[b], &t = q.v[c];
        return std::fabs((double(r.x) - p.x) * (double(t.y) - p.y) -
                         (double(r.y) - p.y) * (double(t.x) - p.x));
    };
    double product = std::max(doubledArea(0, 1, 2), doubledArea(2, 3, 0)) * 4 *
                     std::fabs(double(scaleX) * scaleY) * texel;
    int levels = 0;
    while (product >= kSoftwareTriangleBound && levels <= kMaxSplitLevels) {
        product /= 4;
        ++levels;
    }
    return levels;
}

// Whether every pixel of a decoded picture has full alpha. Pictures of a palette or a colour
// key count as see-through; a format without alpha is opaque.
bool IsOpaquePicture(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->palette != nullptr || SDL_HasColorKey(surface)) return false;
    if (!SDL_ISPIXELFORMAT_ALPHA(format->format) || format->Amask == 0) return true;
    if (format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    const std::uint32_t mask = format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

// What of a decoded picture shows and what is opaque; a picture of a format this cannot read
// counts as showing all of it, nothing opaque.
PictureCover CoverOfPicture(SDL_Surface* surface, bool opaque) {
    if (opaque) return OpaqueCover(surface->w, surface->h);
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4 || format->Amask == 0 || format->palette != nullptr ||
        SDL_HasColorKey(surface) || SDL_MUSTLOCK(surface))
        return {{0, 0, surface->w, surface->h}, nullptr};
    return FindCover(static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h,
                     surface->pitch / 4, format->Amask);
}

// Area of a quad within the screen rectangle (0, 0) - (width, height): the quad clipped
// edge by edge, then its outline's area.
double AreaWithin(const KitQuad& q, double left, double top, double right, double bottom) {
    struct Point {
        double x, y;
    };
    std::vector<Point> poly, next;
    poly.reserve(8);
    next.reserve(8);
    for (const KitVertex& v : q.v)
        poly.push_back({double(v.x), double(v.y)});
    // Each edge: inside when the value is >= 0.
    auto clip = [&](auto inside) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Point a = poly[i], b = poly[(i + 1) % poly.size()];
            const double da = inside(a), db = inside(b);
            if (da >= 0) next.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                const double t = da / (da - db);
                next.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
        poly.swap(next);
    };
    clip([&](Point p) { return p.x - left; });
    clip([&](Point p) { return right - p.x; });
    clip([&](Point p) { return p.y - top; });
    clip([&](Point p) { return bottom - p.y; });
    double area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) / 2;
}

double AreaOnScreen(const KitQuad& q, double width, double height) {
    return AreaWithin(q, 0, 0, width, height);
}

bool SameStep(const KitQuad& a, const KitQuad& b) {
    return std::memcmp(&a, &b, sizeof(KitQuad)) == 0;
}

// Opening steps worth composing: at least this many screens of pixels drawn.
constexpr double kComposeScreens = 1.25;
// At most this many screens of a frame drawn again over its composition.
constexpr double kDirtyScreens = 1.0;
// Frames a composition drew: below the first it lived short, from the second long.
constexpr int kShortLived = 8, kLongLived = 64;
// Frames to wait after a short-lived composition, doubling up to the most.
constexpr int kCooldownMost = 256;
// Steps held since the composition was made, drawn again each frame: past this many screens
// they are composed too.
constexpr double kSettledScreens = 0.125;
// Frames a step must have been drawn as it is to be composed: a second and a half.
constexpr std::uint64_t kSteadyFrames = 10;

SDL_Vertex ToSdl(const KitVertex& v) {
    return {{v.x, v.y},
            {Uint8(v.colour >> 16), Uint8(v.colour >> 8), Uint8(v.colour), Uint8(v.colour >> 24)},
            {v.u, v.v}};
}

// The point of triangle (a, b, c) at weights (n - i - j, i, j) / n. Products are exact in
// double and the sum does not depend on the order of the corners, so the two triangles of a
// quad give the same points along their shared side.
SDL_Vertex Blend(const KitVertex& a, const KitVertex& b, const KitVertex& c, int i, int j, int n) {
    const double wa = n - i - j, wb = i, wc = j;
    auto mix = [&](float pa, float pb, float pc) {
        return float((pa * wa + pb * wb + pc * wc) / n);
    };
    auto channel = [&](int shift) {
        double value =
            (double((a.colour >> shift) & 0xFF) * wa + double((b.colour >> shift) & 0xFF) * wb +
             double((c.colour >> shift) & 0xFF) * wc) /
            n;
        return Uint8(std::lround(value));
    };
    return {{mix(a.x, b.x, c.x), mix(a.y, b.y, c.y)},
            {channel(16), channel(8), channel(0), channel(24)},
            {mix(a.u, b.u, c.u), mix(a.v, b.v, c.v)}};
}

}  // namespace

SdlGraphics::Texture::~Texture() {
    SDL_FreeSurface(picture);
}

struct SdlGraphics::SoftwareGlCalls {
    void (*pixelStorei)(unsigned pname, int param) = nullptr;
    void (*texImage2D)(unsigned target, int level, int internalFormat, int width, int height,
                       int border, unsigned format, unsigned type, const void* pixels) = nullptr;
};

SdlGraphics::SdlGraphics() : mainThread_(std::this_thread::get_id()) {}

SdlGraphics::~SdlGraphics() {
    FreeAll();
}

void SdlGraphics::AttachRenderer(SDL_Renderer* renderer) {
    if (renderer == nullptr) FreeAll();
    DropComposition();
    presentedValid_ = false;
    presented_.clear();
    inFrame_ = false;
    DestroyKept();
    renderer_ = renderer;
    mainThread_ = std::this_thread::get_id();
    rendererFormats_.clear();
    softwareRenderer_ = false;
    SDL_RendererInfo info{};
    int maxWidth = kMaxPictureSide, maxHeight = kMaxPictureSide;
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
        rendererFormats_.assign(info.texture_formats,
                                info.texture_formats + info.num_texture_formats);
        softwareRenderer_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // 0: the renderer names no bound of its own.
        if (info.max_texture_width > 0) maxWidth = std::min(maxWidth, info.max_texture_width);
        if (info.max_texture_height > 0) maxHeight = std::min(maxHeight, info.max_texture_height);
    }
    maxPictureWidth_ = maxWidth;
    maxPictureHeight_ = maxHeight;
    softwareGl_.reset();
    // SDL's OpenGL renderer stores its textures as GL_RGBA8, which Mesa's llvmpipe keeps in
    // RGBA byte order; its fast paths take only BGRA, the window's order.
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
        SDL_strcmp(info.name, "opengl") == 0 && SDL_GL_GetCurrentContext() != nullptr) {
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name =
            getString != nullptr ? getString(0x1F01) : nullptr;  // GL_RENDERER
        auto calls = std::make_unique<SoftwareGlCalls>();
        calls->pixelStorei =
            reinterpret_cast<decltype(calls->pixelStorei)>(SDL_GL_GetProcAddress("glPixelStorei"));
        calls->texImage2D =
            reinterpret_cast<decltype(calls->texImage2D)>(SDL_GL_GetProcAddress("glTexImage2D"));
        if (name != nullptr && std::strstr(reinterpret_cast<const char*>(name), "llvmpipe") &&
            calls->pixelStorei != nullptr && calls->texImage2D != nullptr)
            softwareGl_ = std::move(calls);
    }
}

void SdlGraphics::StoreForSoftwareGl(SDL_Texture* texture, const void* pixels, int pitch) {
    std::uint32_t format = 0;
    int width = 0, height = 0;
    if (softwareGl_ == nullptr || !storeForSoftwareGl_ || texture == nullptr ||
        SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || (pixels != nullptr && pitch % 4 != 0))
        return;
    FlushBatch();
    float texW = 0, texH = 0;
    if (SDL_GL_BindTexture(texture, &texW, &texH) != 0) return;
    // Texture coordinates of 1 are a GL_TEXTURE_2D of the texture's own size (not a
    // rectangle texture, nor one padded to a power of two).
    if (texW == 1 && texH == 1) {
        constexpr unsigned kTexture2D = 0x0DE1, kRgba = 0x1908, kBgra = 0x80E1,
                           kUnsignedByte = 0x1401, kUnpackRowLength = 0x0CF2;
        // Rows of 4-byte texels fit any unpack alignment, which stays SDL's.
        softwareGl_->pixelStorei(kUnpackRowLength, pixels != nullptr ? pitch / 4 : 0);
        // Unsized RGBA from BGRA bytes: Mesa stores it as given.
        softwareGl_->texImage2D(kTexture2D, 0, int(kRgba), width, height, 0, kBgra, kUnsignedByte,
                                pixels);
        softwareGl_->pixelStorei(kUnpackRowLength, 0);
    }
    SDL_GL_UnbindTexture(texture);
}

bool SdlGraphics::BeginScene() {
    if (renderer_ == nullptr) return false;
    DestroyPending();
    vertexCount_ = 0;
    indices_.clear();
    batchTexture_ = 0;
    batchSdl_ = nullptr;
    frame_.clear();
    inFrame_ = true;
    committed_ = !skipUnchanged_;
    clearPending_ = false;
    clearHidden_ = false;
    framePixels_ = {};
    screenWidth_ = screenHeight_ = 0;
    SDL_RenderGetLogicalSize(renderer_, &screenWidth_, &screenHeight_);
    if (screenWidth_ <= 0 || screenHeight_ <= 0)
        SDL_GetRendererOutputSize(renderer_, &screenWidth_, &screenHeight_);
    // Scaled to fit with bars beside the picture: only a clear reaches the bars.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    letterboxed_ = viewport.x != 0 || viewport.y != 0;
    std::vector<KitTexture> freed;
    {
        std::lock_guard lock(mutex_);
        freed.swap(freedOffThread_);
    }
    for (KitTexture handle : freed)
        if (std::any_of(composedSteps_.begin(), composedSteps_.end(),
                        [&](const KitQuad& q) { return q.blend != -1 && q.texture == handle; }))
            DropComposition();
    if (composed_ != nullptr &&
        (composedWidth_ != screenWidth_ || composedHeight_ != screenHeight_))
        DropComposition();
    usedComposition_ = false;
    return true;
}

void SdlGraphics::SetSparingDraws(bool on) {
    if (on == sparing_) return;
    SettlePendingClear();
    sparing_ = on;
    DropComposition();
    firstSeen_.clear();
    cooldown_ = 0;
    nextCooldown_ = 1;
}

void SdlGraphics::Invalidate() {
    presentedValid_ = false;
    // The composed picture may be lost with the window's (a renderer's targets reset).
    DropComposition();
}

void SdlGraphics::Clear(std::uint32_t colour) {
    if (renderer_ == nullptr) return;
    KitQuad clear;
    clear.blend = -1;
    clear.v[0].colour = colour;
    if (inFrame_) frame_.push_back(clear);
    if (!inFrame_ || committed_) IssueClear(colour);
}

void SdlGraphics::IssueClear(std::uint32_t colour) {
    FlushBatch();
    if (sparing_ && inFrame_) {
        // Drawn only if the next quad leaves some of the screen to it.
        clearPending_ = true;
        pendingColour_ = colour;
        return;
    }
    clearPending_ = false;
    if (counting_) framePixels_.total += ScreenPixels();
    SDL_SetRenderDrawColor(renderer_, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour),
                           Uint8(colour >> 24));
    SDL_RenderClear(renderer_);
}

void SdlGraphics::Commit() {
    if (committed_ || renderer_ == nullptr) return;
    committed_ = true;
    for (const KitQuad& step : frame_) {
        if (step.blend == -1)
            IssueClear(step.v[0].colour);
        else
            IssueQuad(step);
    }
}

void SdlGraphics::SettlePendingClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    if (counting_) framePixels_.total += ScreenPixels();
    SDL_SetRenderDrawColor(renderer_, Uint8(pendingColour_ >> 16), Uint8(pendingColour_ >> 8),
                           Uint8(pendingColour_), Uint8(pendingColour_ >> 24));
    SDL_RenderClear(renderer_);
}

namespace {

bool SameSteps(const std::vector<KitQuad>& a, const std::vector<KitQuad>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(KitQuad)) == 0);
}

}  // namespace

void SdlGraphics::EndScene() {
    if (renderer_ == nullptr) return;
    ++framesEnded_;
    if (sparing_ && inFrame_ && !committed_) LeaveOutHidden();
    const bool unchanged =
        inFrame_ && !committed_ && presentedValid_ && SameSteps(frame_, presented_);
    if (unchanged) {
        inFrame_ = false;
        lastPixels_ = {};
        return;
    }
    // Steps due to be composed are composed before the frame is drawn, and the frame is
    // drawn over them: drawing every step and then composing them too would make that one
    // frame take twice as long.
    bool updated = false;
    if (committed_ || !DrawOverComposition()) {
        updated = !committed_;
        if (!updated || !UpdateComposition() || !DrawOverComposition()) Commit();
    }
    SettlePendingClear();
    FlushBatch();
    SDL_RenderPresent(renderer_);
    ++framesPresented_;
    lastPixels_ = framePixels_;
    if (!updated) UpdateComposition();
    inFrame_ = false;
    presented_.swap(frame_);
    presentedValid_ = true;
}

namespace {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the last pixel
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Meets(const PixelRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    double Area() const { return Empty() ? 0 : double(x1 - x0) * double(y1 - y0); }
};

// The whole pixels a quad can touch on the screen, with a pixel to spare on each side.
PixelRect Bounds(const KitQuad& q, int width, int height) {
    if (q.blend == -1) return {0, 0, width, height};
    float x0 = q.v[0].x, x1 = x0, y0 = q.v[0].y, y1 = y0;
    for (const KitVertex& v : q.v) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    auto clamp = [](double value, int most) { return int(std::clamp(value, 0.0, double(most))); };
    return {clamp(std::floor(x0) - 1, width), clamp(std::floor(y0) - 1, height),
            clamp(std::ceil(x1) + 1, width), clamp(std::ceil(y1) + 1, height)};
}

// Rectangles merged until none meets another: each pixel then belongs to one at most.
void MergeRects(std::vector<PixelRect>& rects) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].Meets(rects[j])) {
                    rects[i] = {
                        std::min(rects[i].x0, rects[j].x0), std::min(rects[i].y0, rects[j].y0),
                        std::max(rects[i].x1, rects[j].x1), std::max(rects[i].y1, rects[j].y1)};
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
    }
}

// What of `rects` lies outside `hole`, as rectangles that do not meet.
void CutOut(std::vector<PixelRect>& rects, const PixelRect& hole) {
    std::vector<PixelRect> kept;
    for (const PixelRect& r : rects) {
        if (!r.Meets(hole)) {
            kept.push_back(r);
            continue;
        }
        const int y0 = std::max(r.y0, hole.y0), y1 = std::min(r.y1, hole.y1);
        for (const PixelRect& piece :
             {PixelRect{r.x0, r.y0, r.x1, y0}, PixelRect{r.x0, y1, r.x1, r.y1},
              PixelRect{r.x0, y0, std::max(r.x0, hole.x0), y1},
              PixelRect{std::min(r.x1, hole.x1), y0, r.x1, y1}})
            if (!piece.Empty()) kept.push_back(piece);
    }
    rects.swap(kept);
}

// `rect` added to `rects` (which do not meet) as the pieces of it outside them.
void AddDisjoint(std::vector<PixelRect>& rects, const PixelRect& rect) {
    std::vector<PixelRect> pieces{rect};
    for (const PixelRect& r : rects)
        if (r.Meets(rect)) CutOut(pieces, r);
    rects.insert(rects.end(), pieces.begin(), pieces.end());
}

// At most this many parts of a rectangle are drawn again each from their own step; past
// that the rectangle is drawn whole.
constexpr std::size_t kMostRegions = 128;

// A part of the screen drawn again over a composition, from step `from` of the frame on.
struct OverRegion {
    PixelRect rect;
    std::size_t from;
};

// How `frame` is drawn over a composition of `composedSteps`: the screen rectangles of its
// steps, and the parts drawn again each from their own step. False when the frame lacks a
// composed step, its other steps cover too much, or drawing it so would not draw fewer
// pixels than its quads do on their own.
bool PlanOverComposition(const std::vector<KitQuad>& frame,
                         const std::vector<KitQuad>& composedSteps, int width, int height,
                         std::vector<PixelRect>& bounds, std::vector<OverRegion>& regions) {
    const double screen = double(width) * double(height);
    std::vector<PixelRect> rects;
    bounds.clear();
    regions.clear();
    std::vector<bool> composed;
    bounds.reserve(frame.size());
    composed.reserve(frame.size());
    std::size_t matched = 0;
    for (const KitQuad& step : frame) {
        bounds.push_back(Bounds(step, width, height));
        composed.push_back(matched < composedSteps.size() &&
                           SameStep(step, composedSteps[matched]));
        if (composed.back()) {
            ++matched;
            continue;
        }
        if (step.blend == -1) return false;
        if (!bounds.back().Empty()) rects.push_back(bounds.back());
    }
    if (matched != composedSteps.size()) return false;
    MergeRects(rects);
    double dirty = 0;
    for (const PixelRect& r : rects)
        dirty += r.Area();
    if (dirty > kDirtyScreens * screen) return false;
    // Each pixel of a rectangle is drawn again from the first new step that touches it on,
    // when no composed step after that one touches it: there the composed picture holds
    // just the steps under it, as drawing them leaves it (an animation or a layer fading
    // over a scene that stays). Where a composed step after it touches, every step is
    // drawn; where no new step touches, nothing is.
    auto within = [](const PixelRect& a, const PixelRect& b) {
        return PixelRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                         std::min(a.y1, b.y1)};
    };
    for (const PixelRect& r : rects) {
        std::vector<OverRegion> parts;
        std::vector<PixelRect> open{r}, mine, covered;
        for (std::size_t i = 0; i < frame.size() && parts.size() <= kMostRegions; ++i) {
            if (composed[i] || !bounds[i].Meets(r)) continue;
            const PixelRect b = within(bounds[i], r);
            mine.clear();
            for (const PixelRect& o : open)
                if (o.Meets(b)) mine.push_back(within(o, b));
            if (mine.empty()) continue;
            CutOut(open, b);
            covered.clear();
            for (std::size_t j = i + 1; j < frame.size() && covered.size() <= kMostRegions; ++j)
                if (composed[j] && bounds[j].Meets(b)) AddDisjoint(covered, within(bounds[j], b));
            for (const PixelRect& c : covered) {
                for (const PixelRect& m : mine)
                    if (m.Meets(c)) parts.push_back({within(m, c), 0});
                CutOut(mine, c);
            }
            for (const PixelRect& m : mine)
                parts.push_back({m, i});
        }
        if (parts.size() > kMostRegions) {
            // Too fine: the whole rectangle from its first new step, but what composed steps
            // after it touch.
            parts.clear();
            std::size_t first = 0;
            while (composed[first] || !bounds[first].Meets(r))
                ++first;
            covered.clear();
            for (std::size_t j = first + 1; j < frame.size(); ++j)
                if (composed[j] && bounds[j].Meets(r)) covered.push_back(within(bounds[j], r));
            MergeRects(covered);
            open.assign(1, r);
            for (const PixelRect& c : covered) {
                CutOut(open, c);
                parts.push_back({c, 0});
            }
            for (const PixelRect& o : open)
                parts.push_back({o, first});
            if (parts.size() > kMostRegions) parts.assign(1, {r, 0});
        }
        regions.insert(regions.end(), parts.begin(), parts.end());
    }
    // It must pay: the picture and the steps within the rectangles draw fewer pixels than the
    // quads do on their own (the clear, which a quad may cover at once, left aside).
    double over = screen, plain = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const KitQuad& step = frame[i];
        if (step.blend == -1) continue;
        plain += AreaOnScreen(step, width, height);
        for (const OverRegion& g : regions) {
            const PixelRect& r = g.rect;
            if (i >= g.from && bounds[i].Meets(r)) over += AreaWithin(step, r.x0, r.y0, r.x1, r.y1);
        }
    }
    return over < plain;
}

}  // namespace

// The frame drawn from the composition: the composed picture, then, within the rectangles
// its other steps touch, the steps of the frame again in their order (all of them, or those
// from the first new one on where the picture holds just what lies under it). Outside those
// rectangles the frame's pixels are the composed steps' alone, which the picture holds; so
// the frame shows what drawing each step would show. False (nothing drawn) when the frame
// lacks a composed step or its other steps cover too much.
bool SdlGraphics::DrawOverComposition() {
    if (!sparing_ || composed_ == nullptr || composedSteps_.empty()) return false;
    std::vector<PixelRect> bounds;
    std::vector<OverRegion> regions;
    if (!PlanOverComposition(frame_, composedSteps_, screenWidth_, screenHeight_, bounds, regions))
        return false;
    committed_ = true;
    DrawComposition();
    for (const OverRegion& g : regions) {
        const PixelRect& r = g.rect;
        FlushBatch();
        const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_RenderSetClipRect(renderer_, &clip);
        clip_ = {r.x0, r.y0, r.x1, r.y1};
        clipping_ = true;
        for (std::size_t i = g.from; i < frame_.size(); ++i) {
            const KitQuad& step = frame_[i];
            if (step.blend == -1) {
                // A clear ignores the clip: the rectangle is filled instead.
                FlushBatch();
                const std::uint32_t c = step.v[0].colour;
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, Uint8(c >> 16), Uint8(c >> 8), Uint8(c),
                                       Uint8(c >> 24));
                SDL_RenderFillRect(renderer_, &clip);
                if (counting_) framePixels_.total += r.Area();
            } else if (bounds[i].Meets(r)) {
                IssueQuad(step);
            }
        }
        FlushBatch();
    }
    if (!regions.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    ++uses_;
    return true;
}

bool SdlGraphics::UpdateComposition() {
    if (!sparing_) return false;
    // How long each step of the frame has been drawn as it is now, by a key of its bytes.
    ++frameNumber_;
    std::unordered_map<std::uint64_t, std::uint64_t> seen;
    seen.reserve(frame_.size());
    for (const KitQuad& step : frame_) {
        const std::uint64_t key = PictureKey(&step, sizeof step, nullptr, 0, false, false);
        auto old = firstSeen_.find(key);
        seen.emplace(key, old != firstSeen_.end() ? old->second : frameNumber_);
    }
    firstSeen_.swap(seen);
    if (frame_.empty() || frame_[0].blend != -1) return false;
    if (usedComposition_) {
        // Steps that have held since the composition was made (a sky that moved a pixel)
        // are drawn again every frame: they are composed too once that pays.
        if (uses_ < kShortLived) return false;
        double settled = 0;
        std::size_t matched = 0;
        for (const KitQuad& step : frame_) {
            if (matched < composedSteps_.size() && SameStep(step, composedSteps_[matched])) {
                ++matched;
                continue;
            }
            const std::uint64_t key = PictureKey(&step, sizeof step, nullptr, 0, false, false);
            if (frameNumber_ - firstSeen_[key] >= kSteadyFrames)
                settled += AreaOnScreen(step, screenWidth_, screenHeight_);
        }
        if (settled < kSettledScreens * ScreenPixels()) return false;
    } else if (composed_ != nullptr && !composedSteps_.empty()) {
        // A composition that failed within a few frames: wait a while, longer each time, so
        // that a screen changing all over is not composed over and over.
        if (uses_ < kShortLived) {
            cooldown_ = nextCooldown_;
            nextCooldown_ = std::min(nextCooldown_ * 2, kCooldownMost);
        } else if (uses_ >= kLongLived) {
            nextCooldown_ = 1;
        }
        DropComposition();
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return false;
    }
    // The steps drawn as they are for a while; the others are drawn again over them.
    std::vector<KitQuad> steady;
    double pixels = 0, other = 0;
    for (const KitQuad& step : frame_) {
        const std::uint64_t key = PictureKey(&step, sizeof step, nullptr, 0, false, false);
        if (frameNumber_ - firstSeen_[key] >= kSteadyFrames) {
            steady.push_back(step);
            if (step.blend != -1) pixels += AreaOnScreen(step, screenWidth_, screenHeight_);
        } else {
            if (step.blend == -1) return false;
            other += Bounds(step, screenWidth_, screenHeight_).Area();
        }
    }
    if (steady.empty() || steady[0].blend != -1) return false;
    // It must pay: well over a screen of pixels composed, and little drawn again over it.
    if (pixels < kComposeScreens * ScreenPixels() || other > kDirtyScreens * ScreenPixels())
        return false;
    // Nor composed when this frame could not be drawn over them with fewer pixels (a layer
    // that changes under steps that stay): the composition would be made only to be dropped.
    std::vector<PixelRect> bounds;
    std::vector<OverRegion> regions;
    if (!PlanOverComposition(frame_, steady, screenWidth_, screenHeight_, bounds, regions)) {
        cooldown_ = nextCooldown_;
        nextCooldown_ = std::min(nextCooldown_ * 2, kCooldownMost);
        return false;
    }
    if (ComposeSteps(steady)) return true;
    DropComposition();
    return false;
}

bool SdlGraphics::ComposeSteps(const std::vector<KitQuad>& steps) {
    if (composed_ == nullptr) {
        composed_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      screenWidth_, screenHeight_);
        if (composed_ == nullptr) return false;
        StoreForSoftwareGl(composed_, nullptr, 0);
        composedWidth_ = screenWidth_;
        composedHeight_ = screenHeight_;
    }
    FlushBatch();
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, composed_) != 0) return false;
    counting_ = false;
    batchTexture_ = 0;
    batchSdl_ = nullptr;
    for (const KitQuad& step : steps) {
        if (step.blend == -1)
            IssueClear(step.v[0].colour);
        else
            IssueQuad(step);
    }
    SettlePendingClear();
    FlushBatch();
    batchTexture_ = 0;
    batchSdl_ = nullptr;
    counting_ = true;
    SDL_SetRenderTarget(renderer_, screen);
    composedSteps_ = steps;
    hasComposition_ = true;
    uses_ = 0;
    ++compositions_;
    return true;
}

void SdlGraphics::DrawComposition() {
    FlushBatch();
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (letterboxed_ && counting_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        framePixels_.total += ScreenPixels();
    }
    SDL_SetTextureBlendMode(composed_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(
        composed_, scaleX == 1 && scaleY == 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect screen{0, 0, composedWidth_, composedHeight_};
    SDL_RenderCopy(renderer_, composed_, nullptr, &screen);
    if (counting_) framePixels_.total += ScreenPixels();
    clearPending_ = false;
    batchTexture_ = 0;
    batchSdl_ = nullptr;
    usedComposition_ = true;
}

void SdlGraphics::DropComposition() {
    if (composed_ != nullptr) SDL_DestroyTexture(composed_);
    composed_ = nullptr;
    composedSteps_.clear();
    hasComposition_ = false;
}

void SdlGraphics::DropScene() {
    inFrame_ = false;
    clearPending_ = false;
    frame_.clear();
    vertexCount_ = 0;
    indices_.clear();
    // Anything sent already stays off the screen: the next frame clears and draws anew.
}

void SdlGraphics::RenderQuad(const KitQuad& quad) {
    if (renderer_ == nullptr) return;
    if (sparing_ && quad.texture != 0) {
        int width = 0, height = 0;
        PictureCover cover;
        {
            std::lock_guard lock(mutex_);
            auto it = textures_.find(quad.texture);
            if (it != textures_.end() && !it->second->opaque) {
                width = it->second->width;
                height = it->second->height;
                cover = it->second->cover;
            }
        }
        if (width > 0) {
            float scaleX = 1, scaleY = 1;
            SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
            CutToCover(quad, width, height, cover, scaleX == 1 && scaleY == 1, cut_);
            for (const KitQuad& piece : cut_.pieces)
                AddQuad(piece);
            return;
        }
    }
    AddQuad(quad);
}

bool SdlGraphics::PictureOf(KitTexture handle, int* width, int* height, bool* opaque,
                            PictureCover* cover) {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(handle);
    if (it == textures_.end()) return false;
    *width = it->second->width;
    *height = it->second->height;
    *opaque = it->second->opaque;
    *cover = it->second->cover;
    return true;
}

void SdlGraphics::LeaveOutHidden() {
    // The large opaque rectangles on whole pixels, by their step.
    struct Hider {
        std::size_t step;
        TexelRect pixels;
    };
    std::vector<Hider> hiders;
    const double least = ScreenPixels() / 16;
    int width = 0, height = 0;
    bool opaque = false;
    PictureCover cover;
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        const KitQuad& q = frame_[i];
        if (q.blend == -1 || (q.blend & KitBlendAlphaBlend) == 0 || (q.v[0].colour >> 24) != 0xFF ||
            !IsPlainRectangle(q))
            continue;
        const KitVertex &a = q.v[0], &b = q.v[2];
        if (a.x != std::floor(a.x) || a.y != std::floor(a.y) || b.x != std::floor(b.x) ||
            b.y != std::floor(b.y) || double(b.x - a.x) * double(b.y - a.y) < least)
            continue;
        if (q.texture != 0 && !(PictureOf(q.texture, &width, &height, &opaque, &cover) &&
                                (opaque || OverOpaque(q, width, height, cover))))
            continue;
        // Nothing shows past the screen's edges: one that reaches an edge hides all beyond it
        // (a bar across the screen hides a background that overhangs it).
        constexpr int kFar = 1 << 24;
        hiders.push_back({i,
                          {a.x <= 0 ? -kFar : int(a.x), a.y <= 0 ? -kFar : int(a.y),
                           b.x >= float(screenWidth_) ? kFar : int(b.x),
                           b.y >= float(screenHeight_) ? kFar : int(b.y)}});
    }
    if (hiders.empty()) return;
    // A clear that the background hides stays hidden once the background is cut.
    clearHidden_ = frame_.size() > 1 && frame_[0].blend == -1 && hiders[0].step == 1 &&
                   CoversScreen(frame_[1]);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        KitQuad q = frame_[i];
        bool shown = true, looked = false;
        for (const Hider& h : hiders) {
            if (h.step <= i || q.blend == -1) continue;
            if (q.texture != 0 && !looked) {
                looked = true;
                if (!PictureOf(q.texture, &width, &height, &opaque, &cover)) break;
            }
            if (!::LeaveOutHidden(q, width, height, h.pixels)) {
                shown = false;
                break;
            }
        }
        if (shown) frame_[kept++] = q;
    }
    frame_.resize(kept);
}

void SdlGraphics::AddQuad(const KitQuad& quad) {
    if (inFrame_) frame_.push_back(quad);
    if (!inFrame_ || committed_) IssueQuad(quad);
}

bool SdlGraphics::OpaqueQuad(const KitQuad& quad) const {
    if (!sparing_ || (quad.blend & KitBlendAlphaBlend) == 0) return false;
    for (const KitVertex& v : quad.v)
        if ((v.colour >> 24) != 0xFF) return false;
    return quad.texture == 0 ||
           (batchSdl_ != nullptr &&
            (batchPictureOpaque_ || OverOpaque(quad, batchWidth_, batchHeight_, batchCover_)));
}

bool SdlGraphics::CoversScreen(const KitQuad& q) const {
    if (!IsPlainRectangle(q) || q.v[0].x > 0 || q.v[0].y > 0 || q.v[2].x < float(screenWidth_) ||
        q.v[2].y < float(screenHeight_))
        return false;
    // The whole picture's area or a part of it: never sampled outside the texture.
    return q.texture == 0 || (q.v[0].u >= 0 && q.v[0].v >= 0 && q.v[2].u <= 1 && q.v[2].v <= 1);
}

void SdlGraphics::CountPixels(const KitQuad& quad, bool blended) {
    if (!counting_ || screenWidth_ <= 0 || screenHeight_ <= 0) return;
    const double area = clipping_ ? AreaWithin(quad, clip_.x0, clip_.y0, clip_.x1, clip_.y1)
                                  : AreaOnScreen(quad, screenWidth_, screenHeight_);
    framePixels_.total += area;
    if (blended) framePixels_.blended += area;
}

// Whether a quad shows its texture 1:1 on whole pixels of an unscaled renderer.
bool SdlGraphics::OneToOne(const KitQuad& q) const {
    if (!IsPlainRectangle(q) || batchWidth_ <= 0 || batchHeight_ <= 0) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;
    const float u0 = q.v[0].u * float(batchWidth_), u1 = q.v[1].u * float(batchWidth_);
    const float v0 = q.v[0].v * float(batchHeight_), v3 = q.v[3].v * float(batchHeight_);
    auto whole = [](float f) { return f == std::floor(f); };
    // A piece of a cut picture has its texture coordinates a hair past a texel's edge, so
    // that no renderer finds the texel before.
    auto close = [](float a, float b) { return std::fabs(a - b) <= 1e-3f; };
    return whole(q.v[0].x) && whole(q.v[0].y) && close(u0, std::round(u0)) &&
           close(v0, std::round(v0)) && close(q.v[1].x - q.v[0].x, u1 - u0) &&
           close(q.v[3].y - q.v[0].y, v3 - v0);
}

void SdlGraphics::IssueQuad(const KitQuad& quad) {
    if (quad.texture != batchTexture_ || quad.blend != batchBlend_ || vertexCount_ == 0) {
        FlushBatch();
        batchTexture_ = quad.texture;
        batchBlend_ = quad.blend;
        batchPictureOpaque_ = false;
        batchSdl_ =
            quad.texture != 0 ? Resolve(quad.texture, &batchPictureOpaque_, &batchCover_) : nullptr;
        batchWidth_ = batchHeight_ = 0;
        if (batchSdl_ != nullptr)
            SDL_QueryTexture(batchSdl_, nullptr, nullptr, &batchWidth_, &batchHeight_);
        batchNearest_ = batchSdl_ != nullptr && OneToOne(quad);
        // A texture that no longer exists is not drawn (not even as a filled rectangle).
        if (quad.texture != 0 && batchSdl_ == nullptr) return;
        batchOpaque_ = OpaqueQuad(quad);
    } else if (quad.texture != 0 && batchSdl_ == nullptr) {
        return;
    } else {
        // The sampling is the texture's, and blending or not the batch's: a change of either
        // starts a batch of its own.
        const bool nearest = batchSdl_ != nullptr && OneToOne(quad);
        const bool opaque = OpaqueQuad(quad);
        if (nearest != batchNearest_ || opaque != batchOpaque_) {
            FlushBatch();
            batchNearest_ = nearest;
            batchOpaque_ = opaque;
        }
    }
    if (clearPending_) {
        // The vertices of the batch so far are none: the clear came after them.
        if (letterboxed_ || !(clearHidden_ || (batchOpaque_ && CoversScreen(quad))))
            SettlePendingClear();
        clearPending_ = false;
    }
    if (sparing_ && !batchOpaque_ && batchSdl_ != nullptr && !IsPlainRectangle(quad) &&
        DrawInShownStrips(quad))
        return;
    CountPixels(quad, !batchOpaque_);
    AddVertices(quad);
}

void SdlGraphics::AddVertices(const KitQuad& quad) {
    int levels = 0;
    if (softwareRenderer_ && batchSdl_ != nullptr && !IsPlainRectangle(quad)) {
        float scaleX = 1, scaleY = 1;
        SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
        levels = SoftwareSplitLevels(quad, batchWidth_, batchHeight_, scaleX, scaleY);
        if (levels > kMaxSplitLevels) return;
    }
    if (levels > 0) {
        AddSplitQuad(quad, levels);
        return;
    }
    SDL_Vertex* out = MakeRoom(4);
    for (const KitVertex& v : quad.v)
        *out++ = ToSdl(v);
    const int base = int(vertexCount_);
    for (int i : {0, 1, 2, 2, 3, 0})
        indices_.push_back(base + i);
    vertexCount_ += 4;
}

bool SdlGraphics::DrawInShownStrips(const KitQuad& quad) {
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // On a scaled screen a clip is rounded to its pixels, where strips could part or meet.
    if (scaleX != 1 || scaleY != 1 || screenWidth_ <= 0 || screenHeight_ <= 0) return false;
    const ScreenRect bounds = clipping_ ? ScreenRect{clip_.x0, clip_.y0, clip_.x1, clip_.y1}
                                        : ScreenRect{0, 0, screenWidth_, screenHeight_};
    if (!ShownStrips(quad, batchWidth_, batchHeight_, batchCover_, bounds, strips_)) return false;
    double within = 0;
    for (const ScreenRect& s : strips_)
        within += AreaWithin(quad, s.x0, s.y0, s.x1, s.y1);
    const double whole = AreaWithin(quad, bounds.x0, bounds.y0, bounds.x1, bounds.y1);
    if (within > kStripsWorth * whole || whole - within < kLeastStripSaving) return false;
    // The quad as it is within each strip: clipping leaves the place of every texel as the
    // whole quad has it.
    FlushBatch();
    for (const ScreenRect& s : strips_) {
        const SDL_Rect clip{s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0};
        SDL_RenderSetClipRect(renderer_, &clip);
        if (counting_) {
            const double area = AreaWithin(quad, s.x0, s.y0, s.x1, s.y1);
            framePixels_.total += area;
            framePixels_.blended += area;
        }
        AddVertices(quad);
        FlushBatch();
    }
    if (clipping_) {
        const SDL_Rect clip{clip_.x0, clip_.y0, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0};
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    return true;
}

void SdlGraphics::AddSplitQuad(const KitQuad& quad, int levels) {
    // Each triangle as a grid of n * n triangles, n = 2^levels; point (i, j) of a row j is
    // at weights (n - i - j, i, j) of its corners.
    const int n = 1 << levels;
    const int perTriangle = (n + 1) * (n + 2) / 2;
    SDL_Vertex* out = MakeRoom(std::size_t(perTriangle) * 2);
    for (const auto& [a, b, c] : {std::array{0, 1, 2}, std::array{2, 3, 0}}) {
        const int base = int(vertexCount_);
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n - j; ++i)
                *out++ = Blend(quad.v[a], quad.v[b], quad.v[c], i, j, n);
        // Row j starts after the rows before it, of n + 1, n, ... points.
        auto at = [&](int i, int j) { return base + j * (n + 1) - j * (j - 1) / 2 + i; };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n - j; ++i) {
                for (int k : {at(i, j), at(i + 1, j), at(i, j + 1)})
                    indices_.push_back(k);
                if (i + 1 < n - j)
                    for (int k : {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)})
                        indices_.push_back(k);
            }
        vertexCount_ += std::size_t(perTriangle);
    }
}

SDL_Vertex* SdlGraphics::MakeRoom(std::size_t count) {
    if (vertexCount_ + count > vertexCapacity_) {
        std::size_t capacity = std::max<std::size_t>(vertexCapacity_, 4096);
        while (capacity < vertexCount_ + count)
            capacity *= 2;
        auto grown = std::make_unique<SDL_Vertex[]>(capacity);
        std::copy(vertices_.get(), vertices_.get() + vertexCount_, grown.get());
        vertices_ = std::move(grown);
        vertexCapacity_ = capacity;
    }
    return vertices_.get() + vertexCount_;
}

void SdlGraphics::Flush() {
    // Whoever wants the pixels now gets the frame so far.
    if (inFrame_) Commit();
    SettlePendingClear();
    FlushBatch();
}

void SdlGraphics::FlushBatch() {
    if (vertexCount_ == 0 || renderer_ == nullptr) {
        vertexCount_ = 0;
        indices_.clear();
        return;
    }
    SDL_BlendMode mode = batchOpaque_                         ? SDL_BLENDMODE_NONE
                         : (batchBlend_ & KitBlendAlphaBlend) ? SDL_BLENDMODE_BLEND
                                                              : SDL_BLENDMODE_ADD;
    if (batchSdl_ != nullptr) {
        SDL_SetTextureBlendMode(batchSdl_, mode);
        SDL_SetTextureScaleMode(batchSdl_,
                                batchNearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, batchSdl_, vertices_.get(), int(vertexCount_), indices_.data(),
                       int(indices_.size()));
    ++geometryCalls_;
    vertexCount_ = 0;
    indices_.clear();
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
    // Keyed by the load as asked, as a later load asks it again.
    const std::uint64_t key =
        data != nullptr && size != 0 ? PictureKey(data, size, nullptr, 0, bits32, greyscale) : 0;
    if (key != 0) {
        std::lock_guard lock(mutex_);
        if (KitTexture kept = TakeReleasedLocked(key)) return kept;
    }
    // DDS data keeps its own format, whatever was asked: only an R5G6B5 one is 16-bit.
    if (IsDds(data, size)) bits32 = DdsOwnFormatIs32Bit(data, size, bits32);
    // A 32-bit picture needing no pixel work keeps its decoded form until the first draw.
    SDL_Surface* picture =
        DecodePicture(data, size, greyscale || !bits32, maxPictureWidth_, maxPictureHeight_);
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
    texture->opaque = !bits32 || IsOpaquePicture(picture);
    texture->cover = CoverOfPicture(picture, texture->opaque);
    texture->key = key;
    texture->picture = picture;
    return Add(std::move(texture));
}

KitTexture SdlGraphics::LoadWithMaskFromMemory(const void* colourData, std::size_t colourSize,
                                               const void* maskData, std::size_t maskSize,
                                               bool greyscale) {
    const std::uint64_t key =
        colourData != nullptr && colourSize != 0 && maskData != nullptr && maskSize != 0
            ? PictureKey(colourData, colourSize, maskData, maskSize, true, greyscale)
            : 0;
    if (key != 0) {
        std::lock_guard lock(mutex_);
        if (KitTexture kept = TakeReleasedLocked(key)) return kept;
    }
    SDL_Surface* colour =
        DecodePicture(colourData, colourSize, true, maxPictureWidth_, maxPictureHeight_);
    SDL_Surface* mask = colour != nullptr ? DecodePicture(maskData, maskSize, true,
                                                          maxPictureWidth_, maxPictureHeight_)
                                          : nullptr;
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
    texture->opaque = IsOpaquePicture(colour);
    texture->cover = CoverOfPicture(colour, texture->opaque);
    texture->key = key;
    texture->picture = colour;
    return Add(std::move(texture));
}

SDL_Texture* SdlGraphics::Resolve(KitTexture handle, bool* opaque, PictureCover* cover) {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(handle);
    if (it == textures_.end()) return nullptr;
    Texture& texture = *it->second;
    if (opaque != nullptr) *opaque = texture.opaque;
    if (cover != nullptr) *cover = texture.cover;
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
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, picture);
    if (direct) StoreForSoftwareGl(made, picture->pixels, picture->pitch);
    return made;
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
    const bool mainThread = std::this_thread::get_id() == mainThread_;
    // A texture this frame drew with is drawn before it goes.
    if (mainThread && inFrame_ && !committed_ &&
        std::any_of(frame_.begin(), frame_.end(),
                    [&](const KitQuad& q) { return q.blend != -1 && q.texture == handle; }))
        Commit();
    // A composition drawn with it is made again without it (mostly another scene's).
    if (mainThread &&
        std::any_of(composedSteps_.begin(), composedSteps_.end(),
                    [&](const KitQuad& q) { return q.blend != -1 && q.texture == handle; })) {
        DropComposition();
        nextCooldown_ = 1;
        cooldown_ = 0;
    }
    if (!mainThread && hasComposition_) {
        std::lock_guard lock(mutex_);
        freedOffThread_.push_back(handle);
    }
    std::unique_ptr<Texture> texture;
    {
        std::lock_guard lock(mutex_);
        auto it = textures_.find(handle);
        if (it == textures_.end()) return;
        texture = std::move(it->second);
        textures_.erase(it);
    }
    if (mainThread && texture->sdl != nullptr) {
        if (batchSdl_ == texture->sdl) FlushBatch();
        if (batchSdl_ == texture->sdl) {
            batchSdl_ = nullptr;
            batchTexture_ = 0;
        }
    }
    std::lock_guard lock(mutex_);
    if (texture->key != 0 && renderer_ != nullptr) {
        KeepReleased(std::move(texture), mainThread);
        return;
    }
    if (texture->sdl == nullptr) return;
    if (mainThread)
        Recycle(texture->sdl);
    else
        recycleLater_.push_back(texture->sdl);
    texture->sdl = nullptr;
}

void SdlGraphics::KeepReleased(std::unique_ptr<Texture> texture, bool mainThread) {
    const std::uint64_t key = texture->key;
    const std::size_t bytes = PictureBytes(texture->width, texture->height);
    if (bytes > kReleasedBytes || releasedByKey_.count(key) != 0) {
        // Too large to keep, or kept already from another load of the same bytes.
        DestroyTexture(texture->sdl, mainThread);
        texture->sdl = nullptr;
        return;
    }
    while (!released_.empty() && releasedBytes_ + bytes > kReleasedBytes) {
        // Pictures that never came back go first, oldest first: an animation played once (a
        // scene's opening) would otherwise push out what scenes share and come back to.
        // Those that did come back keep at most half of the budget.
        auto victim = released_.begin();
        if (cameBackBytes_ <= kReleasedBytes / 2) {
            auto once = std::find_if(released_.begin(), released_.end(),
                                     [](const Released& r) { return !r.texture->cameBack; });
            if (once != released_.end()) victim = once;
        }
        Texture& oldest = *victim->texture;
        const std::size_t oldBytes = PictureBytes(oldest.width, oldest.height);
        releasedBytes_ -= oldBytes;
        if (oldest.cameBack) cameBackBytes_ -= oldBytes;
        // Its SDL_Texture may still serve another picture of its size.
        if (oldest.sdl != nullptr) {
            if (mainThread)
                Recycle(oldest.sdl);
            else
                recycleLater_.push_back(oldest.sdl);
        }
        oldest.sdl = nullptr;
        releasedByKey_.erase(victim->key);
        released_.erase(victim);
    }
    if (texture->cameBack) cameBackBytes_ += bytes;
    released_.push_back({key, std::move(texture)});
    releasedByKey_[key] = std::prev(released_.end());
    releasedBytes_ += bytes;
}

KitTexture SdlGraphics::TakeReleasedLocked(std::uint64_t key) {
    auto found = releasedByKey_.find(key);
    if (found == releasedByKey_.end()) return 0;
    std::unique_ptr<Texture> texture = std::move(found->second->texture);
    releasedBytes_ -= PictureBytes(texture->width, texture->height);
    if (texture->cameBack) cameBackBytes_ -= PictureBytes(texture->width, texture->height);
    texture->cameBack = true;
    released_.erase(found->second);
    releasedByKey_.erase(found);
    KitTexture handle = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    textures_[handle] = std::move(texture);
    return handle;
}

KitTexture SdlGraphics::TakeReleased(const void* data, std::size_t size, const void* maskData,
                                     std::size_t maskSize, bool bits32, bool greyscale) {
    if (data == nullptr || size == 0) return 0;
    const std::uint64_t key = maskData != nullptr
                                  ? PictureKey(data, size, maskData, maskSize, true, greyscale)
                                  : PictureKey(data, size, nullptr, 0, bits32, greyscale);
    std::lock_guard lock(mutex_);
    return TakeReleasedLocked(key);
}

int SdlGraphics::ReleasedCount() {
    std::lock_guard lock(mutex_);
    return int(released_.size());
}

std::size_t SdlGraphics::ReleasedBytes() {
    std::lock_guard lock(mutex_);
    return releasedBytes_;
}

void SdlGraphics::DestroyTexture(SDL_Texture* texture, bool mainThread) {
    if (texture == nullptr) return;
    if (mainThread)
        SDL_DestroyTexture(texture);
    else
        destroyLater_.push_back(texture);
}

void SdlGraphics::DestroyPending() {
    std::vector<SDL_Texture*> pending, recycle;
    {
        std::lock_guard lock(mutex_);
        pending.swap(destroyLater_);
        recycle.swap(recycleLater_);
    }
    for (SDL_Texture* texture : pending)
        SDL_DestroyTexture(texture);
    for (SDL_Texture* texture : recycle)
        Recycle(texture);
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
    DropComposition();
    clearPending_ = false;
    frame_.clear();
    presented_.clear();
    presentedValid_ = false;
    inFrame_ = false;
    vertexCount_ = 0;
    indices_.clear();
    batchSdl_ = nullptr;
    batchTexture_ = 0;
    DestroyPending();
    DestroyKept();
    std::lock_guard lock(mutex_);
    for (auto& [handle, texture] : textures_)
        if (texture->sdl != nullptr) SDL_DestroyTexture(texture->sdl);
    textures_.clear();
    for (Released& kept : released_)
        if (kept.texture->sdl != nullptr) SDL_DestroyTexture(kept.texture->sdl);
    released_.clear();
    releasedByKey_.clear();
    releasedBytes_ = 0;
    cameBackBytes_ = 0;
}
