/*
 * Plays the story's two parts, the beginning and the end, as timelines counted in ticks. StoryTick
 * picks a Tick function by part and step; that function moves the counter in StoryState on and
 * tells the StoryStage what to show, fade or play at fixed counts, sometimes waiting for loading
 * or for a voice to finish. StoryNext is the skip: it sets the counter or enters a later step
 * directly. The StoryEnter functions serve both routes, so those steps start alike whether reached
 * by time or by skip. Once nextScene is set, StoryTick does nothing more.
 */
#include "game/scenes/StoryTimelines.h"

#include "engine/base/Random.h"
#include "engine/base/Screen.h"

namespace {

constexpr int kView1Frames = 140;
constexpr int kView3Frames = 200;
// Frames played, not frames owned: this and the next count equal the rows of the movie's offset
// table, and StoryShowFrame refuses a frame that has no row.
constexpr int kView4Shown = 50;
constexpr int kView5Shown = 92;
// The mage's 203 rows are used in two runs: 0 to 178 for the speech, then the last 24 as a loop
// during the applause.
constexpr int kMageSpeechFrames = 179;
constexpr int kApplauseTicks = 600;
constexpr int kFinaleDinoSteps = 88;
constexpr int kFireworkFrames = 16;
constexpr int kFireworks = 5;

// The fixed offset of each placed list's image.
void ImageOffset(int picture, float* x, float* y) {
    switch (picture) {
        case StoryPicView1Movie:
            *x = 0, *y = 70;
            return;
        case StoryPicView4Movie:
            *x = 180, *y = 41;
            return;
        case StoryPicView5Movie:
            *x = 0, *y = 50;
            return;
        case StoryPicDino:
            *x = 166, *y = -13;
            return;
        case StoryPicMage:
            *x = 194, *y = 73;
            return;
        default:
            *x = 0, *y = 0;
            return;
    }
}

void ShowAt(StoryStage& stage, int image, int picture, int frame, float x, float y) {
    stage.Show(image, picture, frame);
    stage.SetPosition(image, x, y);
}

// The dragon's idle frame: t - 85 is taken as an unsigned 32-bit number, so at t = 0 it
// wraps and gives frame 2.
int DinoIdleFrame(std::uint32_t t) {
    // The applause counts from 1 again, so its first 84 ticks wrap too. The remainder keeps the
    // result in 0..7, the idle rows of the dino's table.
    return static_cast<int>(((t - 85u) / 5u) % 8u);
}

// The title fades in from black by tick 85, loading starts at 86, and the picture overlay then
// rises from 0 at tick 87 to 254 at tick 214. View 1 is built on tick 215.
void TickTitleCard(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = ++s.counter;
    if (t <= 85) stage.SetAlpha(StoryBlackOverlay, static_cast<std::uint8_t>(255 - 3 * t));
    if (t <= 50) stage.SetMusicVolume(static_cast<int>(t) + 10);
    if (t == 86) stage.StartLoading();
    if (t >= 87 && t <= 214) {
        if (stage.IsLoading()) {
            // The title stays at full brightness until every picture is bound.
            --s.counter;
            return;
        }
        stage.SetVisible(StoryBlackOverlay, false);
        stage.SetVisible(StoryPictureOverlay, true);
        stage.SetAlpha(StoryPictureOverlay, static_cast<std::uint8_t>(2 * (t - 87)));
    }
    // The swap to view 1 comes while the overlay is at 254; TickView1 then carries on from 252
    // downwards, and the music from 61 where this step's ramp ended at 60.
    if (t == 215) {
        ShowAt(stage, StoryLayer0, StoryPicView1Back, 0, 0, 0);
        ShowAt(stage, StoryLayer1, StoryPicView1Bridge, 0, 0, 158);
        ShowAt(stage, StoryLayer2, StoryPicView1BridgeFront, 0, 0, 158);
        StoryShowFrame(stage, StoryMovie, StoryPicView1Movie, 0);
        stage.HideTitles();
        for (int image : {StoryLayer0, StoryLayer1, StoryLayer2, StoryMovie})
            stage.SetVisible(image, true);
        s.step = 1;
        s.counter = 0;
    }
}

// Two things run side by side here: three voices played one after another, and the movie at one
// frame per four ticks. The view ends only when both are finished.
void TickView1(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = ++s.counter;
    if (t <= 40) stage.SetMusicVolume(static_cast<int>(t) + 60);
    // The back layer drifts at half the speed of the two bridge layers, which gives the view
    // depth.
    if (t < 550) {
        stage.MoveLeft(StoryLayer0, 0.1f);
        stage.MoveLeft(StoryLayer1, 0.2f);
        stage.MoveLeft(StoryLayer2, 0.2f);
    }
    if (t <= 85) {
        stage.SetAlpha(StoryPictureOverlay, static_cast<std::uint8_t>(255 - 3 * t));
        if (t == 85) {
            stage.PlayVoice(1, 0);
            stage.ShowSubtitle(0);
            s.voiceStage = 0;
        }
        return;
    }
    // voiceStage holds the last voice started, and moves on by one whenever the channel falls
    // idle. Value 3 means all three have been heard, which the movie branch below waits for.
    if (stage.VoiceIdle(1)) {
        if (s.voiceStage == 0) {
            stage.PlayVoice(1, 1);
            stage.ShowSubtitle(1);
            s.voiceStage = 1;
        } else if (s.voiceStage == 1) {
            stage.PlayVoice(1, 2);
            stage.ShowSubtitle(2);
            s.voiceStage = 2;
        } else if (s.voiceStage == 2) {
            stage.HideSubtitles();
            s.voiceStage = 3;
        }
    }
    // The first step is tick 154, giving n = 1; frame 139 comes at tick 706, and from tick 710 on
    // n is past the end and the view may change.
    if (t > 150 && (t - 2) % 4 == 0) {
        const int n = static_cast<int>((t - 150) / 4);
        if (n < kView1Frames) {
            // The frame just left is dropped before the next is made, so the textures of this long
            // movie do not pile up.
            stage.DropTexture(StoryPicView1Movie, n - 1);
            stage.MakeTexture(StoryPicView1Movie, n);
            StoryShowFrame(stage, StoryMovie, StoryPicView1Movie, n);
        } else if (s.voiceStage == 3) {
            // Until the voices are done the movie rests on its last frame.
            StoryEnterView2(s, stage);
        }
    }
}

void TickView2(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = ++s.counter;
    if (t <= 85) {
        const auto alpha = static_cast<std::uint8_t>(3 * t);
        stage.SetAlpha(StoryStill, alpha);
        stage.SetPageAlpha(alpha);
        if (t == 85) stage.PlayVoice(1, 3);
    }
    // Both conditions matter: the view lasts at least 200 ticks, and longer if voice 3 is still
    // playing. StoryNext relies on this test to leave the view.
    if (t >= 200 && stage.VoiceIdle(1)) {
        ShowAt(stage, StoryLayer0, StoryPicView3Back, 0, 0, 0);
        stage.SetVisible(StoryLayer0, true);
        stage.SetVisible(StoryLayer1, false);
        stage.SetVisible(StoryLayer2, false);
        ShowAt(stage, StoryMovie, StoryPicView3Movie, 0, 0, 0);
        // View 4 sets only the size, visibility and alpha of this overlay, so its black picture
        // has to be put in here.
        stage.Show(StoryPictureOverlay, StoryPicBlack, 0);
        stage.SetVisible(StoryPictureOverlay, false);
        s.step = 3;
        s.counter = 0;
    }
}

// The movie changes every sixth tick: frame 199 appears at tick 1194 and tick 1200 leads to view
// 4. Meanwhile the still and page of view 2, left visible on entry, fade out over the first 85
// ticks.
void TickView3(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = ++s.counter;
    if (t % 6 == 0) {
        stage.Release(StoryMovie);
        const int n = static_cast<int>(t / 6);
        if (n == kView3Frames) {
            s.step = 4;
            s.counter = 0;
            stage.SetVisible(StoryStill, false);
            stage.HidePage();
            stage.HideSubtitles();
            return;
        }
        stage.Show(StoryMovie, StoryPicView3Movie, n);
        struct Cue {
            int frame, voice, channel, stage;
        };
        // Cues are tied to movie frames, so they keep in step with the picture: frame 83 is tick
        // 498. Channels alternate, so no cue starts on the channel used by the one before it, even
        // with just 42 ticks between frames 128 and 135.
        static constexpr Cue kCues[] = {
            {83, 4, 1, 0}, {128, 5, 2, 1}, {135, 6, 1, 2}, {187, 7, 2, 3}};
        for (const Cue& cue : kCues) {
            if (n != cue.frame) continue;
            stage.PlayVoice(cue.channel, cue.voice);
            stage.ShowSubtitle(cue.voice);
            s.voiceStage = cue.stage;
        }
    }
    if (t <= 85) {
        const auto alpha = static_cast<std::uint8_t>(255 - 3 * t);
        stage.SetAlpha(StoryStill, alpha);
        stage.SetPageAlpha(alpha);
    }
}

// For 85 ticks the last movie of view 3 fades away; then the pictures are exchanged with the
// overlay at full alpha, and the new movie runs at seven ticks a frame.
void TickView4(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = ++s.counter;
    if (t <= 85) {
        stage.SetAlpha(StoryLayer0, 0);
        stage.SetAlpha(StoryMovie, static_cast<std::uint8_t>(255 - 3 * t));
        if (t == 85) {
            stage.SetRect(StoryPictureOverlay, 0, 0, ScreenWidth, ScreenHeight);
            stage.SetVisible(StoryPictureOverlay, true);
            stage.SetAlpha(StoryPictureOverlay, 255);
            stage.Show(StoryLayer0, StoryPicView4Back, 0);
            StoryShowFrame(stage, StoryMovie, StoryPicView4Movie, 0);
            stage.SetVisible(StoryMovie, true);
        }
        return;
    }
    // Tick 85 has already returned above, so q starts at 1 on tick 92. It reaches 50 on tick 435,
    // and StoryEnterView5 takes over.
    if ((t - 85) % 7 == 0) {
        const int q = static_cast<int>((t - 85) / 7);
        if (q == kView4Shown) {
            StoryEnterView5(s, stage);
            return;
        }
        stage.Release(StoryMovie);
        StoryShowFrame(stage, StoryMovie, StoryPicView4Movie, q);
    }
    if (t <= 170)
        stage.SetAlpha(StoryPictureOverlay, static_cast<std::uint8_t>(255 - 3 * (t - 85)));
    else if (t > 180 && t < 435)
        stage.SetAlpha(StoryPictureOverlay, static_cast<std::uint8_t>(t - 180));
}

// Setting nextScene is what stops the timeline, as StoryTick returns at once when it is not 0.
void EndStory(StoryState& s, StoryStage& stage) {
    s.nextScene = kStoryNextGame;
    stage.HideSubtitles();
}

void TickView5(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = ++s.counter;
    if (t % 4 == 0) {
        stage.Release(StoryMovie);
        const int f = static_cast<int>(t / 4);
        if (f == kView5Shown) {
            if (stage.VoiceIdle(1)) EndStory(s, stage);
        } else {
            // Voice 8 starts at frame 45, so an idle channel means it has finished only after that
            // frame. From frame 88 the fade begins even if the voice is still playing.
            if (f > 87 || (f > 45 && stage.VoiceIdle(1))) {
                // Five steps of 51 make 255, and the limit of 204 keeps the 8-bit alpha from
                // overflowing. A fade begun at frame 88 has 204 at frame 91, gets no step at 92,
                // and ends the story at 93 unless the voice was idle at 92.
                if (stage.GetAlpha(StoryBlackOverlay) <= 204) {
                    stage.SetVisible(StoryPictureOverlay, false);
                    stage.SetVisible(StoryBlackOverlay, true);
                    stage.SetAlpha(StoryBlackOverlay, static_cast<std::uint8_t>(
                                                          stage.GetAlpha(StoryBlackOverlay) + 51));
                }
                if (stage.GetAlpha(StoryBlackOverlay) == 255) EndStory(s, stage);
            }
            if (t == 180) {
                stage.PlayVoice(1, 8);
                stage.ShowSubtitle(8);
            }
            // The table ends at frame 91; the last tick of a late fade reaches 93.
            if (f < kView5Shown) StoryShowFrame(stage, StoryMovie, StoryPicView5Movie, f);
        }
    }
    if (t <= 85) stage.SetAlpha(StoryPictureOverlay, static_cast<std::uint8_t>(255 - 3 * t));
}

// The length is set by the mage's frames, not the voices: one frame every five ticks from tick 85,
// so frame 179 falls on tick 980 and starts the applause.
void TickSpeech(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = ++s.counter;
    if (t <= 85) {
        stage.SetAlpha(StoryBlackOverlay, static_cast<std::uint8_t>(255 - 3 * t));
        if (t == 85) {
            stage.PlayVoice(1, 13);
            stage.ShowSubtitle(13);
            s.voiceStage = 0;
        }
        return;
    }
    const int m = static_cast<int>((t - 85) / 5);
    if (stage.VoiceIdle(1)) {
        if (s.voiceStage == 0) {
            // Voice 14 is held until the mage reaches frame 64, tick 405, even when voice 13 ends
            // sooner.
            if (m >= 64) {
                stage.PlayVoice(1, 14);
                stage.ShowSubtitle(14);
                s.voiceStage = 1;
            }
        } else if (s.voiceStage == 1) {
            stage.PlayVoice(1, 15);
            stage.ShowSubtitle(15);
            s.voiceStage = 2;
        } else if (s.voiceStage == 2) {
            s.voiceStage = 3;  // the last subtitle stays
        }
    }
    if ((t - 85) % 5 == 0) {
        stage.Release(StoryDino);
        stage.Release(StoryMage);
        if (m == kMageSpeechFrames) {
            s.step = 1;
            s.counter = 0;
            stage.SetVisible(StoryMovie, true);
            ShowAt(stage, StoryMovie, StoryPicApplauseIntro, 0, 50, 53);
            stage.SetAlpha(StoryMovie, 0);
            stage.HideSubtitles();
            stage.PlayApplause();
        } else {
            StoryShowFrame(stage, StoryMage, StoryPicMage, m);
        }
        // The dino was released above in both cases, so it is shown again even on the tick that
        // changes step. The counter is then already 0, hence frame 2.
        StoryShowFrame(stage, StoryDino, StoryPicDino, DinoIdleFrame(s.counter));
    }
}

void TickApplause(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = ++s.counter;
    if (t <= 51) stage.SetAlpha(StoryMovie, static_cast<std::uint8_t>(5 * t));
    if (t <= 50) stage.SetApplauseVolume(static_cast<int>(2 * t));
    if (t % 5 == 0) {
        stage.Release(StoryMage);
        // Tick 5 gives frame 180 and the cycle stays within 179..202, the end of the mage's table.
        StoryShowFrame(stage, StoryMage, StoryPicMage,
                       kMageSpeechFrames + static_cast<int>((t / 5) % 24));
        stage.Release(StoryMovie);
        // Intro frames 1 to 17 cover ticks 5 to 85; at tick 90 the loop begins with its frame 0.
        if (t / 5 < 18)
            stage.Replace(StoryMovie, StoryPicApplauseIntro, static_cast<int>(t / 5));
        else
            ShowAt(stage, StoryMovie, StoryPicApplauseLoop, static_cast<int>(((t - 90) / 5) % 23),
                   51, 54);
    }
    if (t >= kApplauseTicks) StoryEnterFinale(s, stage);
    StoryShowFrame(stage, StoryDino, StoryPicDino, DinoIdleFrame(s.counter));
}

// Fireworks start three steps apart and repeat every 16 steps. Number 2 starts at k = 6 with a new
// random place and sound, shows frame 1 at k = 7 and frame 15 at k = 21, then starts again at 22.
void FireworkStep(StoryStage& stage, int k) {
    const int f = k % kFireworkFrames;
    for (int j = 0; j < kFireworks; ++j) {
        const int image = StoryFirework0 + j;
        const int picture = StoryPicFirework0 + j;
        if (f == 3 * j) {
            stage.PlayFireworkSound(j);
            stage.Show(image, picture, 0);
            const int h = stage.PictureHeight(picture, 0);
            const int w = stage.PictureWidth(picture, 0);
            // The limits let a firework reach up to 50 pixels beyond an area of 800 by 384; taking
            // off the picture's own size keeps the right and bottom edges to the same margin.
            const auto y = RandomI16(-50, static_cast<std::int16_t>(434 - h));
            const auto x = RandomI16(-50, static_cast<std::int16_t>(850 - w));
            stage.SetPosition(image, x, y);
            // TickFinale first calls with k = 1, so firework 0 misses step 0 and first starts at
            // 16. The others may animate from 3 * j, which also keeps the frame number from going
            // negative.
            stage.SetVisible(image, true);
        } else if (k >= (j == 0 ? kFireworkFrames : 3 * j)) {
            stage.Replace(image, picture, (k - 3 * j) % kFireworkFrames);
        }
    }
}

// Unlike the other steps, this one counts at the end of the tick, so it begins at 0 and can stand
// still at 86 while the last voice plays.
void TickFinale(StoryState& s, StoryStage& stage) {
    const std::uint32_t t = s.counter;
    if (t <= 85) {
        stage.SetVisible(StoryPictureOverlay, true);
        stage.SetAlpha(StoryPictureOverlay, static_cast<std::uint8_t>(3 * t));
        stage.SetApplauseVolume(100 - static_cast<int>(20 * t / 19));
        if (t == 80) stage.StopApplause();
        if (t == 85) {
            stage.SetVisible(StoryMovie, false);
            stage.PlayVoice(1, 16);
            stage.ShowSubtitle(16);
        }
        ++s.counter;
        return;
    }
    if (s.counter == 86) {
        // The fireworks wait for the last words.
        if (!stage.VoiceIdle(1)) return;
        s.counter = 87;
    }
    const std::uint32_t u = s.counter - 86;
    if (u % 4 == 0) FireworkStep(stage, static_cast<int>(u / 4));
    if (u % 6 == 0) {
        const int d = static_cast<int>(u / 6);
        // Row 87 is the last of the dino's flight; step 88, at u = 528, ends the story instead of
        // asking for a missing row.
        if (d >= kFinaleDinoSteps) {
            stage.SetSceneMode(2);
            s.nextScene = kStoryNextGame;
        } else {
            stage.Release(StoryDino);
            StoryShowFrame(stage, StoryDino, StoryPicDino, d);
        }
    }
    ++s.counter;
}

}  // namespace

// These are the frames a picture has, which can be more than are played: view 4 shows 50 of its
// 100, view 5 92 of 156, and each firework 16 of 32. Ids not listed count as a single frame.
int StoryPictureFrames(int picture) {
    switch (picture) {
        case StoryPicView1Movie:
            return 140;
        case StoryPicView3Movie:
            return 200;
        case StoryPicView4Movie:
            return 100;
        case StoryPicView5Movie:
            return 156;
        case StoryPicMage:
            return 203;
        case StoryPicDino:
            return 88;
        case StoryPicApplauseIntro:
            return 18;
        case StoryPicApplauseLoop:
            return 24;
        default:
            return picture >= StoryPicFirework0 && picture < StoryPictureCount ? 32 : 1;
    }
}

// The position is the frame's table row plus the picture's fixed offset: frame 60 of view 1 is
// (120, 40) + (0, 70) = (120, 110). Without a row it returns false and leaves the stage untouched.
bool StoryShowFrame(StoryStage& stage, int image, int picture, int frame) {
    const StoryOffset* row = StoryOffsetRow(picture, frame);
    if (row == nullptr) return false;
    float dx = 0;
    float dy = 0;
    ImageOffset(picture, &dx, &dy);
    ShowAt(stage, image, picture, frame, row->x + dx, row->y + dy);
    return true;
}

void StoryEnterView2(StoryState& s, StoryStage& stage) {
    s.step = 2;
    s.counter = 0;
    stage.Show(StoryStill, StoryPicView2Back, 0);
    stage.SetRect(StoryStill, 0, 0, 800, 384);
    // Alpha goes to 0 before the still is made visible, since TickView2 fades it in from there.
    stage.SetAlpha(StoryStill, 0);
    stage.ShowPage(3);
    stage.SetVisible(StoryStill, true);
}

void StoryEnterView5(StoryState& s, StoryStage& stage) {
    s.step = 5;
    s.counter = 0;
    ShowAt(stage, StoryLayer0, StoryPicView5Back, 0, 0, 0);
    ShowAt(stage, StoryLayer2, StoryPicView5BackWall, 0, 0, 0);
    stage.SetVisible(StoryLayer0, true);
    stage.SetVisible(StoryLayer2, true);
    stage.SetVisible(StoryLayer1, false);
    stage.Show(StoryPictureOverlay, StoryPicBlack, 0);
    stage.SetVisible(StoryPictureOverlay, true);
    stage.SetAlpha(StoryPictureOverlay, 255);
    stage.SetRect(StoryPictureOverlay, 0, 0, 800, 384);
    // TickView5 first changes the movie on tick 4, to frame 1, so frame 0 must be placed here.
    StoryShowFrame(stage, StoryMovie, StoryPicView5Movie, 0);
    stage.SetVisible(StoryMovie, true);
}

void StoryEnterFinale(StoryState& s, StoryStage& stage) {
    s.step = 2;
    s.counter = 0;
    stage.HideSubtitles();
    stage.FadeOutMusic();
    // All 80 firework textures are made before the finale begins, so FireworkStep has none to ask
    // for while it runs.
    for (int j = 0; j < kFireworks; ++j) {
        for (int frame = 0; frame < kFireworkFrames; ++frame)
            stage.MakeTexture(StoryPicFirework0 + j, frame);
    }
}

void StoryTick(StoryState& s, StoryStage& stage) {
    if (s.nextScene != 0) return;  // the story has ended; the engine leaves at this frame
    if (s.part == kStoryBeginning) {
        switch (s.step) {
            case 0:
                TickTitleCard(s, stage);
                break;
            case 1:
                TickView1(s, stage);
                break;
            case 2:
                TickView2(s, stage);
                break;
            case 3:
                TickView3(s, stage);
                break;
            case 4:
                TickView4(s, stage);
                break;
            case 5:
                TickView5(s, stage);
                break;
            default:
                break;
        }
    } else if (s.part == kStoryEnd) {
        switch (s.step) {
            case 0:
                TickSpeech(s, stage);
                break;
            case 1:
                TickApplause(s, stage);
                break;
            case 2:
                TickFinale(s, stage);
                break;
            default:
                break;
        }
    }
}

// Skips to the next point of the story. Where a later tick does the setting up, only the counter
// is moved so that tick still runs; elsewhere the next step is entered here.
void StoryNext(StoryState& s, StoryStage& stage) {
    stage.ClearSubtitles();
    if (s.part == kStoryBeginning) {
        switch (s.step) {
            case 0:
                // From 84 the next ticks are 85 and 86, so loading still starts. From 213 they are
                // 214 and 215, which builds view 1. Between these ranges a skip leaves the counter
                // alone.
                if (s.counter < 84)
                    s.counter = 84;
                else if (s.counter >= 89 && s.counter <= 212 && !stage.IsLoading())
                    s.counter = 213;
                break;
            case 1:
                // Leaving during the first 40 ticks cuts the music's rise short, so its final
                // volume is set at once.
                if (s.counter <= 40) stage.SetMusicVolume(100);
                stage.StopVoice(1);
                StoryEnterView2(s, stage);
                break;
            case 2:
                // View 3 starts at the next tick, once channel 1 is idle.
                s.counter = 199;
                stage.StopVoice(1);
                break;
            case 3:
                s.step = 4;
                s.counter = 0;
                // View 4 opens by fading the movie image, so the last frame, 199, is put there
                // first.
                stage.Show(StoryMovie, StoryPicView3Movie, kView3Frames - 1);
                stage.SetVisible(StoryStill, false);
                stage.HidePage();
                stage.HideSubtitles();
                stage.StopVoice(1);
                break;
            case 4:
                stage.StopVoice(1);
                StoryEnterView5(s, stage);
                break;
            case 5:
                stage.SetSceneMode(0);
                s.nextScene = kStoryNextGame;
                break;
            default:
                break;
        }
    } else if (s.part == kStoryEnd) {
        if (s.step == 0 || s.step == 1) {
            StoryEnterFinale(s, stage);
            stage.StopVoice(1);
        } else if (s.step == 2) {
            stage.SetSceneMode(2);
            s.nextScene = kStoryNextGame;
        }
    }
    // A skip can cut off the fade from black of the title card or the speech, which would leave
    // the overlay partly opaque. View 5 makes it visible again for its own closing fade.
    stage.SetVisible(StoryBlackOverlay, false);
}
