#pragma once
// Quads and textures of the kit on an SDL_Renderer. Quads are collected and each run of one
// texture and blend mode goes to SDL_RenderGeometry in one call. Pictures may be decoded on
// any thread; their SDL_Texture is made on the main thread at the first draw.
//
// The engine releases every texture at a scene switch and makes them again at their next
// draw, and animations release their frames after use. So a released picture is kept, up
// to a budget of bytes, under a key of the bytes it was decoded from: loading the same
// bytes again takes it back at once, with no decoding and no upload. Past the budget those
// never taken back go first, while those that came back hold at most half of it. Beyond, a
// released SDL_Texture is kept for a while (up to a second budget) and filled again by the
// next picture of its size and format, which spares fresh memory for every re-made texture.
//
// A frame is recorded as it is drawn and goes to the renderer at its end. When it is the
// same as the frame last presented (same clears and quads: textures, corners, colours,
// blend modes) and the window was not exposed or resized meanwhile, nothing is drawn or
// presented: an idle screen costs no drawing. Reading pixels (Flush) or freeing a texture
// of the frame sends the frame so far to the renderer at once.
//
// A quad that shows its texture 1:1 (upright, unscaled, on whole pixels) is sampled
// nearest, so that it is as sharp as the picture; others are filtered.
//
// A frame draws no more than it shows. Pictures that are opaque through and through (found
// when they are decoded) and quads of an opaque colour are drawn without blending; a clear
// that a full-screen opaque quad covers at once is left out. The steps that stay the same
// from frame to frame, when they cover much more than a screen, are composed once into a
// picture of the screen's size: a later frame holding them all (in their order, among
// others) draws that picture opaque, then its steps again but only within the rectangles
// that its other steps touch, which gives the same pixels as drawing each step. Where no
// composed step lies over the first new one, the picture already holds what is under it,
// and only the new step and those after it are drawn there (an animation or a fading layer
// over a scene that stays); where no new step touches, nothing is. Steps that hold again
// after a change (a sky moved by a pixel) are composed anew once that pays.
// A quad of a picture drawn 1:1 is cut to the texels the picture shows, and the part of it
// over the picture's opaque texels is drawn without blending; a turned one is drawn whole
// but only within the strips of the screen where it shows (see PictureCover.h). The part of
// a quad that a later opaque quad hides (a background behind a counter) is left out.
// Each frame counts the pixels it draws, and of them those blended.
//
// On the software renderer a textured triangle of a large area over a large texture overflows
// its texel arithmetic and reads outside the texture; such quads are drawn as a grid of
// smaller triangles giving the same picture.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/kit/Kit.h"
#include "engine/kit/PictureBound.h"
#include "engine/kit/PictureCover.h"
#include "engine/kit/PixelOps.h"

class SdlGraphics {
  public:
    SdlGraphics();
    ~SdlGraphics();

    // The renderer to draw on; nullptr detaches (before the renderer goes). Main thread.
    void AttachRenderer(SDL_Renderer* renderer);
    // On Mesa's software GL, gives an ARGB8888 texture of 2D storage its texels in the layout
    // the rasteriser's fast paths read (twice as fast to draw from and into), filled with
    // pixels (rows pitch bytes apart) or left to be filled; elsewhere does nothing. Main
    // thread.
    void StoreForSoftwareGl(SDL_Texture* texture, const void* pixels, int pitch);
    bool SoftwareGl() const { return softwareGl_ != nullptr; }
    // Off: textures made from now on keep SDL's own storage (to compare against).
    void SetStoreForSoftwareGl(bool on) { storeForSoftwareGl_ = on; }

    bool BeginScene();
    void Clear(std::uint32_t colour);
    void EndScene();
    // Ends the frame without drawing or presenting it.
    void DropScene();
    void RenderQuad(const KitQuad& quad);
    // Draws the quads collected so far.
    void Flush();
    // The window's picture was lost (exposed, resized, a new mode): the next frame is drawn.
    void Invalidate();
    // Off: every frame is drawn and presented, changed or not (for comparisons).
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    // Frames ended, and of them those presented.
    int FramesEnded() const { return framesEnded_; }
    int FramesPresented() const { return framesPresented_; }
    // The steps of the frame last presented: quads, and clears (blend -1, the colour in
    // v[0]), for benchmarks that draw a frame again.
    const std::vector<KitQuad>& PresentedSteps() const { return presented_; }
    // Releases the textures kept for reuse (for comparisons without that reuse).
    void DropKeptTextures() { DestroyKept(); }
    // Off: every step is drawn as it comes, blended, clears included, nothing composed (for
    // comparisons). On by default.
    void SetSparingDraws(bool on);
    // Pixels sent to the renderer by the frame last ended (all of them, and those blended),
    // in screen pixels; a frame not drawn (the same as the last) counts none.
    struct FramePixels {
        double total = 0, blended = 0;
    };
    FramePixels LastFramePixels() const { return lastPixels_; }
    // The screen's area in pixels, to give the counts above in screens.
    double ScreenPixels() const { return double(screenWidth_) * double(screenHeight_); }
    // Times the opening steps of a frame were composed into one picture.
    int Compositions() const { return compositions_; }

    KitTexture LoadFromMemory(const void* data, std::size_t size, bool bits32, bool greyscale);
    KitTexture LoadWithMaskFromMemory(const void* colourData, std::size_t colourSize,
                                      const void* maskData, std::size_t maskSize, bool greyscale);
    // The picture of those bytes (a mask's too, or none) loaded that way, if it was released
    // and is still kept: a new handle for it; 0 otherwise. Any thread.
    KitTexture TakeReleased(const void* data, std::size_t size, const void* maskData,
                            std::size_t maskSize, bool bits32, bool greyscale);
    // Released pictures kept, and their bytes.
    int ReleasedCount();
    std::size_t ReleasedBytes();
    void Free(KitTexture texture);
    int Width(KitTexture texture);
    int Height(KitTexture texture);
    // Makes the SDL_Texture now instead of at the first draw; false when there is none.
    bool Prepare(KitTexture texture);
    // The SDL_Texture of a handle, made now if need be; nullptr for none. Main thread.
    SDL_Texture* NativeTexture(KitTexture texture) { return Resolve(texture); }
    // Frees every texture (shut-down).
    void FreeAll();

    int GeometryCalls() const { return geometryCalls_; }
    // Released textures kept for reuse.
    int KeptTextureCount() const { return int(kept_.size()); }
    void ResetGeometryCalls() { geometryCalls_ = 0; }

  private:
    struct Texture {
        int width = 0, height = 0;
        SDL_Surface* picture = nullptr;  // decoded; until the SDL_Texture exists
        SDL_Texture* sdl = nullptr;
        bool opaque = false;    // every pixel's alpha is full
        PictureCover cover;     // what of it shows, and what hides what lies under it
        std::uint64_t key = 0;  // of the bytes it was decoded from; 0 for none
        bool cameBack = false;  // taken back from the released pictures once
        ~Texture();
    };
    KitTexture Add(std::unique_ptr<Texture> texture);
    // Main thread; `opaque` (if given) tells whether the picture is opaque, `cover` (if
    // given) receives its cover.
    SDL_Texture* Resolve(KitTexture texture, bool* opaque = nullptr, PictureCover* cover = nullptr);
    // A quad as it is recorded and drawn: cut to what its picture shows.
    void AddQuad(const KitQuad& quad);
    // The size, opaqueness and cover of a picture; false for none.
    bool PictureOf(KitTexture texture, int* width, int* height, bool* opaque, PictureCover* cover);
    // Leaves out of the recorded frame what later opaque quads hide.
    void LeaveOutHidden();
    void DestroyPending();
    // Recorded drawing goes to the renderer from here on in this frame.
    void Commit();
    void IssueClear(std::uint32_t colour);
    // The clear waiting for the frame's first drawn quad, which may cover it.
    void SettlePendingClear();
    void IssueQuad(const KitQuad& quad);
    // Whether the quad of the present batch hides what lies under it: an opaque picture (or
    // colour) at full alpha, blended the default way.
    bool OpaqueQuad(const KitQuad& quad) const;
    bool CoversScreen(const KitQuad& quad) const;
    void CountPixels(const KitQuad& quad, bool blended);
    // The recorded frame drawn over the composition; false when it does not fit it.
    bool DrawOverComposition();
    // Composes the steps the frame shares with the ones before when that pays; true when it
    // composed them just now.
    bool UpdateComposition();
    bool ComposeSteps(const std::vector<KitQuad>& steps);
    void DropComposition();
    void DrawComposition();
    void FlushBatch();
    bool OneToOne(const KitQuad& quad) const;
    // Room for count more vertices of the batch.
    SDL_Vertex* MakeRoom(std::size_t count);
    // The quad's vertices into the batch, as smaller triangles where the software renderer
    // needs them.
    void AddVertices(const KitQuad& quad);
    // A turned quad of the batch's see-through picture drawn within the screen strips it
    // shows in, each clipped to its own; false (nothing drawn) when that spares little.
    bool DrawInShownStrips(const KitQuad& quad);
    // A quad as 2 * 4^levels smaller triangles (the software renderer's bound).
    void AddSplitQuad(const KitQuad& quad, int levels);
    // Main thread. An SDL_Texture for the picture: a kept one of its size and format filled
    // with it, or a new one.
    SDL_Texture* MakeTexture(SDL_Surface* picture);
    // Main thread. Keeps a released texture for reuse, or destroys it past the budget.
    void Recycle(SDL_Texture* texture);
    void DestroyKept();
    // Under the lock: keeps a released picture by its key, letting the oldest go past the
    // budget.
    void KeepReleased(std::unique_ptr<Texture> texture, bool mainThread);
    KitTexture TakeReleasedLocked(std::uint64_t key);
    // Under the lock: an SDL_Texture that can go only on the main thread.
    void DestroyTexture(SDL_Texture* texture, bool mainThread);

    struct KeptTexture {
        SDL_Texture* sdl = nullptr;
        std::uint32_t format = 0;
        int width = 0, height = 0;
    };
    std::vector<KeptTexture> kept_;  // oldest first
    std::size_t keptBytes_ = 0;
    std::vector<std::uint32_t> rendererFormats_;
    bool softwareRenderer_ = false;
    // The GL calls StoreForSoftwareGl makes; null unless the renderer is on Mesa's software GL.
    struct SoftwareGlCalls;
    std::unique_ptr<SoftwareGlCalls> softwareGl_;
    bool storeForSoftwareGl_ = true;

    SDL_Renderer* renderer_ = nullptr;
    std::thread::id mainThread_;
    // The largest picture the renderer takes; pictures decode on any thread.
    std::atomic<int> maxPictureWidth_{kMaxPictureSide}, maxPictureHeight_{kMaxPictureSide};

    std::mutex mutex_;
    std::unordered_map<KitTexture, std::unique_ptr<Texture>> textures_;
    KitTexture nextHandle_ = 1;
    std::vector<SDL_Texture*> destroyLater_;  // freed off the main thread
    struct Released {
        std::uint64_t key = 0;
        std::unique_ptr<Texture> texture;
    };
    std::list<Released> released_;  // oldest first
    std::unordered_map<std::uint64_t, std::list<Released>::iterator> releasedByKey_;
    std::size_t releasedBytes_ = 0;
    std::size_t cameBackBytes_ = 0;           // of them, of pictures that came back before
    std::vector<SDL_Texture*> recycleLater_;  // let go off the main thread, kept for reuse

    std::unique_ptr<SDL_Vertex[]> vertices_;
    std::size_t vertexCount_ = 0, vertexCapacity_ = 0;
    std::vector<int> indices_;  // of the batch
    KitTexture batchTexture_ = 0;
    SDL_Texture* batchSdl_ = nullptr;
    int batchWidth_ = 0, batchHeight_ = 0;
    int batchBlend_ = KitBlendDefault;
    bool batchNearest_ = false;
    bool batchOpaque_ = false;         // drawn without blending
    bool batchPictureOpaque_ = false;  // the batch's texture is opaque
    PictureCover batchCover_;          // of the batch's texture
    CoverCut cut_;                     // of the quad drawn last
    std::vector<ScreenRect> strips_;   // of the quad drawn last
    int geometryCalls_ = 0;

    bool sparing_ = true;
    bool clearPending_ = false;
    bool clearHidden_ = false;  // the frame's opaque background, cut since, hides its clear
    std::uint32_t pendingColour_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;  // of the frame under way
    bool letterboxed_ = false;                // bars beside the picture
    FramePixels framePixels_, lastPixels_;
    bool counting_ = true;

    // The steps recent frames shared, composed into one picture of the screen's size.
    std::vector<KitQuad> composedSteps_;
    SDL_Texture* composed_ = nullptr;
    int composedWidth_ = 0, composedHeight_ = 0;
    bool usedComposition_ = false;         // this frame drew the composed picture
    int uses_ = 0;                         // frames the composition was drawn in
    int cooldown_ = 0, nextCooldown_ = 1;  // frames to wait before composing again
    // The frame each step of the last frame was first drawn in as it is, by its key.
    std::unordered_map<std::uint64_t, std::uint64_t> firstSeen_;
    std::uint64_t frameNumber_ = 0;
    bool clipping_ = false;  // quads are drawn within clip_
    struct {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } clip_;
    int compositions_ = 0;
    std::atomic<bool> hasComposition_ = false;
    std::vector<KitTexture> freedOffThread_;  // to check against composedSteps_

    // One drawing step of a frame: a clear (texture 0, blend -1, the colour in v[0]) or a
    // quad.
    std::vector<KitQuad> frame_, presented_;
    bool inFrame_ = false, committed_ = false;
    bool presentedValid_ = false, skipUnchanged_ = true;
    int framesEnded_ = 0, framesPresented_ = 0;
};

// Decodes DDS, PNG or JPEG bytes; with argb (and always for DDS) the surface is A8R8G8B8.
// nullptr (logged) when they do not decode, or when the header gives a picture wider or
// higher than the bounds (and than kMaxPictureSide): that is refused before any pixel
// memory is taken. Nothing is written to standard error but through the log.
SDL_Surface* DecodePicture(const void* data, std::size_t size, bool argb,
                           int maxWidth = kMaxPictureSide, int maxHeight = kMaxPictureSide);
