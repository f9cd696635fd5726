#pragma once
// A picture known by its source bytes (a pack resource or any byte source) and drawn as a
// textured quad. The GPU texture is made lazily at the first draw and released on a scene
// switch (CKTexture::UnloadAll) or when its owner pauses; the next draw makes it again.
//
// Binding (SetSource and the Load operations) may run on the loading thread: it only reads
// the picture's size from its header. Initialize may run there too; the kit decodes at
// once and makes the renderer texture at the first draw, on the main thread.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Text.h"
#include "engine/kit/Kit.h"

class KDataSource;
class CKResource;

// What one CKTexture::Draw puts on screen.
struct TextureDrawParams {
    float angle = 0;  // radians, about the hot spot
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    float x = 0;  // destination rectangle in screen pixels
    float y = 0;
    float width = 0;
    float height = 0;
    float hotX = 0;  // centre of rotation and scaling, relative to (x, y)
    float hotY = 0;
    KRect sourceRect;  // part of the picture in picture pixels; all zero = the part drawn last
};

class CKTexture {
  public:
    CKTexture();
    virtual ~CKTexture();
    CKTexture(const CKTexture&) = delete;
    CKTexture& operator=(const CKTexture&) = delete;

    // Binds the texture to `size` bytes at `offset` of `source` (size 0: to the end) and
    // reads the picture's size from its PNG or JPEG header. Type 0 draws opaque in 16 bits,
    // type 1 with alpha in 32 bits. The source must outlive the binding.
    void SetSource(KDataSource* source, std::uint8_t type, std::uint32_t offset,
                   std::uint32_t size);
    // Type 4 binds the colour-and-mask pair of its two sub-resources; other types SetSource.
    void LoadFromResource(CKResource* resource);
    void LoadFromDoubleResource(CKResource* colors, CKResource* mask);
    void LoadFromResourcePath(WStringView path);
    void LoadFromDoubleResourcePath(WStringView colorPath, WStringView maskPath);
    // Binds textures[0 .. count-1] to the sub-resources of a type-5 list, in order.
    static void LoadFromMultiResource(CKTexture* textures, CKResource* list, int count);
    // The same for the list at `path`; anything but a type-5 resource is ignored silently.
    static void LoadFromMultiResourcePath(CKTexture* textures, WStringView path, int count);

    // Makes the GPU texture now (ahead of the first draw) and lists it. With decoding ahead
    // on, on the main thread, it has the picture decoded on a worker instead: the first draw
    // takes it.
    void Initialize();
    // Releases the GPU texture; with `unregister` the texture also leaves the texture list.
    // The source stays bound.
    void Unload(bool unregister = true);
    // Releases every listed GPU texture and empties the list (the engine's scene switch).
    // Pictures decoded on the workers and not drawn yet are let go, but those of the set `keep`
    // (the scene that opens); and the textures of that set go to the kit last, so that it
    // keeps them the longest.
    static void UnloadAll(int keep = kNoPictureSet);
    // Number of textures in the texture list.
    static int CountListed();

    static void Draw(const TextureDrawParams& params, std::uint8_t alpha, CKTexture* texture);

    // On (from the main thread that calls it): a picture's first draw, or an Initialize, on
    // that thread has it decoded on a worker, and it is drawn once it is ready; meanwhile
    // the frame counts as incomplete. A frame of an animation (a list bound with
    // LoadFromMultiResource) drawn that way also has the next few frames decoded ahead, so
    // that the animation goes on without waiting. Off (the default): pictures decode at once.
    static void SetDecodeAhead(bool on);
    // Bytes of pictures decoded ahead on a guess and not drawn yet (bounded).
    static std::size_t BytesDecodedAhead();
    // Whether a draw since the last call waited for its picture; the call forgets it.
    static bool TakeIncompleteFrame();
    // Returns once no picture is being decoded ahead (before the kit goes).
    static void WaitForDecoding();

    // Picture sets: the textures a scene draws, numbered 0 .. kPictureSets-1 by the engine.
    // A texture joins the set being drawn (main thread) at its draw, and the set being
    // bound on the binding thread (a scene built on the loading thread) at its binding.
    static constexpr int kPictureSets = 64;
    static constexpr int kNoPictureSet = -1;
    static void SetDrawingSet(int set);
    static void SetBindingSet(int set);  // for the calling thread
    // With decoding ahead on (main thread): every texture of the set that is not loaded is
    // decoded ahead on the workers, all at once and in the order they joined it, within a
    // byte bound; a picture the kit still keeps is taken back from it at once.
    static void DecodeSet(int set);
    // The set starts anew (its scene opens): it holds from now on what this visit draws.
    static void RenewSet(int set);
    // Textures in the set (tests).
    static int CountInSet(int set);

    bool IsLoaded() const { return loaded_; }
    bool HasSource() const { return hasSource_; }
    bool IsPair() const { return isPair_; }
    // Picture size in pixels, known once the source is bound (0 when unreadable).
    std::uint16_t GetImageWidth() const { return imageWidth_; }
    std::uint16_t GetImageHeight() const { return imageHeight_; }
    float GetImageWidthF() const { return imageWidthF_; }
    float GetImageHeightF() const { return imageHeightF_; }
    // Size of the GPU texture surface (at least the picture size), known once loaded.
    std::uint16_t GetSurfaceWidth() const { return surfaceWidth_; }
    std::uint16_t GetSurfaceHeight() const { return surfaceHeight_; }
    // The flag takes effect when the GPU texture is next made.
    bool IsGrayscale() const { return greyscale_; }
    void SetGrayscale(bool on) { greyscale_ = on; }

  private:
    struct Decoding;
    void SetupQuad();
    // Reads the picture's (and mask's) bytes; false, logged and marked failed, when they
    // cannot be read.
    bool ReadSource(std::unique_ptr<std::uint8_t[]>* bytes,
                    std::unique_ptr<std::uint8_t[]>* maskBytes);
    // Takes a handle the kit made from the bytes: lists the texture, or logs a failure.
    void Adopt(KitTexture handle);
    // The draw of a texture not loaded yet; false when there is nothing to draw now.
    bool LoadForDraw();
    // Reads the bytes and has a worker decode them, or takes at once the picture the kit still
    // holds of them; false, logged, when they cannot be read. Ahead: asked on a guess, after
    // every decode a frame waits for.
    // Ahead and takeBack: a picture the kit keeps is taken out of its keeping now.
    bool StartDecoding(bool ahead = false, bool takeBack = false);
    // Joins the set (under the sets' lock).
    void JoinSet(int set);
    void LeaveSets();
    void AbandonDecoding();
    // A decode on a worker stops being one (drawn, or let go); a guess stops counting.
    void ForgetAhead();
    // Has the next frames of its animation decoded ahead, within a count and a byte bound.
    void DecodeFollowing();
    void SetMask(KDataSource* source, std::uint8_t type, std::uint32_t offset, std::uint32_t size);

    bool loaded_ = false;
    bool hasSource_ = false;
    std::uint16_t imageWidth_ = 0;
    std::uint16_t imageHeight_ = 0;
    float imageWidthF_ = 0;
    float imageHeightF_ = 0;
    std::uint16_t surfaceWidth_ = 0;
    std::uint16_t surfaceHeight_ = 0;
    float surfaceWidthF_ = 0;
    float surfaceHeightF_ = 0;
    KDataSource* source_ = nullptr;
    std::uint8_t type_ = 0;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
    KDataSource* maskSource_ = nullptr;
    std::uint8_t maskType_ = 0;
    std::uint32_t maskOffset_ = 0;
    std::uint32_t maskSize_ = 0;
    bool isPair_ = false;
    std::uint8_t cachedRed_ = 255;
    std::uint8_t cachedGreen_ = 255;
    std::uint8_t cachedBlue_ = 255;
    std::uint8_t cachedAlpha_ = 255;
    KRect cachedSource_;
    KRect cachedDest_;
    float cachedAngle_ = 0;
    float cachedHotX_ = 0;
    float cachedHotY_ = 0;
    bool greyscale_ = false;
    // Its bytes did not read or decode: logged and reported once, and not tried again until
    // a source is bound anew (a damaged picture would be decoded at every draw).
    bool failed_ = false;
    KitTexture handle_ = 0;
    KitQuad quad_;
    std::shared_ptr<Decoding> decoding_;  // a decode ahead under way or done, not yet taken
    bool decodeAheadFailed_ = false;      // then decoded at the draw, as without it
    // The next frame of the animation it is a frame of (bound by LoadFromMultiResource, in
    // the same array), or none.
    CKTexture* following_ = nullptr;
    bool laterFrame_ = false;  // of such a list, and not its first
    // The picture sets it belongs to, one bit each; changed under the sets' lock.
    std::atomic<std::uint64_t> sets_{0};
};
