/*
 * Makes sounds as WAV bytes and decodes them again through SDL, so the checks work on real
 * samples. They cover length, loudness, repeatability and the seam of a loop.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "tools/content/Sounds.h"

namespace {

struct Decoded {
    SDL_AudioSpec spec{};
    std::vector<std::uint8_t> samples;
};

// Copies the samples into out before SDL's buffer is freed. On failure SDL_GetError holds the
// reason.
bool Decode(const PackBytes& wav, Decoded& out) {
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes SDL close rw itself, on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &out.spec, &buffer, &length)) return false;
    out.samples.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return true;
}

TEST(Sounds, EveryLookDecodesWithItsLength) {
    const struct {
        const char* look;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"effect", 0.15, 0.35}, {"voice", 0.3, 0.8}, {"loop", 1.9, 2.1}, {"tune", 3.9, 4.1}};
    for (const auto& c : cases) {
        PackBytes wav;
        std::string error;
        ASSERT_TRUE(MakeSound("/Sounds/Test", c.look, wav, error)) << error;
        Decoded d;
        ASSERT_TRUE(Decode(wav, d)) << c.look << ": " << SDL_GetError();
        EXPECT_EQ(d.spec.channels, 1);
        // Takes one byte as one sample, which needs mono 8-bit sound; 16-bit samples would double
        // the result.
        const double seconds = static_cast<double>(d.samples.size()) / d.spec.freq;
        EXPECT_GE(seconds, c.minSeconds) << c.look;
        EXPECT_LE(seconds, c.maxSeconds) << c.look;
        const auto [lo, hi] = std::minmax_element(d.samples.begin(), d.samples.end());
        EXPECT_GT(*hi - *lo, 100) << c.look << " is silent";
    }
}

// The path varies the sound within one look, and the same path and look must give identical bytes.
TEST(Sounds, PathsSoundApartAndTheSameAgain) {
    PackBytes a, b, again;
    std::string error;
    ASSERT_TRUE(MakeSound("/Sounds/Game/Glass", "effect", a, error));
    ASSERT_TRUE(MakeSound("/Sounds/Game/Money", "effect", b, error));
    ASSERT_TRUE(MakeSound("/Sounds/Game/Glass", "effect", again, error));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, again);
    EXPECT_FALSE(MakeSound("/Sounds/Game/Glass", "noise", a, error));
    EXPECT_NE(error.find("noise"), std::string::npos);
}

TEST(Sounds, LoopsMeetTheirStart) {
    PackBytes wav;
    std::string error;
    ASSERT_TRUE(MakeSound("/Sounds/Menu/Loc2", "loop", wav, error));
    Decoded d;
    ASSERT_TRUE(Decode(wav, d));
    // The jump from the last sample to the first is no bigger than a step inside.
    const int wrap = std::abs(int(d.samples.back()) - int(d.samples.front()));
    int biggestStep = 0;
    for (std::size_t i = 1; i < d.samples.size(); ++i) {
        biggestStep = std::max(biggestStep, std::abs(int(d.samples[i]) - int(d.samples[i - 1])));
    }
    // The 2 leaves room for rounding: with a biggest step of 9, a wrap of 11 passes and 12 fails.
    EXPECT_LE(wrap, biggestStep + 2);
}

}  // namespace
