#pragma once
// The dragon lesson's rules without pictures or sounds: the falling objects, the dragon's
// animation state machine, the catches, the clock and the result. The scene shows what
// this model holds and plays the sounds it reports.

#include <array>
#include <cstdint>
#include <vector>

namespace lesson {

enum DragonState : int {
    StillLeft = 0,
    StillRight,
    LeftTake,
    LeftToRight,
    LeftToRunleft,
    RightTake,
    RightToLeft,
    RightToRunright,
    Runleft,
    RunleftTake,
    RunleftToLeft,
    Runright,
    RunrightTake,
    RunrightToRight,
    Bricked,
    DragonStateCount
};

constexpr int kAdditionCount = 6;
constexpr int kSlotCount = 10;
constexpr int kColumnWidth = 128;
constexpr int kStartTicks = 7200;
constexpr int kWinCount = 10;
constexpr int kBrickKind = -1;
constexpr float kDragonY = 450.0f;
constexpr float kRunStep = 8.0f;

// Frames in each state's animation, in DragonState order.
constexpr std::array<int, DragonStateCount> kStateFrameCounts = {1, 1, 10, 11, 5, 10, 11, 5,
                                                                 8, 8, 6,  8,  8, 6,  23};
// Names of the animation resources under "/TeachBeasty/".
extern const std::array<const char*, DragonStateCount> kStateNames;
// Words of the addition pictures, by addition kind.
extern const std::array<const char*, kAdditionCount> kAdditionWords;

int ColumnCount(int screenWidth);
// The dragon's x when it stands in `column`.
float DragonXForColumn(int column);
// The column a pointer x asks for; kept on the screen so the dragon never runs off it.
int ColumnForPointer(int x, int screenWidth);
float SlotX(int slot);

bool IsTurning(int state);
bool IsTake(int state);
// Ticks a frame of `state` lasts before the animation steps.
int TicksPerFrame(int state);
// The take state that a catch in `state` starts, or -1 when the dragon cannot catch now.
int TakeStateFor(int state);
// The state that follows when the animation of `state` ends (not for Bricked).
int NextStateAfter(int state, float targetX, float dragonX);

// Whether an empty slot starts an object this frame (one raw draw).
bool RollSpawn();
// The kind of a new falling object: a brick in three draws of nine, else an addition the
// player owns. With no addition owned the object is a brick, as there is nothing to draw.
int DrawSpawnKind(const std::array<std::uint8_t, kAdditionCount>& owned);

struct LessonSlot {
    float x = 0.0f;
    float y = 0.0f;
    bool active = false;
    bool visible = false;
    int kind = 0;
    int alpha = 255;
};

enum class LessonEnd { None, Won, TimeOut, Brick };

struct FrameReport {
    bool caughtSound = false;
    bool brickSound = false;
    bool panelSlideOut = false;
    bool spawned = false;
    // The frame of the animation just left, whose picture may be dropped (-1: none).
    int leftState = -1;
    int leftFrame = -1;
    LessonEnd end = LessonEnd::None;
};

class LessonModel {
  public:
    void Start(int screenWidth, const std::array<std::uint8_t, kAdditionCount>& owned);

    // Pointer input while the button is held.
    void PointAt(int x);
    // The arrow held: -1 left, +1 right, 0 none; taken each frame the dragon stands.
    void HoldKey(int direction) { heldKey_ = direction; }
    // One frame of play; nothing moves once the lesson has ended.
    FrameReport Frame();

    int Timer() const { return timer_; }
    int ClockSeconds() const { return timer_ >= 0 ? timer_ / 60 : 0; }
    const std::array<int, kAdditionCount>& Counts() const { return counts_; }
    const std::array<LessonSlot, kSlotCount>& Slots() const { return slots_; }
    float DragonX() const { return dragonX_; }
    float TargetX() const { return targetX_; }
    int Column() const { return column_; }
    int State() const { return state_; }
    int AnimFrame() const { return frame_; }
    LessonEnd End() const { return end_; }
    bool Finished() const { return end_ != LessonEnd::None; }

    // Test hooks: place the dragon or an object directly.
    void SetDragon(int column, int state);
    void SetSlot(int slot, int kind, float y);
    void SetTimer(int ticks) { timer_ = ticks; }
    void SetSpawning(bool on) { spawning_ = on; }

  private:
    void StepAnimation(FrameReport& report);
    void Finish(LessonEnd end, FrameReport& report);

    int screenWidth_ = 1280;
    std::array<std::uint8_t, kAdditionCount> owned_{};
    std::array<LessonSlot, kSlotCount> slots_{};
    std::array<int, kAdditionCount> counts_{};
    int timer_ = kStartTicks;
    float dragonX_ = -40.0f;
    float targetX_ = -40.0f;
    int column_ = 0;
    int state_ = StillRight;
    int frame_ = 0;
    int ticks_ = 0;
    int brickSlot_ = -1;
    int heldKey_ = 0;
    bool spawning_ = true;
    // The object a take is carrying: its slot and kind, fixed when it was caught.
    int takeSlot_ = -1;
    int takeKind_ = 0;
    LessonEnd end_ = LessonEnd::None;
};

// One line of the result window: translation indices of "LevelComplete" (-1: no text).
struct ResultLine {
    bool empty = false;
    int label = -1;
    int suffix = -1;
    int start = 0;
    int target = 0;
    int goal = 0;
};

struct LessonResult {
    int title = 0;
    bool won = false;
    int reward = 0;
    std::vector<ResultLine> lines;
};

// The reward for a won lesson: the ticks left / 40, nothing once the clock ran out.
int LessonReward(int timer);
LessonResult BuildResult(LessonEnd end, const std::array<int, kAdditionCount>& counts, int timer,
                         int wallet);
// Writes a won lesson into the profile: learned additions and the reward. False when
// nothing changed (a lost lesson), so there is nothing to save.
bool ApplyResult(const LessonResult& result, const std::array<int, kAdditionCount>& counts,
                 std::array<std::uint8_t, kAdditionCount>& learned, std::int32_t& wallet);

// What the start panel offers: additions not yet learned count as still to learn, owned or
// not; the start is offered when something is left to learn and the money covers the price.
struct LessonOffer {
    int price = 0;
    int toLearn = 0;
    bool priceShown = false;
    bool startOffered = false;
};
LessonOffer OfferLesson(int price, const std::array<std::uint8_t, kAdditionCount>& learned,
                        std::int32_t wallet);
// Pays for a chosen lesson; false (nothing taken) when the money no longer covers it.
bool PayForLesson(const LessonOffer& offer, std::int32_t& wallet);

}  // namespace lesson
