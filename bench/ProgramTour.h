#pragma once
// What the benchmarks that drive the whole program through its scenes share: the SDL kit
// with a script run before each frame and every frame recorded (its time, whether its
// picture was shown, its pixels, and the pictures it decoded or took back), a bare program
// drawing one opaque full-screen picture per frame on the same renderer, and the player's
// moves between scenes.

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "bench/ContentBench.h"
#include "engine/core/CKEngine.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/CKTexture.h"
#include "game/rules/LevelModel.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"

inline double Now() {
    return Seconds(CLOCK_MONOTONIC);
}
inline double ThreadCpu() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

// One frame of the program as the kit's loop runs it.
struct FrameRecord {
    double wall = 0, cpu = 0;  // frame function start to the end of drawing
    double update = 0;         // of it, the frame function (switching, events, updates)
    double shownAt = 0;        // when its picture was shown; 0 when it was held back
    bool drawn = false;        // drawn and presented (not the same as the last)
    SdlGraphics::FramePixels pixels;
    bool sparing = true;
};

// A picture the program loaded, as the kit was asked for it.
struct LoadedPicture {
    std::vector<std::uint8_t> bytes, mask;
    bool bits32 = false;
};

// The SDL kit with a script run before each frame and every frame recorded.
class TourKit : public SdlKit {
  public:
    std::function<void()> script;  // before the frame function
    std::vector<FrameRecord> frames;
    bool sparing = true;
    // Pictures decoded (on any thread) and taken back from the kit's keeping, since the
    // counters were last taken; with recordPictures, their bytes too.
    std::atomic<int> decoded{0}, takenBack{0};
    std::atomic<double> decodeSeconds{0};
    bool recordPictures = false;

    std::vector<LoadedPicture> TakePictures() {
        std::lock_guard lock(mutex_);
        std::vector<LoadedPicture> out;
        out.swap(pictures_);
        return out;
    }

    void System_SetStateFunc(KitFuncState state, KitCallback callback) override {
        if (state == KitFuncState::Frame) {
            callback = [this, inner = std::move(callback)] {
                if (script) script();
                start_ = Now();
                cpu_ = ThreadCpu();
                const bool result = inner();
                update_ = Now() - start_;
                return result;
            };
        } else if (state == KitFuncState::Render) {
            callback = [this, inner = std::move(callback)] {
                const int presented = Graphics().FramesPresented();
                const int ended = Graphics().FramesEnded();
                const bool result = inner();
                FrameRecord r;
                r.wall = Now() - start_;
                r.cpu = ThreadCpu() - cpu_;
                r.update = update_;
                // Shown: presented, or the same as the picture on screen; not held back.
                r.shownAt = Graphics().FramesEnded() != ended ? Now() : 0;
                r.drawn = Graphics().FramesPresented() != presented;
                r.pixels = Graphics().LastFramePixels();
                r.sparing = sparing;
                frames.push_back(r);
                return result;
            };
        }
        SdlKit::System_SetStateFunc(state, std::move(callback));
    }

    KitTexture Texture_LoadFromMemory(const void* data, std::size_t size, bool bits32,
                                      bool greyscale, bool mipmap) override {
        Record(data, size, nullptr, 0, bits32);
        const double start = ThreadCpu();
        const KitTexture t = SdlKit::Texture_LoadFromMemory(data, size, bits32, greyscale, mipmap);
        Count(start);
        return t;
    }
    KitTexture Texture_LoadWithMaskFromMemory(const void* colourData, std::size_t colourSize,
                                              const void* maskData, std::size_t maskSize,
                                              bool greyscale, bool mipmap) override {
        Record(colourData, colourSize, maskData, maskSize, true);
        const double start = ThreadCpu();
        const KitTexture t = SdlKit::Texture_LoadWithMaskFromMemory(
            colourData, colourSize, maskData, maskSize, greyscale, mipmap);
        Count(start);
        return t;
    }
    KitTexture Texture_TakeReleased(const void* data, std::size_t size, const void* maskData,
                                    std::size_t maskSize, bool bits32, bool greyscale) override {
        const KitTexture t =
            SdlKit::Texture_TakeReleased(data, size, maskData, maskSize, bits32, greyscale);
        if (t != 0) {
            ++takenBack;
            Record(data, size, maskData, maskSize, maskData != nullptr || bits32);
        }
        return t;
    }

  private:
    void Record(const void* data, std::size_t size, const void* mask, std::size_t maskSize,
                bool bits32) {
        if (!recordPictures || data == nullptr) return;
        LoadedPicture p;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        p.bytes.assign(bytes, bytes + size);
        if (mask != nullptr) {
            const auto* maskBytes = static_cast<const std::uint8_t*>(mask);
            p.mask.assign(maskBytes, maskBytes + maskSize);
        }
        p.bits32 = bits32;
        std::lock_guard lock(mutex_);
        pictures_.push_back(std::move(p));
    }
    void Count(double start) {
        ++decoded;
        double seconds = decodeSeconds.load();
        while (!decodeSeconds.compare_exchange_weak(seconds, seconds + ThreadCpu() - start)) {
        }
    }

    double start_ = 0, cpu_ = 0, update_ = 0;
    std::mutex mutex_;
    std::vector<LoadedPicture> pictures_;
};

// The bare program: one opaque full-screen picture drawn and presented per frame.
struct BareProgram {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    int width = 0, height = 0;

    void Make(SDL_Renderer* r, int w, int h) {
        renderer = r;
        width = w;
        height = h;
        picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<std::uint32_t> pixels(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[std::size_t(y) * w + x] = 0xFF000000u | std::uint32_t(x & 0xFF) << 16 |
                                                 std::uint32_t(y & 0xFF) << 8 |
                                                 std::uint32_t((x ^ y) & 0xFF);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    double FrameCpu() {
        const double cpu = ThreadCpu();
        const SDL_Rect screen{0, 0, width, height};
        SDL_RenderCopy(renderer, picture, nullptr, &screen);
        SDL_RenderPresent(renderer);
        return ThreadCpu() - cpu;
    }
    // A frame that first makes a texture of each picture, decoded by SDL_image on this
    // thread (a mask's blue taken as alpha), as a program without decoding ahead opens a
    // scene; its wall time.
    double SwitchFrame(const std::vector<LoadedPicture>& pictures) {
        const double start = Now();
        std::vector<SDL_Texture*> made;
        for (const LoadedPicture& p : pictures) {
            SDL_Surface* colour = Decode(p.bytes);
            if (colour == nullptr) continue;
            if (!p.mask.empty()) {
                if (SDL_Surface* mask = Decode(p.mask)) {
                    if (mask->w == colour->w && mask->h == colour->h) {
                        for (int y = 0; y < colour->h; ++y) {
                            auto* c = reinterpret_cast<std::uint32_t*>(
                                static_cast<std::uint8_t*>(colour->pixels) + y * colour->pitch);
                            const auto* m = reinterpret_cast<const std::uint32_t*>(
                                static_cast<const std::uint8_t*>(mask->pixels) + y * mask->pitch);
                            for (int x = 0; x < colour->w; ++x)
                                c[x] = (c[x] & 0x00FFFFFFu) | (m[x] & 0xFFu) << 24;
                        }
                    }
                    SDL_FreeSurface(mask);
                }
            }
            made.push_back(SDL_CreateTextureFromSurface(renderer, colour));
            SDL_FreeSurface(colour);
        }
        const SDL_Rect screen{0, 0, width, height};
        SDL_RenderCopy(renderer, picture, nullptr, &screen);
        SDL_RenderPresent(renderer);
        const double wall = Now() - start;
        for (SDL_Texture* t : made)
            if (t != nullptr) SDL_DestroyTexture(t);
        return wall;
    }

  private:
    static SDL_Surface* Decode(const std::vector<std::uint8_t>& bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        SDL_Surface* raw = IMG_Load_RW(rw, 1);
        if (raw == nullptr) return nullptr;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        return argb;
    }
};

inline void PressSpace() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
        e.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&e);
    }
}

// The switch a scene asks for through the engine's frame: every texture released, then the
// next scene opened.
inline void SwitchTo(int scene) {
    CKTexture::UnloadAll();
    CKEngine::RunScene(scene);
}

inline void StartLevel(int level) {
    LevelModel::SelectLevel(static_cast<std::uint8_t>(level));
    SceneMode = SceneModeLevel;
    StoryPart = StoryBeginning;
    SwitchTo(SceneIdGame);
}

inline void StartStory() {
    LevelModel::SelectLevel(0);
    SceneMode = SceneModeLevel;
    StoryPart = StoryBeginning;
    SwitchTo(SceneIdStory);
}

// Time runs out and the customers lose their patience, those who arrive in the last ticks
// too (call it again each frame until the level has ended): the level ends by itself, once
// they have left, and opens its result window.
inline void RunOutOfTime() {
    LevelModel::TimeLeft = std::min<std::int32_t>(LevelModel::TimeLeft, 30);
    for (SeatOrder& seat : LevelModel::Seats)
        seat.patience = std::min<std::int32_t>(seat.patience, 1);
}
