#include "engine/media/CKTexture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/FormatString.h"
#include "engine/base/Log.h"
#include "engine/data/CKResourceFile.h"
#include "engine/data/DataSource.h"
#include "engine/data/PackDamage.h"
#include "engine/kit/ImageSize.h"
#include "engine/media/DecodePool.h"

namespace {

// The textures that hold a GPU texture, in creation order. Made on first use and never
// destroyed, so textures of static objects can still unregister at exit.
struct TextureList {
    std::mutex mutex;
    std::vector<CKTexture*> textures;
};

TextureList& Listed() {
    static TextureList* list = new TextureList;
    return *list;
}

// The kit is there exactly while the engine runs.
Kit* StartedKit() {
    return GetKit();
}

// A PNG header holds the size within 24 bytes and most JPEGs within the first few hundred;
// a JPEG's frame header may follow a large EXIF block, so failed looks read more, up to the
// whole picture. Binding thousands of pictures reads only what it needs of each.
constexpr std::uint32_t kHeaderProbes[] = {512, 64 * 1024};

// Nothing is allocated for a range that passes the end of the source.
std::unique_ptr<std::uint8_t[]> ReadBytes(KDataSource* source, std::uint32_t offset,
                                          std::uint32_t size) {
    const std::uint32_t total = source->GetSize();
    if (offset > total || size > total - offset) return nullptr;
    auto bytes = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
    if (!source->Read(bytes.get(), offset, size)) return nullptr;
    return bytes;
}

// Size in bytes of the run from `offset`; 0 means to the end of the source.
std::uint32_t RunSize(KDataSource* source, std::uint32_t offset, std::uint32_t size) {
    if (size != 0) return size;
    std::uint32_t total = source->GetSize();
    return offset < total ? total - offset : 0;
}

bool ReadPictureSize(KDataSource* source, std::uint32_t offset, std::uint32_t size, int* width,
                     int* height) {
    for (std::uint32_t limit : kHeaderProbes) {
        const std::uint32_t probe = std::min(size, limit);
        auto bytes = ReadBytes(source, offset, probe);
        if (bytes != nullptr && ReadImageSize(bytes.get(), probe, width, height)) return true;
        if (probe == size) return false;
    }
    auto bytes = ReadBytes(source, offset, size);
    return bytes != nullptr && ReadImageSize(bytes.get(), size, width, height);
}

void RotateAround(float cx, float cy, float px, float py, float cosA, float sinA, KitVertex& out) {
    out.x = cx + px * cosA - py * sinA;
    out.y = cy + px * sinA + py * cosA;
}

// The textures of each picture set, in the order they joined it. Made on first use and never
// destroyed, as the texture list.
struct PictureSets {
    std::mutex mutex;
    std::vector<CKTexture*> members[CKTexture::kPictureSets];
};

PictureSets& Sets() {
    static PictureSets* sets = new PictureSets;
    return *sets;
}

int DrawingSet = CKTexture::kNoPictureSet;               // main thread
thread_local int BindingSet = CKTexture::kNoPictureSet;  // each binding thread its own

bool ValidSet(int set) {
    return set >= 0 && set < CKTexture::kPictureSets;
}

std::uint64_t SetBit(int set) {
    return ValidSet(set) ? std::uint64_t(1) << set : 0;
}

}  // namespace

CKTexture::CKTexture() = default;

CKTexture::~CKTexture() {
    LeaveSets();
    Unload(true);
}

void CKTexture::SetSource(KDataSource* source, std::uint8_t type, std::uint32_t offset,
                          std::uint32_t size) {
    Unload(true);
    isPair_ = false;
    maskSource_ = nullptr;
    if (source == nullptr) {
        Log(LogError, u"CKTexture::SetSource: No byte source");
        hasSource_ = false;
        source_ = nullptr;
        return;
    }
    source_ = source;
    type_ = type;
    offset_ = offset;
    size_ = RunSize(source, offset, size);

    int width = 0;
    int height = 0;
    if (!ReadPictureSize(source, offset_, size_, &width, &height)) {
        LogFormat(LogError, u"CKTexture::SetSource: Can't read the picture size (%u bytes)", size_);
        width = height = 0;
    }
    imageWidth_ = static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF));
    imageHeight_ = static_cast<std::uint16_t>(std::clamp(height, 0, 0xFFFF));
    imageWidthF_ = imageWidth_;
    imageHeightF_ = imageHeight_;
    hasSource_ = true;
    failed_ = false;
    decodeAheadFailed_ = false;
    if (ValidSet(BindingSet)) {
        std::lock_guard lock(Sets().mutex);
        JoinSet(BindingSet);
    }
}

void CKTexture::SetMask(KDataSource* source, std::uint8_t type, std::uint32_t offset,
                        std::uint32_t size) {
    maskSource_ = source;
    maskType_ = type;
    maskOffset_ = offset;
    maskSize_ = RunSize(source, offset, size);
    isPair_ = true;
}

void CKTexture::LoadFromResource(CKResource* resource) {
    if (resource == nullptr) {
        Log(LogError, u"CKTexture::LoadFromResource: Trying to load resource, which doesn't exist");
        return;
    }
    if (resource->GetType() == ResourceTypeDouble) {
        LoadFromDoubleResource(resource->GetSubResource(0), resource->GetSubResource(1));
        return;
    }
    SetSource(resource->GetSource(), resource->GetType(), 0, 0);
}

void CKTexture::LoadFromDoubleResource(CKResource* colors, CKResource* mask) {
    if (colors == nullptr) {
        Log(LogError,
            u"CKTexture::LoadFromDoubleResource: Trying to load resource (colors), which doesn't "
            u"exist");
        return;
    }
    if (mask == nullptr) {
        Log(LogError,
            u"CKTexture::LoadFromDoubleResource: Trying to load resource (mask), which doesn't "
            u"exist");
        return;
    }
    SetSource(colors->GetSource(), colors->GetType(), 0, 0);
    SetMask(mask->GetSource(), mask->GetType(), 0, mask->GetSource()->GetSize());
}

void CKTexture::LoadFromResourcePath(WStringView path) {
    CKResource* resource = FindResource(path);
    if (resource == nullptr) {
        LogFormat(LogError,
                  u"CKTexture::LoadFromResource: Trying to load resource, which doesn't exist - %s",
                  path);
        return;
    }
    LoadFromResource(resource);
}

void CKTexture::LoadFromDoubleResourcePath(WStringView colorPath, WStringView maskPath) {
    CKResource* colors = FindResource(colorPath);
    CKResource* mask = FindResource(maskPath);
    if (colors == nullptr) {
        LogFormat(LogError,
                  u"CKTexture::LoadFromDoubleResource: Trying to load resource (colors), which "
                  u"doesn't exist - %s",
                  colorPath);
    }
    if (mask == nullptr) {
        LogFormat(LogError,
                  u"CKTexture::LoadFromDoubleResource: Trying to load resource (mask), which "
                  u"doesn't exist - %s",
                  maskPath);
    }
    if (colors != nullptr && mask != nullptr) LoadFromDoubleResource(colors, mask);
}

void CKTexture::LoadFromMultiResource(CKTexture* textures, CKResource* list, int count) {
    if (list == nullptr) {
        Log(LogError, u"CKTexture::LoadFromResource: Trying to load resource, which doesn't exist");
        return;
    }
    if (textures == nullptr) return;
    const int bound = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)),
                                            list->GetSubResourceCount());
    for (int i = 0; i < bound; ++i) {
        textures[i].LoadFromResource(list->GetSubResource(static_cast<std::size_t>(i)));
        textures[i].laterFrame_ = i > 0;
        // The frames of one list come one after the other: each knows the next.
        textures[i].following_ = i + 1 < bound ? &textures[i + 1] : nullptr;
    }
}

void CKTexture::LoadFromMultiResourcePath(CKTexture* textures, WStringView path, int count) {
    CKResource* list = FindResource(path);
    if (list == nullptr || list->GetType() != ResourceTypeMulti) return;
    LoadFromMultiResource(textures, list, count);
}

bool CKTexture::ReadSource(std::unique_ptr<std::uint8_t[]>* bytes,
                           std::unique_ptr<std::uint8_t[]>* maskBytes) {
    *bytes = ReadBytes(source_, offset_, size_);
    if (*bytes == nullptr) {
        LogFormat(LogError, u"CKTexture::Initialize: Can't read %u bytes of the picture", size_);
        failed_ = true;
        return false;
    }
    if (isPair_) {
        *maskBytes =
            maskSource_ != nullptr ? ReadBytes(maskSource_, maskOffset_, maskSize_) : nullptr;
        if (*maskBytes == nullptr) {
            LogFormat(LogError, u"CKTexture::Initialize: Can't read %u bytes of the mask",
                      maskSize_);
            failed_ = true;
            return false;
        }
    } else if (type_ != ResourceTypeImage && type_ != ResourceTypeAlphaImage) {
        Log(LogError, u"CKTexture::Initialize: Resource is not png or jpeg");
        failed_ = true;
        return false;
    }
    return true;
}

namespace {

struct DecodeRequest {
    std::unique_ptr<std::uint8_t[]> bytes, maskBytes;
    std::uint32_t size = 0, maskSize = 0;
    bool pair = false, bits32 = false, greyscale = false;
};

KitTexture Decode(Kit& kit, const DecodeRequest& r) {
    if (r.pair)
        return kit.Texture_LoadWithMaskFromMemory(r.bytes.get(), r.size, r.maskBytes.get(),
                                                  r.maskSize, r.greyscale, false);
    return kit.Texture_LoadFromMemory(r.bytes.get(), r.size, r.bits32, r.greyscale, false);
}

bool DecodeAheadOn = false;
std::thread::id DecodeAheadThread;  // the main thread, that turned it on
// Draws of this frame that waited for their picture (main thread).
bool FrameIncomplete = false;

// An animation's next frames decoded ahead of their draw: at most this many, and beyond the
// first no more than this many bytes of pixels, for one animation; for all of them together
// (decoded and not drawn yet) no more than the last bound.
constexpr int kFramesAhead = 8;
constexpr std::size_t kBytesAheadPerAnimation = 16u << 20;
constexpr std::size_t kBytesAhead = 48u << 20;

std::size_t PixelBytes(std::uint16_t width, std::uint16_t height) {
    return std::size_t(width) * std::size_t(height) * 4;
}

// The textures with a decode on a worker not taken by a draw yet, and the bytes of those
// asked on a guess: a scene switch lets them go.
struct AheadList {
    std::mutex mutex;
    std::vector<CKTexture*> textures;
    std::size_t bytes = 0;
    std::size_t setBytes = 0;  // of them, scenes' pictures (DecodeSet)
};

AheadList& Ahead() {
    static AheadList* list = new AheadList;
    return *list;
}

// Scenes' pictures and animations' next frames have bounds of their own: a scene's pictures
// not drawn yet never stop its animations from going on without waiting.
std::size_t SetBytesAhead() {
    AheadList& list = Ahead();
    std::lock_guard lock(list.mutex);
    return list.setBytes;
}

std::size_t AnimationBytesAhead() {
    AheadList& list = Ahead();
    std::lock_guard lock(list.mutex);
    return list.bytes - list.setBytes;
}

// A scene's pictures decoded ahead at once and not drawn yet: no more than these bytes.
constexpr std::size_t kSetBytesAhead = 96u << 20;

}  // namespace

// A decode on a worker. The texture may be unloaded or gone before it ends: then the
// worker frees what it made, or, not started yet, does not decode at all.
struct CKTexture::Decoding {
    Kit* kit = nullptr;  // a handle belongs to the kit that made it
    std::mutex mutex;
    bool started = false, done = false, abandoned = false;
    KitTexture handle = 0;
    std::size_t aheadBytes = 0;  // asked on a guess: its bytes, counted until drawn or let go
    bool ofSet = false;          // the guess is a scene's picture, not an animation's next
};

void CKTexture::Initialize() {
    // Decoded ahead already (its scene's pictures at a switch): the first draw takes it.
    if (!loaded_ && decoding_ != nullptr && DecodeAheadOn &&
        std::this_thread::get_id() == DecodeAheadThread)
        return;
    if (loaded_) Unload(true);
    AbandonDecoding();
    handle_ = 0;
    if (!hasSource_) {
        Log(LogError, u"CKTexture::Initialize: No source is bound");
        return;
    }
    if (failed_) return;
    Kit* kit = StartedKit();
    if (kit == nullptr) return;
    // Asked ahead on the main thread (a scene opening), the picture decodes on a worker too;
    // its first draw takes it.
    if (DecodeAheadOn && !decodeAheadFailed_ && std::this_thread::get_id() == DecodeAheadThread) {
        StartDecoding();
        return;
    }
    DecodeRequest request;
    if (!ReadSource(&request.bytes, &request.maskBytes)) return;
    request.size = size_;
    request.maskSize = maskSize_;
    request.pair = isPair_;
    request.bits32 = type_ == ResourceTypeAlphaImage;
    request.greyscale = greyscale_;
    Adopt(Decode(*kit, request));
}

void CKTexture::Adopt(KitTexture handle) {
    handle_ = handle;
    if (handle_ == 0) {
        // Damaged content, or a picture larger than the renderer takes: reported once, and
        // not decoded again while this source is bound.
        failed_ = true;
        const WString what =
            FormatText(u"CKTexture::Initialize: Can't decode the picture (%u bytes)", size_);
        Log(LogError, what);
        ReportPackDamage(WString(), -1, what);
        return;
    }
    SetupQuad();
    cachedRed_ = cachedGreen_ = cachedBlue_ = cachedAlpha_ = 255;
    loaded_ = true;
    TextureList& list = Listed();
    std::lock_guard lock(list.mutex);
    list.textures.push_back(this);
}

bool CKTexture::StartDecoding(bool ahead, bool takeBack) {
    Kit* kit = StartedKit();
    if (kit == nullptr) return false;
    auto request = std::make_shared<DecodeRequest>();
    if (!ReadSource(&request->bytes, &request->maskBytes)) return false;
    request->size = size_;
    request->maskSize = maskSize_;
    request->pair = isPair_;
    request->bits32 = type_ == ResourceTypeAlphaImage;
    request->greyscale = greyscale_;
    // A picture the kit still holds from an earlier load is taken at once: nothing to wait
    // for. One asked on a guess is left where it is until drawn (the worker's load takes it
    // back as quickly), so that it stays within the kit's bound meanwhile; unless it is
    // taken back now, before the kit lets it go for pictures released after it.
    KitTexture kept = 0;
    if (!ahead || takeBack)
        kept = kit->Texture_TakeReleased(request->bytes.get(), request->size,
                                         request->pair ? request->maskBytes.get() : nullptr,
                                         request->maskSize, request->bits32, request->greyscale);
    if (kept != 0 && !ahead) {
        Adopt(kept);
        return true;
    }
    auto decoding = std::make_shared<Decoding>();
    decoding->kit = kit;
    {
        AheadList& list = Ahead();
        std::lock_guard lock(list.mutex);
        list.textures.push_back(this);
        if (ahead) {
            decoding->aheadBytes = PixelBytes(imageWidth_, imageHeight_);
            decoding->ofSet = takeBack;
            list.bytes += decoding->aheadBytes;
            if (takeBack) list.setBytes += decoding->aheadBytes;
        }
    }
    decoding_ = decoding;
    if (kept != 0) {
        // Held as a guess already decoded: its draw takes it.
        decoding->done = true;
        decoding->handle = kept;
        return true;
    }
    auto job = [kit, request, decoding] {
        {
            std::lock_guard lock(decoding->mutex);
            if (decoding->abandoned) {
                decoding->done = true;
                return;
            }
            decoding->started = true;
        }
        const KitTexture handle = Decode(*kit, *request);
        std::lock_guard lock(decoding->mutex);
        if (decoding->abandoned) {
            if (handle != 0) kit->Texture_Free(handle);
        } else {
            decoding->handle = handle;
        }
        decoding->done = true;
    };
    if (ahead)
        DecodePool::SubmitAhead(std::move(job));
    else
        DecodePool::Submit(std::move(job));
    return true;
}

void CKTexture::DecodeFollowing() {
    if (AnimationBytesAhead() >= kBytesAhead) return;
    std::size_t bytes = 0;
    CKTexture* next = following_;
    for (int n = 0; n < kFramesAhead && next != nullptr && next != this;
         ++n, next = next->following_) {
        if (n > 0 && bytes >= kBytesAheadPerAnimation) break;
        bytes += PixelBytes(next->imageWidth_, next->imageHeight_);
        if (next->loaded_ || next->decoding_ != nullptr || !next->hasSource_ || next->failed_ ||
            next->decodeAheadFailed_)
            continue;
        if (!next->StartDecoding(true)) continue;
        if (AnimationBytesAhead() >= kBytesAhead) break;
    }
}

bool CKTexture::LoadForDraw() {
    if (failed_) return false;
    if (!DecodeAheadOn || decodeAheadFailed_) {
        Initialize();
        return handle_ != 0;
    }
    if (decoding_ != nullptr && decoding_->aheadBytes != 0) {
        // Asked on a guess and not begun: the frame waits for it, so it goes first now.
        bool begun = false;
        {
            std::lock_guard lock(decoding_->mutex);
            begun = decoding_->started || decoding_->done;
        }
        if (!begun) AbandonDecoding();
    }
    if (decoding_ == nullptr) {
        if (!StartDecoding()) return false;
        if (loaded_) {
            DecodeFollowing();
            return true;  // the kit still held it
        }
    }
    KitTexture handle = 0;
    bool done = false;
    {
        std::lock_guard lock(decoding_->mutex);
        done = decoding_->done;
        handle = decoding_->handle;
    }
    // The frames that follow are asked after this one's own decode.
    if (!done) {
        FrameIncomplete = true;
        DecodeFollowing();
        return false;
    }
    const bool sameKit = decoding_->kit == StartedKit();
    ForgetAhead();
    decoding_.reset();
    DecodeFollowing();
    if (!sameKit) return false;  // made by a kit that is gone: the next draw starts again
    // A picture that failed is decoded at its draws from now on, as it would be without
    // decoding ahead: it never holds a frame back.
    if (handle == 0) decodeAheadFailed_ = true;
    Adopt(handle);
    return handle_ != 0;
}

void CKTexture::ForgetAhead() {
    if (decoding_ == nullptr) return;
    AheadList& list = Ahead();
    std::lock_guard lock(list.mutex);
    std::erase(list.textures, this);
    list.bytes -= std::min(list.bytes, decoding_->aheadBytes);
    if (decoding_->ofSet) list.setBytes -= std::min(list.setBytes, decoding_->aheadBytes);
    decoding_->aheadBytes = 0;
}

void CKTexture::AbandonDecoding() {
    if (decoding_ == nullptr) return;
    ForgetAhead();
    KitTexture made = 0;
    {
        std::lock_guard lock(decoding_->mutex);
        if (decoding_->done)
            made = decoding_->handle;
        else
            decoding_->abandoned = true;
    }
    Kit* kit = StartedKit();
    if (made != 0 && kit != nullptr && kit == decoding_->kit) kit->Texture_Free(made);
    decoding_.reset();
}

void CKTexture::SetDecodeAhead(bool on) {
    DecodeAheadOn = on;
    DecodeAheadThread = std::this_thread::get_id();
}

std::size_t CKTexture::BytesDecodedAhead() {
    AheadList& list = Ahead();
    std::lock_guard lock(list.mutex);
    return list.bytes;
}

bool CKTexture::TakeIncompleteFrame() {
    const bool incomplete = FrameIncomplete;
    FrameIncomplete = false;
    return incomplete;
}

void CKTexture::WaitForDecoding() {
    DecodePool::WaitIdle();
}

void CKTexture::SetupQuad() {
    Kit* kit = StartedKit();
    int surfaceWidth = kit != nullptr ? kit->Texture_GetWidth(handle_) : 0;
    int surfaceHeight = kit != nullptr ? kit->Texture_GetHeight(handle_) : 0;
    surfaceWidth_ = static_cast<std::uint16_t>(std::clamp(surfaceWidth, 0, 0xFFFF));
    surfaceHeight_ = static_cast<std::uint16_t>(std::clamp(surfaceHeight, 0, 0xFFFF));
    surfaceWidthF_ = surfaceWidth_;
    surfaceHeightF_ = surfaceHeight_;
    // A picture whose header we could not read but the kit could decode takes the
    // decoded size, so that it is drawn at all.
    if (imageWidth_ == 0 && imageHeight_ == 0) {
        imageWidth_ = surfaceWidth_;
        imageHeight_ = surfaceHeight_;
        imageWidthF_ = imageWidth_;
        imageHeightF_ = imageHeight_;
    }

    const float u = surfaceWidthF_ > 0 ? imageWidthF_ / surfaceWidthF_ : 0;
    const float v = surfaceHeightF_ > 0 ? imageHeightF_ / surfaceHeightF_ : 0;
    quad_.texture = handle_;
    quad_.blend = KitBlendDefault;
    const float xs[4] = {0, imageWidthF_, imageWidthF_, 0};
    const float ys[4] = {0, 0, imageHeightF_, imageHeightF_};
    const float us[4] = {0, u, u, 0};
    const float vs[4] = {0, 0, v, v};
    for (int i = 0; i < 4; ++i) {
        quad_.v[i].x = xs[i];
        quad_.v[i].y = ys[i];
        quad_.v[i].z = 0.5f;
        quad_.v[i].colour = 0xFFFFFFFF;
        quad_.v[i].u = us[i];
        quad_.v[i].v = vs[i];
    }
    cachedSource_ = KRect(0, 0, imageWidthF_, imageHeightF_);
    cachedDest_ = cachedSource_;
    cachedAngle_ = 0;
    cachedHotX_ = 0;
    cachedHotY_ = 0;
}

void CKTexture::Unload(bool unregister) {
    AbandonDecoding();
    if (loaded_) {
        Kit* kit = StartedKit();
        if (kit != nullptr) kit->Texture_Free(handle_);
        handle_ = 0;
        loaded_ = false;
    }
    if (unregister) {
        // Every entry goes, also one left by Unload(false): a destroyed texture must never
        // stay listed.
        TextureList& list = Listed();
        std::lock_guard lock(list.mutex);
        std::erase(list.textures, this);
    }
}

void CKTexture::UnloadAll(int keep) {
    const std::uint64_t kept = SetBit(keep);
    // Decodes for the scene that goes, guesses or not, are let go: what they made stays with
    // the kit. Those of the scene that opens stay.
    std::vector<CKTexture*> guessed;
    {
        AheadList& ahead = Ahead();
        std::lock_guard lock(ahead.mutex);
        guessed = ahead.textures;
    }
    for (CKTexture* texture : guessed)
        if ((texture->sets_.load(std::memory_order_relaxed) & kept) == 0)
            texture->AbandonDecoding();
    Kit* kit = StartedKit();
    TextureList& list = Listed();
    std::lock_guard lock(list.mutex);
    // The kit lets the pictures it keeps go oldest first: those the next scene draws go last.
    for (const bool ofNext : {false, true})
        for (CKTexture* texture : list.textures) {
            const bool inNext = (texture->sets_.load(std::memory_order_relaxed) & kept) != 0;
            if (!texture->loaded_ || inNext != ofNext) continue;
            if (kit != nullptr) kit->Texture_Free(texture->handle_);
            texture->handle_ = 0;
            texture->loaded_ = false;
        }
    list.textures.clear();
}

void CKTexture::JoinSet(int set) {
    const std::uint64_t bit = SetBit(set);
    if (bit == 0 || (sets_.load(std::memory_order_relaxed) & bit) != 0) return;
    sets_.fetch_or(bit, std::memory_order_relaxed);
    Sets().members[set].push_back(this);
}

void CKTexture::LeaveSets() {
    PictureSets& sets = Sets();
    std::lock_guard lock(sets.mutex);
    const std::uint64_t member = sets_.load(std::memory_order_relaxed);
    for (int set = 0; set < kPictureSets; ++set)
        if ((member & SetBit(set)) != 0) std::erase(sets.members[set], this);
    sets_.store(0, std::memory_order_relaxed);
}

void CKTexture::SetDrawingSet(int set) {
    DrawingSet = ValidSet(set) ? set : kNoPictureSet;
}

void CKTexture::SetBindingSet(int set) {
    BindingSet = ValidSet(set) ? set : kNoPictureSet;
}

void CKTexture::DecodeSet(int set) {
    if (!ValidSet(set) || !DecodeAheadOn || std::this_thread::get_id() != DecodeAheadThread ||
        StartedKit() == nullptr)
        return;
    PictureSets& sets = Sets();
    std::lock_guard lock(sets.mutex);
    // Pictures and the first frames of animations first, then the later frames: those are
    // shown later, and the first frame drawn has the next ones decoded ahead anyway.
    for (const bool laterFrames : {false, true})
        for (CKTexture* texture : sets.members[set]) {
            CKTexture& t = *texture;
            if (t.laterFrame_ != laterFrames || t.loaded_ || t.decoding_ != nullptr ||
                !t.hasSource_ || t.failed_ || t.decodeAheadFailed_)
                continue;
            if (SetBytesAhead() >= kSetBytesAhead) return;
            t.StartDecoding(true, true);
        }
}

void CKTexture::RenewSet(int set) {
    if (!ValidSet(set)) return;
    PictureSets& sets = Sets();
    std::lock_guard lock(sets.mutex);
    for (CKTexture* texture : sets.members[set])
        texture->sets_.fetch_and(~SetBit(set), std::memory_order_relaxed);
    sets.members[set].clear();
}

int CKTexture::CountInSet(int set) {
    if (!ValidSet(set)) return 0;
    PictureSets& sets = Sets();
    std::lock_guard lock(sets.mutex);
    return static_cast<int>(sets.members[set].size());
}

int CKTexture::CountListed() {
    TextureList& list = Listed();
    std::lock_guard lock(list.mutex);
    return static_cast<int>(list.textures.size());
}

void CKTexture::Draw(const TextureDrawParams& p, std::uint8_t alpha, CKTexture* texture) {
    if (texture == nullptr || !texture->hasSource_) return;
    if (DrawingSet != kNoPictureSet &&
        (texture->sets_.load(std::memory_order_relaxed) & SetBit(DrawingSet)) == 0) {
        std::lock_guard lock(Sets().mutex);
        texture->JoinSet(DrawingSet);
    }
    if (!texture->loaded_ && !texture->LoadForDraw()) return;
    if (texture->handle_ == 0) return;
    Kit* kit = StartedKit();
    if (kit == nullptr) return;
    CKTexture& t = *texture;
    KitQuad& q = t.quad_;

    if (p.red != t.cachedRed_ || p.green != t.cachedGreen_ || p.blue != t.cachedBlue_ ||
        alpha != t.cachedAlpha_) {
        const std::uint32_t colour = MakeVertexColor(alpha, KColor{p.red, p.green, p.blue});
        for (KitVertex& vertex : q.v)
            vertex.colour = colour;
        t.cachedRed_ = p.red;
        t.cachedGreen_ = p.green;
        t.cachedBlue_ = p.blue;
        t.cachedAlpha_ = alpha;
    }

    const KRect& s = p.sourceRect;
    if (KRect::Differs(s, t.cachedSource_) && !s.IsZero()) {
        const float left = t.surfaceWidthF_ > 0 ? s.x / t.surfaceWidthF_ : 0;
        const float right = t.surfaceWidthF_ > 0 ? (s.x + s.w) / t.surfaceWidthF_ : 0;
        const float top = t.surfaceHeightF_ > 0 ? s.y / t.surfaceHeightF_ : 0;
        const float bottom = t.surfaceHeightF_ > 0 ? (s.y + s.h) / t.surfaceHeightF_ : 0;
        q.v[0].u = left;
        q.v[0].v = top;
        q.v[1].u = right;
        q.v[1].v = top;
        q.v[2].u = right;
        q.v[2].v = bottom;
        q.v[3].u = left;
        q.v[3].v = bottom;
        t.cachedSource_ = s;
    }

    // The hot spot is part of the key: the same rectangle drawn about another centre lands
    // elsewhere once scaled or rotated.
    const bool sameCorners = p.angle == t.cachedAngle_ && p.x == t.cachedDest_.x &&
                             p.y == t.cachedDest_.y && p.width == t.cachedDest_.w &&
                             p.height == t.cachedDest_.h && p.hotX == t.cachedHotX_ &&
                             p.hotY == t.cachedHotY_;
    if (!sameCorners) {
        if (p.width == t.imageWidthF_ && p.height == t.imageHeightF_ && p.angle == 0) {
            q.v[0].x = p.x;
            q.v[0].y = p.y;
            q.v[1].x = p.x + p.width;
            q.v[1].y = p.y;
            q.v[2].x = p.x + p.width;
            q.v[2].y = p.y + p.height;
            q.v[3].x = p.x;
            q.v[3].y = p.y + p.height;
        } else {
            const float scaleX = t.imageWidthF_ > 0 ? p.width / t.imageWidthF_ : 0;
            const float scaleY = t.imageHeightF_ > 0 ? p.height / t.imageHeightF_ : 0;
            const float cx = p.x + p.hotX;
            const float cy = p.y + p.hotY;
            const float left = -p.hotX * scaleX;
            const float top = -p.hotY * scaleY;
            const float right = (t.imageWidthF_ - p.hotX) * scaleX;
            const float bottom = (t.imageHeightF_ - p.hotY) * scaleY;
            const float cosA = std::cos(p.angle);
            const float sinA = std::sin(p.angle);
            RotateAround(cx, cy, left, top, cosA, sinA, q.v[0]);
            RotateAround(cx, cy, right, top, cosA, sinA, q.v[1]);
            RotateAround(cx, cy, right, bottom, cosA, sinA, q.v[2]);
            RotateAround(cx, cy, left, bottom, cosA, sinA, q.v[3]);
        }
        t.cachedAngle_ = p.angle;
        // Stored as given: a negative size must compare equal next time.
        t.cachedDest_.x = p.x;
        t.cachedDest_.y = p.y;
        t.cachedDest_.w = p.width;
        t.cachedDest_.h = p.height;
        t.cachedHotX_ = p.hotX;
        t.cachedHotY_ = p.hotY;
    }
    kit->Gfx_RenderQuad(q);
}
