/*
 * Runs a lesson in which a dragon moves between columns to catch falling objects and avoid bricks,
 * then settles the result. Frame drives it in a fixed order: clock, running, held key, falling
 * slots and last the animation, whose end picks the next state. PointAt and a held key merely set
 * targetX_; the dragon gets there through the run states. Once Finish has set the end, further
 * frames do nothing. BuildResult describes the outcome and ApplyResult books it, while OfferLesson
 * and PayForLesson handle the price.
 */
#include "game/rules/TeachBeastyRules.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace lesson {

const std::array<const char*, DragonStateCount> kStateNames = {
    "Still/Left",    "Still/Right", "LeftTake",        "LeftToRight",     "LeftToRunleft",
    "RightTake",     "RightToLeft", "RightToRunright", "Runleft",         "RunleftTake",
    "RunleftToLeft", "Runright",    "RunrightTake",    "RunrightToRight", "Bricked"};

const std::array<const char*, kAdditionCount> kAdditionWords = {"Cherry",     "Lemon", "Seasame",
                                                                "Strawberry", "Nut",   "Parasol"};

int ColumnCount(int screenWidth) {
    return std::max(1, screenWidth / kColumnWidth);
}

// Frame inverts this with (x + 40) / kColumnWidth, so the 40 has to be changed in both places.
float DragonXForColumn(int column) {
    return static_cast<float>(column * kColumnWidth - 40);
}

int ColumnForPointer(int x, int screenWidth) {
    // Floor, so a pointer left of the screen asks for column 0 rather than rounding up.
    int column = x < 0 ? -1 : x / kColumnWidth;
    return std::clamp(column, 0, ColumnCount(screenWidth) - 1);
}

float SlotX(int slot) {
    return static_cast<float>(kColumnWidth * slot + 60);
}

bool IsTurning(int state) {
    switch (state) {
        case LeftToRight:
        case RightToLeft:
        case LeftToRunleft:
        case RunleftToLeft:
        case RunrightToRight:
        case RightToRunright:
            return true;
        default:
            return false;
    }
}

bool IsTake(int state) {
    return state == LeftTake || state == RightTake || state == RunleftTake || state == RunrightTake;
}

int TicksPerFrame(int state) {
    if (state == Bricked) return 6;
    return IsTurning(state) ? 1 : 3;
}

// -1 covers turns, takes under way and Bricked, so an object meeting the dragon then is not
// caught.
int TakeStateFor(int state) {
    switch (state) {
        case StillLeft:
            return LeftTake;
        case StillRight:
            return RightTake;
        case Runleft:
            return RunleftTake;
        case Runright:
            return RunrightTake;
        default:
            return -1;
    }
}

// Called when an animation has run out. A reversal passes through the turns: with the target to
// the left, Runright goes through RunrightToRight, RightToLeft and LeftToRunleft before Runleft. A
// target equal to dragonX leads to a still state, and Bricked returns itself.
int NextStateAfter(int state, float targetX, float dragonX) {
    const bool toLeft = targetX < dragonX;
    const bool toRight = targetX > dragonX;
    switch (state) {
        case StillLeft:
        case LeftTake:
        case RightToLeft:
        case RunleftToLeft:
            return toLeft ? LeftToRunleft : toRight ? LeftToRight : StillLeft;
        case StillRight:
        case LeftToRight:
        case RightTake:
        case RunrightToRight:
            return toLeft ? RightToLeft : toRight ? RightToRunright : StillRight;
        case LeftToRunleft:
        case Runleft:
        case RunleftTake:
            return toLeft ? Runleft : RunleftToLeft;
        case RightToRunright:
        case Runright:
        case RunrightTake:
            return toRight ? Runright : RunrightToRight;
        default:
            return state;
    }
}

// Frame rolls this once per frame for each empty slot while spawning is on, a chance of about 1 in
// 200.
bool RollSpawn() {
    return RandomRaw() % 200 == 0;
}

int DrawSpawnKind(const std::array<std::uint8_t, kAdditionCount>& owned) {
    int kind = RandomI32(-3, 5);
    if (kind < kBrickKind) kind = kBrickKind;
    if (kind == kBrickKind) return kind;
    // With nothing owned, the loop below would never find a kind and never end.
    if (std::none_of(owned.begin(), owned.end(), [](std::uint8_t b) { return b != 0; }))
        return kBrickKind;
    while (owned[static_cast<std::size_t>(kind)] == 0)
        kind = RandomI32(0, 5);
    return kind;
}

void LessonModel::Start(int screenWidth, const std::array<std::uint8_t, kAdditionCount>& owned) {
    *this = LessonModel{};
    screenWidth_ = screenWidth;
    owned_ = owned;
    for (int k = 0; k < kSlotCount; ++k)
        slots_[static_cast<std::size_t>(k)].x = SlotX(k);
}

void LessonModel::PointAt(int x) {
    targetX_ = DragonXForColumn(ColumnForPointer(x, screenWidth_));
}

void LessonModel::SetDragon(int column, int state) {
    column_ = column;
    dragonX_ = targetX_ = DragonXForColumn(column);
    state_ = state;
    frame_ = ticks_ = 0;
}

void LessonModel::SetSlot(int slot, int kind, float y) {
    LessonSlot& s = slots_[static_cast<std::size_t>(slot)];
    s.kind = kind;
    s.y = y;
    s.x = SlotX(slot);
    s.active = s.visible = true;
    s.alpha = 255;
}

void LessonModel::Finish(LessonEnd end, FrameReport& report) {
    // A win on the frame the clock runs out replaces the time-out.
    end_ = end;
    report.end = end;
}

FrameReport LessonModel::Frame() {
    FrameReport report;
    if (Finished()) return report;

    if (state_ == Bricked && brickSlot_ >= 0) {
        LessonSlot& brick = slots_[static_cast<std::size_t>(brickSlot_)];
        // Alpha falls 255, 250 and so on, and rests at 5.
        if (brick.alpha > 5) brick.alpha -= 5;
    }

    --timer_;
    // Fires on the step from 0 to -1, and the rest of the frame still runs, so a catch completed
    // now can win.
    if (timer_ == -1) Finish(LessonEnd::TimeOut, report);

    if (dragonX_ != targetX_) {
        // Only the run states and their takes move the dragon; during a turn it stays where it is.
        if (targetX_ > dragonX_ && (state_ == Runright || state_ == RunrightTake)) {
            // min stops exactly on the target, which the == test below and NextStateAfter depend
            // on.
            dragonX_ = std::min(targetX_, dragonX_ + kRunStep);
            const int c = (static_cast<int>(dragonX_) + 40) / kColumnWidth;
            if (c > column_) column_ = c;
        } else if (targetX_ < dragonX_ && (state_ == Runleft || state_ == RunleftTake)) {
            dragonX_ = std::max(targetX_, dragonX_ - kRunStep);
            // Running left, column_ drops as soon as the dragon leaves a column's position;
            // running right, it rises only on reaching the next one.
            const int c = (static_cast<int>(dragonX_) + 40) / kColumnWidth;
            if (c < column_) column_ = c;
        }
    }

    if (dragonX_ == targetX_) {
        // A held key asks for one more column only on arrival, and does so before StepAnimation
        // can choose a state, so a run goes on without a stop.
        if (heldKey_ < 0 && column_ > 0)
            targetX_ = DragonXForColumn(column_ - 1);
        else if (heldKey_ > 0 && column_ < ColumnCount(screenWidth_) - 1)
            targetX_ = DragonXForColumn(column_ + 1);
    }

    for (int k = 0; k < kSlotCount; ++k) {
        LessonSlot& s = slots_[static_cast<std::size_t>(k)];
        if (!s.active) {
            if (spawning_ && RollSpawn()) {
                s.kind = DrawSpawnKind(owned_);
                s.x = SlotX(k);
                s.y = 0.0f;
                s.alpha = 255;
                s.active = s.visible = true;
                report.spawned = true;
            }
            continue;
        }
        s.y += 2.0f;
        // At 2 px a frame a spawned object lasts 421 frames, then frees its slot for a new roll.
        if (s.y > 840.0f) {
            s.active = false;
            continue;
        }
        // Counting from y 0, food can be caught from 440 to 498 and a brick hits from 490 to 548,
        // 30 frames each. Only the slot of the dragon's own column counts.
        if (s.y < 440.0f || s.y >= 550.0f || column_ != k) continue;
        if (s.kind == kBrickKind) {
            if (s.y >= 490.0f && state_ != Bricked) {
                report.brickSound = true;
                report.panelSlideOut = true;
                state_ = Bricked;
                frame_ = ticks_ = 0;
                brickSlot_ = k;
                takeSlot_ = -1;
                s.active = false;
            }
        } else if (s.y < 500.0f) {
            // This only starts the take; the object keeps falling until StepAnimation counts it.
            const int take = TakeStateFor(state_);
            if (take >= 0) {
                report.caughtSound = true;
                state_ = take;
                frame_ = ticks_ = 0;
                takeSlot_ = k;
                takeKind_ = s.kind;
            }
        }
    }

    ++ticks_;
    StepAnimation(report);
    return report;
}

void LessonModel::StepAnimation(FrameReport& report) {
    if (ticks_ < TicksPerFrame(state_)) return;
    const int count = kStateFrameCounts[static_cast<std::size_t>(state_)];
    if (count > 1) {
        report.leftState = state_;
        report.leftFrame = frame_;
        ++frame_;
        ticks_ = 0;
        // At 3 ticks a frame, animation frame 5 comes 14 game frames after the catch began, when
        // the object has fallen 28 px more.
        if (IsTake(state_) && frame_ == 5 && takeSlot_ >= 0) {
            // The running takes carry the dragon on; the catch counts for the object
            // it caught, and only while that object is still there.
            LessonSlot& s = slots_[static_cast<std::size_t>(takeSlot_)];
            if (s.active && s.kind == takeKind_ && s.kind >= 0) {
                s.active = s.visible = false;
                int& n = counts_[static_cast<std::size_t>(s.kind)];
                ++n;
                if (n >= kWinCount) Finish(LessonEnd::Won, report);
            }
            takeSlot_ = -1;
        }
        // The state holds until its last frame has run, so a new target changes the animation only
        // then.
        if (frame_ < count) return;
    } else {
        ticks_ = 0;
    }
    frame_ = 0;
    if (state_ == Bricked) {
        Finish(LessonEnd::Brick, report);
        return;
    }
    state_ = NextStateAfter(state_, targetX_, dragonX_);
}

int LessonReward(int timer) {
    // 2000 frames left pay 50, and fewer than 40 pay nothing.
    return timer > 0 ? timer / 40 : 0;
}

LessonResult BuildResult(LessonEnd end, const std::array<int, kAdditionCount>& counts, int timer,
                         int wallet) {
    LessonResult result;
    result.won = end == LessonEnd::Won;
    result.title = result.won ? 1 : 0;
    result.reward = result.won ? LessonReward(timer) : 0;
    for (int k = 0; k < kAdditionCount; ++k) {
        const int count = counts[static_cast<std::size_t>(k)];
        ResultLine line;
        line.label = 15 + k;
        line.suffix = result.won && count >= kWinCount ? 21 : -1;
        line.target = count;
        line.goal = kWinCount;
        result.lines.push_back(line);
    }
    const int left = timer > 0 ? timer : 0;
    // With 3000 frames left the line shows 70 of 120 seconds; a timer of -1 after a time-out
    // counts as 0 and shows 120.
    result.lines.push_back(ResultLine{false, 4, 14, 0, 120 - left / 60, 120});
    result.lines.push_back(ResultLine{true});
    result.lines.push_back(ResultLine{false, 7, -1, 0, result.reward, 0});
    result.lines.push_back(ResultLine{true});
    result.lines.push_back(ResultLine{false, 8, -1, wallet, wallet + result.reward, 0});
    return result;
}

bool ApplyResult(const LessonResult& result, const std::array<int, kAdditionCount>& counts,
                 std::array<std::uint8_t, kAdditionCount>& learned, std::int32_t& wallet) {
    // A lesson not won leaves learned and wallet alone. Each call for a win adds the reward again,
    // so it must be called once per lesson.
    if (!result.won) return false;
    for (int k = 0; k < kAdditionCount; ++k)
        if (counts[static_cast<std::size_t>(k)] >= kWinCount)
            learned[static_cast<std::size_t>(k)] = 1;
    wallet += result.reward;
    return true;
}

LessonOffer OfferLesson(int price, const std::array<std::uint8_t, kAdditionCount>& learned,
                        std::int32_t wallet) {
    LessonOffer offer;
    offer.price = price;
    offer.toLearn =
        static_cast<int>(std::count(learned.begin(), learned.end(), static_cast<std::uint8_t>(0)));
    offer.priceShown = price != 0 && offer.toLearn > 0;
    offer.startOffered = offer.priceShown && price <= wallet;
    return offer;
}

bool PayForLesson(const LessonOffer& offer, std::int32_t& wallet) {
    // The wallet is tested again because it may have changed since the offer was made.
    if (!offer.startOffered || wallet < offer.price) return false;
    wallet -= offer.price;
    return true;
}

}  // namespace lesson
