/*
 * Lets a test run the story timelines tick by tick and look afterwards at what they did and when.
 * Tick moves the clock on and hands the state and this stage to StoryTick, whose calls come back
 * through the overrides and end up in the image records, in plain fields or as events. Time is
 * nothing but the clock: PlayVoice and StartLoading store the tick at which they will be over, and
 * VoiceIdle and IsLoading compare with it. Scripted lengths must be set before the call that uses
 * them.
 */
#pragma once
// A recorded stand-in for the story scene: the timelines act on it as on the real scene,
// while a tick clock gives every voice a scripted length and the worker a scripted loading
// time. Each image keeps what it shows; events are kept with the tick they happened in.

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/StoryTimelines.h"

// Starts hidden and opaque, with -1 for a picture and frame that were never set.
struct StoryImageRecord {
    int picture = -1;
    int frame = -1;
    float x = 0;
    float y = 0;
    bool visible = false;
    std::uint8_t alpha = 255;
};

// Kept in the order they happen, so the ticks never go down along the list. The text is compared
// whole, so a test must spell it exactly as it was noted.
struct StoryEvent {
    int tick;
    std::string what;  // "voice 5 ch 2", "step 3", "show 14 91", "firework 2", "texture- 11 3"
};

// Good for one run: the clock, the events and the end mark are never reset, so a second story
// needs a new stage.
class StoryFakeStage : public StoryStage {
  public:
    // Ticks a voice plays; voices not listed play `defaultVoiceTicks`, -1 means missing.
    std::map<int, int> voiceTicks;
    int defaultVoiceTicks = 10;
    int loadTicks = 0;
    std::int32_t sceneMode = -1;
    int clock = 0;  // ticks run so far
    std::array<StoryImageRecord, StoryImageCount> images{};
    std::vector<StoryEvent> events;
    int maxView5Frame = -1;
    std::set<int> madeView1Textures;  // View 1 frames with a texture made ahead

    // Runs one tick and records step changes.
    void Tick(StoryState& state) {
        // The clock moves first, so the first tick is number 1 and an event carries the number of
        // the tick it happens in.
        ++clock;
        const int before = state.step;
        StoryTick(state, *this);
        // Compared after the whole tick, so a step that changes twice within it gives one event
        // with the last value.
        if (state.step != before) Note("step " + std::to_string(state.step));
        if (state.nextScene != 0 && !ended_) {
            ended_ = true;
            Note("end");
        }
    }
    // Runs until the story ends or `limit` ticks pass; the tick of the end, or -1.
    int RunToEnd(StoryState& state, int limit = 20000) {
        // The limit counts the ticks of this call, while the result is the clock since the stage
        // was made, earlier ticks included.
        for (int i = 0; i < limit && state.nextScene == 0; ++i)
            Tick(state);
        return state.nextScene != 0 ? clock : -1;
    }
    // The tick of the first event that is `what`, or -1.
    int TickOf(const std::string& what) const {
        for (const StoryEvent& e : events) {
            if (e.what == what) return e.tick;
        }
        return -1;
    }
    std::vector<int> TicksOf(const std::string& what) const {
        std::vector<int> ticks;
        for (const StoryEvent& e : events) {
            if (e.what == what) ticks.push_back(e.tick);
        }
        return ticks;
    }
    // The end tick is the first silent one: a voice of 10 ticks started at tick 5 plays through
    // tick 14 and is idle at 15.
    bool VoicePlaying(int channel) const {
        const Channel& c = channels_[channel];
        return c.voice >= 0 && clock < c.until;
    }

    // Makes the image opaque again, which Replace does not; neither touches its place or
    // visibility. Frame 0 on a firework image counts as a new burst, so image StoryFirework0 + 2
    // notes "burst 2".
    void Show(int image, int picture, int frame) override {
        StoryImageRecord& r = images[static_cast<std::size_t>(image)];
        r.picture = picture;
        r.frame = frame;
        r.alpha = 255;
        if (picture == StoryPicView5Movie && frame > maxView5Frame) maxView5Frame = frame;
        if (image >= StoryFirework0 && frame == 0)
            Note("burst " + std::to_string(image - StoryFirework0));
    }
    void Replace(int image, int picture, int frame) override {
        StoryImageRecord& r = images[static_cast<std::size_t>(image)];
        r.picture = picture;
        r.frame = frame;
    }
    void Release(int) override {}
    void MakeTexture(int picture, int frame) override {
        if (picture == StoryPicView1Movie) madeView1Textures.insert(frame);
        // Counts calls, not live textures: repeats add up and DropTexture takes nothing off,
        // unlike the View 1 set.
        if (picture >= StoryPicFirework0) ++fireworkTextures;
    }
    void DropTexture(int picture, int frame) override {
        if (picture == StoryPicView1Movie) madeView1Textures.erase(frame);
    }
    void SetPosition(int image, float x, float y) override {
        images[static_cast<std::size_t>(image)].x = x;
        images[static_cast<std::size_t>(image)].y = y;
    }
    void MoveLeft(int image, float pixels) override {
        images[static_cast<std::size_t>(image)].x -= pixels;
    }
    // The size is dropped, as a record holds the place alone.
    void SetRect(int image, float x, float y, float, float) override { SetPosition(image, x, y); }
    void SetVisible(int image, bool visible) override {
        images[static_cast<std::size_t>(image)].visible = visible;
    }
    void SetAlpha(int image, std::uint8_t alpha) override {
        images[static_cast<std::size_t>(image)].alpha = alpha;
    }
    std::uint8_t GetAlpha(int image) override {
        return images[static_cast<std::size_t>(image)].alpha;
    }
    int PictureWidth(int, int) override { return 120; }
    int PictureHeight(int, int) override { return 120; }
    void ShowPage(int id) override { Note("page " + std::to_string(id)); }
    void SetPageAlpha(std::uint8_t alpha) override { pageAlpha = alpha; }
    void HidePage() override {}
    void ShowSubtitle(int id) override {
        subtitle = id;
        Note("subtitle " + std::to_string(id));
    }
    void HideSubtitles() override { subtitle = -1; }
    void ClearSubtitles() override { subtitle = -1; }
    void HideTitles() override {}
    // The event is noted even for a missing voice, so a test can see that it was asked for. A
    // missing voice also empties the channel, so the one before it does not play on. A voice that
    // replaces another leaves no "stop" event.
    void PlayVoice(int channel, int voice) override {
        const auto found = voiceTicks.find(voice);
        const int ticks = found != voiceTicks.end() ? found->second : defaultVoiceTicks;
        Note("voice " + std::to_string(voice) + " ch " + std::to_string(channel));
        channels_[channel] = ticks < 0 ? Channel{} : Channel{voice, clock + ticks};
    }
    bool VoiceIdle(int channel) override { return !VoicePlaying(channel); }
    void StopVoice(int channel) override {
        // A voice that has already run out gives no event, so "stop ch" means one was cut short.
        if (VoicePlaying(channel)) Note("stop ch " + std::to_string(channel));
        channels_[channel] = Channel{};
    }
    void SetMusicVolume(int volume) override { musicVolume = volume; }
    void FadeOutMusic() override { Note("music fade"); }
    void PlayApplause() override {
        applauseVolume = 0;
        Note("applause");
    }
    void SetApplauseVolume(int volume) override { applauseVolume = volume; }
    void StopApplause() override { Note("applause stop"); }
    void PlayFireworkSound(int j) override { Note("firework sound " + std::to_string(j)); }
    void StartLoading() override {
        Note("load");
        // With the default of 0 the loading is over at once; with 5, started at tick 86, it lasts
        // through tick 90.
        loadingUntil_ = clock + loadTicks;
    }
    bool IsLoading() override { return clock < loadingUntil_; }
    void SetSceneMode(std::int32_t mode) override { sceneMode = mode; }

    int musicVolume = -1;
    int applauseVolume = -1;
    int subtitle = -1;
    int fireworkTextures = 0;
    std::uint8_t pageAlpha = 0;

  private:
    struct Channel {
        int voice = -1;
        int until = 0;
    };
    void Note(const std::string& what) { events.push_back({clock, what}); }
    // Indexed directly by the channel number, which must be 0, 1 or 2.
    std::array<Channel, 3> channels_{};
    int loadingUntil_ = 0;
    bool ended_ = false;
};
