// The kit's sound channels on SDL_mixer under the dummy audio driver.

#include <gtest/gtest.h>

#include <SDL.h>

#include "KitTestMedia.h"
#include "engine/kit/SdlSound.h"

namespace {

class SdlSoundTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sound.Start()); }
    void TearDown() override { sound.Stop(); }

    KitStream Load(const Bytes& bytes) { return sound.Load(bytes.data(), bytes.size()); }

    // The mixer plays in real time: waits for what it does, up to a deadline far past any
    // sound here.
    template <class Done>
    bool WaitFor(Done done) {
        const Uint64 deadline = SDL_GetTicks64() + 10000;
        while (!done()) {
            if (SDL_GetTicks64() > deadline) return false;
            SDL_Delay(1);
        }
        return true;
    }

    SdlSound sound;
};

TEST_F(SdlSoundTest, PlayPauseResumeAndStopFollowTheKitsOwnState) {
    Bytes wav = MakeWav(2000);
    KitStream stream = Load(wav);
    ASSERT_NE(stream, 0u);
    EXPECT_FALSE(sound.IsPlaying(stream));
    EXPECT_EQ(sound.Play(stream, false, 80), stream);
    EXPECT_TRUE(sound.IsPlaying(stream));
    EXPECT_EQ(sound.Volume(stream), 80);
    sound.Pause(stream);
    EXPECT_FALSE(sound.IsPlaying(stream));  // SDL_mixer would say it plays
    sound.Resume(stream);
    EXPECT_TRUE(sound.IsPlaying(stream));
    sound.StopChannel(stream);
    EXPECT_FALSE(sound.IsPlaying(stream));
    // Resume starts a stopped stream again; Play restarts a playing one.
    sound.Resume(stream);
    EXPECT_TRUE(sound.IsPlaying(stream));
    EXPECT_EQ(sound.Play(stream, true, 50), stream);
    EXPECT_TRUE(sound.IsPlaying(stream));
    sound.Free(stream);
    EXPECT_FALSE(sound.IsPlaying(stream));
}

TEST_F(SdlSoundTest, ASlideToZeroKeepsTheChannelPlaying) {
    Bytes wav = MakeWav(2000);
    KitStream stream = Load(wav);
    sound.SetClock(1000);
    sound.Play(stream, true, 100);
    sound.SlideTo(stream, 0.05f, 0, -101);
    sound.SetClock(1025);  // half-way
    sound.Update();
    EXPECT_EQ(sound.Volume(stream), 50);
    sound.SetClock(1120);
    sound.Update();
    EXPECT_EQ(sound.Volume(stream), 0);
    EXPECT_TRUE(sound.IsPlaying(stream));
    sound.SlideTo(stream, 10.0f, 100, -101);
    sound.SetVolume(stream, 30);  // a set volume ends the slide
    sound.SetClock(1150);
    sound.Update();
    EXPECT_EQ(sound.Volume(stream), 30);
}

TEST_F(SdlSoundTest, AShortSoundEndsByItselfAndAResumedOneStartsOver) {
    Bytes wav = MakeWav(40);
    KitStream stream = Load(wav);
    sound.Play(stream, false, 100);
    EXPECT_TRUE(WaitFor([&] { return !sound.IsPlaying(stream); }));
    sound.Resume(stream);
    EXPECT_TRUE(sound.IsPlaying(stream));

    KitStream looped = Load(wav);
    ASSERT_NE(looped, stream);
    sound.Play(looped, true, 100);
    // Played past its end, a looped sound goes on.
    EXPECT_TRUE(WaitFor([&] { return sound.MixedBytes(looped) > 2 * sound.LengthBytes(looped); }));
    EXPECT_TRUE(sound.IsPlaying(looped));
}

TEST_F(SdlSoundTest, ALoopedSoundStoppedMidwayResumesAndKeepsLooping) {
    Bytes wav = MakeWav(150);
    KitStream stream = Load(wav);
    sound.Play(stream, true, 100);
    ASSERT_TRUE(WaitFor([&] { return sound.MixedBytes(stream) > sound.LengthBytes(stream) / 2; }));
    sound.StopChannel(stream);
    sound.Resume(stream);  // plays the rest, then the whole sound again and again
    // Only the whole sound, started again after the rest, mixes more than its length.
    EXPECT_TRUE(WaitFor([&] {
        sound.Update();
        EXPECT_TRUE(sound.IsPlaying(stream));
        return sound.MixedBytes(stream) > 2 * sound.LengthBytes(stream);
    }));
}

TEST_F(SdlSoundTest, BadBytesGiveNoStreamAndItsCallsDoNothing) {
    Bytes junk = {'R', 'I', 'F', 'F', 1, 2, 3};
    EXPECT_EQ(Load(junk), 0u);
    EXPECT_EQ(sound.Load(nullptr, 0), 0u);
    EXPECT_EQ(sound.Play(0, false, 100), 0u);
    sound.Pause(0);
    sound.Resume(0);
    sound.SlideTo(0, 1, 0, -101);
    EXPECT_FALSE(sound.IsPlaying(0));
}

TEST(SdlSoundSilent, NoSoundDeviceMeansSilentNotFailure) {
    const char* before = SDL_getenv("SDL_AUDIODRIVER");
    std::string saved = before != nullptr ? before : "";
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlSound sound;
    EXPECT_FALSE(sound.Start());
    EXPECT_TRUE(sound.IsSilent());
    Bytes wav = MakeWav(100);
    EXPECT_EQ(sound.Load(wav.data(), wav.size()), 0u);
    sound.Stop();
    SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
