/*
 * Runs a dragon that walks, flies and idles on two rows of five spots, eats the dishes it is given
 * and throws additions at plates, machines and bottles. PutContent and GoTo just raise flags.
 * Update advances the running animation, and when it ends EndAnimation turns a flag into a queue
 * of animations in planned_, or lets ChooseIdle fill an empty one, so a request waits for the
 * current animation to finish. Place derives the picture's position from the spot, row, animation
 * and run counter, so these must be set before it is called. Initialize loads the pictures that
 * the rest shows.
 */
#include "game/actors/CCODragon.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ObjectKind.h"
#include "game/shared/Cups.h"

// Indexed by animation, in step with DragonAnimationPaths, so an entry added or moved here must be
// added or moved there too. The counts from DragonEat on add up to 239, the room frameTextures_
// needs.
const std::array<std::int32_t, kDragonAnimationCount> DragonFrameCounts = {
    1, 1, 1, 18, 15, 26, 26, 11, 5, 11, 11, 5, 8, 10, 8, 10, 13, 7, 26, 6, 6, 17};

const std::array<const char16_t*, kDragonAnimationCount> DragonAnimationPaths = {
    u"/Location/Dragon/Still/Front",   u"/Location/Dragon/Still/Left",
    u"/Location/Dragon/Still/Right",   u"/Location/Dragon/Eat",
    u"/Location/Dragon/Fire",          u"/Location/Dragon/FlyDown",
    u"/Location/Dragon/FlyUp",         u"/Location/Dragon/LeftToRight",
    u"/Location/Dragon/LeftToRunleft", u"/Location/Dragon/MoveFront",
    u"/Location/Dragon/RightToLeft",   u"/Location/Dragon/RightToRunright",
    u"/Location/Dragon/Runleft",       u"/Location/Dragon/RunleftToFront",
    u"/Location/Dragon/Runright",      u"/Location/Dragon/RunrightToFront",
    u"/Location/Dragon/Sitdown",       u"/Location/Dragon/Sitting",
    u"/Location/Dragon/Standup",       u"/Location/Dragon/StopLeft",
    u"/Location/Dragon/StopRight",     u"/Location/Dragon/Throw",
};

namespace {

constexpr float kWideX = 900, kNarrowX = 772, kFrameY = 100, kFrameW = 248, kFrameH = 300;
constexpr int kSoundPan = 75;
constexpr float kNearDistance = 120;
constexpr float kThrowOffset = 40;  // the paw, from the picture's top-left corner

struct Point {
    float x, y;
};

// Where the dragon stands on each spot of the two rows, inside its frame.
constexpr Point kSpotPlaces[2][kDragonSpots] = {
    {{15, 35}, {62, 37}, {109, 39}, {156, 41}, {203, 43}},
    {{10, 190}, {57, 192}, {104, 194}, {151, 196}, {198, 198}},
};

// Where each addition stands on the shelf, as the dragon's spot and row.
constexpr std::int32_t kPickSpot[kAdditionKindCount] = {0, 2, 2, 0, 4, 4};
// Read in pairs with kPickSpot: addition 1 stands at spot 2 of row 1. Row 0 is the upper row.
constexpr std::int32_t kPickRow[kAdditionKindCount] = {1, 1, 0, 0, 1, 0};

// The pose an animation leaves the dragon in. Standing sideways and running sideways are kept
// apart because a standing dragon needs a turning animation before its first run.
enum Facing { FacingFront, FacingSeated, FacingLeft, RunningLeft, FacingRight, RunningRight };

// Animations not listed, such as eating, flying and the turns to the front, end facing front, so a
// new animation that ends otherwise needs its own case here.
Facing FacingAfter(std::int32_t animation) {
    switch (animation) {
        case DragonSitdown:
        case DragonSitting:
            return FacingSeated;
        case DragonStillLeft:
        case DragonRightToLeft:
        case DragonStopLeft:
            return FacingLeft;
        case DragonLeftToRunleft:
        case DragonRunleft:
            return RunningLeft;
        case DragonStillRight:
        case DragonLeftToRight:
        case DragonStopRight:
            return FacingRight;
        case DragonRightToRunright:
        case DragonRunright:
            return RunningRight;
        default:
            return FacingFront;
    }
}

// How far the picture of each animation sits from the spot's place.
Point AnimationOffset(std::int32_t animation, std::int32_t c) {
    // The argument c counts the updates since the animation began. A run moves the picture one
    // pixel per update while spot_ stays put until the end: ten updates into a run left from spot
    // 3 of row 0, the picture is at x = 156 - 23 - 10 = 123.
    switch (animation) {
        case DragonEat:
            return {-28, -13};
        case DragonFire:
            return {-24, -4};
        case DragonFlyDown:
            return {-60, static_cast<float>(c / 3 - 12)};
        case DragonFlyUp:
            // row_ stays 1 until the flight up ends, so this offset alone lifts the picture to the
            // upper row: at spot 1 it is drawn at y = 192 - 157 = 35, close to that spot's 37 in
            // row 0.
            return {-30, -157};
        case DragonMoveFront:
            return {-24, -1};
        case DragonRunleft:
            return {static_cast<float>(-23 - c), -12};
        case DragonRunleftToFront:
            return {-17, -10};
        case DragonRunright:
            return {static_cast<float>(c - 8), -15};
        case DragonRunrightToFront:
            return {-11, -13};
        case DragonSitdown:
            return {-30, -10};
        case DragonSitting:
            return {-18, 30};
        case DragonStandup:
            return {-29, -2};
        case DragonStopLeft:
            return {-17, -3};
        case DragonStopRight:
            return {-13, -6};
        case DragonThrow:
            return {-22, -7};
        default:
            return {0, 0};
    }
}

// The point a thrown addition flies toward, in the wide layout; false for an object the
// dragon throws nothing at (or an addition a bottle's drink cannot take).
bool TargetPoint(std::int32_t addition, std::int32_t kind, Point& point) {
    // Leaves the point untouched when it returns false, for an addition other than cherry, lemon
    // or parasol.
    auto byAddition = [&](Point cherry, Point lemon, Point parasol) {
        switch (addition) {
            case AdditionCherry:
                point = cherry;
                return true;
            case AdditionLemon:
                point = lemon;
                return true;
            case AdditionParasol:
                point = parasol;
                return true;
            default:
                return false;
        }
    };
    switch (kind) {
        case ObjectLeftPlate:
            // The height is chosen by what lies on the plate at the moment of the call. GoTo keeps
            // the result, so a dish changed later does not move the target.
            point = {430,
                     LevelModel::ObjectSlots[ObjectLeftPlate].dish.IsDrink() ? 525.0f : 540.0f};
            return true;
        case ObjectRightPlate:
            point = {800,
                     LevelModel::ObjectSlots[ObjectRightPlate].dish.IsDrink() ? 525.0f : 540.0f};
            return true;
        case ObjectChocolateMachine:
            point = {555, 605};
            return true;
        case ObjectJamMachine:
            point = {630, 605};
            return true;
        case ObjectMilkMachine:
            point = {704, 605};
            return true;
        case ObjectWaterBottle:
            return byAddition({193, 586}, {208, 581}, {167, 574});
        case ObjectColaBottle:
            return byAddition({268, 568}, {282, 563}, {239, 556});
        case ObjectChampagneBottle:
            return byAddition({340, 557}, {355, 551}, {313, 545});
        default:
            return false;
    }
}

// Index of an animation's first frame in frameTextures_, where the frames of all animations from
// DragonEat on lie end to end. DragonFire starts at 18, after the frames of DragonEat, and
// DragonFlyDown at 18 + 15 = 33.
int FrameTextureOffset(std::int32_t animation) {
    int offset = 0;
    for (std::int32_t a = DragonEat; a < animation; ++a)
        offset += DragonFrameCounts[a];
    return offset;
}

}  // namespace

void CCODragon::Initialize() {
    AddChild(&image_);
    AddChild(&thrownDish_);
    CCObject::Initialize();
    for (std::int32_t a = DragonEat; a < kDragonAnimationCount; ++a) {
        CKTexture::LoadFromMultiResourcePath(&frameTextures_[FrameTextureOffset(a)],
                                             DragonAnimationPaths[a], DragonFrameCounts[a]);
    }
    // The three still poses have a single picture each and live in an array of their own, which is
    // why the frame offsets start counting at DragonEat.
    for (std::int32_t a = DragonStillFront; a <= DragonStillRight; ++a)
        stillTextures_[a].LoadFromResourcePath(DragonAnimationPaths[a]);
    SetRect(KRect(WideMode ? kWideX : kNarrowX, kFrameY, kFrameW, kFrameH));
    eatSound_.Initialize(u"/Sounds/Game/DragonEats", SoundGroupEffects, false, 255, true);
    throwSound_.Initialize(u"/Sounds/Game/DragonThrows", SoundGroupEffects, false, 255, true);
    eatSound_.SetPanning(kSoundPan);
    throwSound_.SetPanning(kSoundPan);
}

bool CCODragon::Open() {
    const bool opened = CCObject::Open();
    Reset();
    return opened;
}

// The frame is ignored for a still pose and clamped for the others, so an index past the end
// cannot reach into the next animation's pictures: frame 20 of DragonFire gives index 18 + 14 =
// 32, its last.
CKTexture* CCODragon::FrameTexture(std::int32_t animation, std::int32_t frame) {
    if (animation < DragonEat) return &stillTextures_[animation];
    frame = std::clamp(frame, 0, DragonFrameCounts[animation] - 1);
    return &frameTextures_[FrameTextureOffset(animation) + frame];
}

void CCODragon::Reset() {
    CCObject::Reset();
    frameTimer_ = 0;
    runCounter_ = 0;
    ringIndex_ = 0;
    levelRing_.fill(0);
    animation_ = DragonStillFront;
    frameIndex_ = 0;
    image_.SetTexture(FrameTexture(animation_, 0));
    spot_ = 2;
    row_ = 0;
    // Comes after the animation, run counter, spot and row are set, since the position is computed
    // from all four.
    Place();
    fed_ = false;
    errand_ = false;
    thrown_ = false;
    thrownDish_.PutContent(EmptyDish());
    thrownDish_.Hide();
    // A negative counter means that nothing is in the air; 0 and above count the updates of a
    // flight.
    flightCounter_ = -1;
    planned_.clear();
    feedings_.fill(0);
    flightStepX_ = 0;
    flightStepY_ = 0;
}

// Passes on the highest of the last few levels received, not the newest. A lower level takes
// effect once the higher ones have been overwritten in the ring; negative levels count as 0. The
// clock and the feeding stamps restart together, as the stamps are read against that clock.
void CCODragon::SetLevel(std::int32_t level) {
    levelRing_[ringIndex_] = level;
    ringIndex_ = (ringIndex_ + 1) % static_cast<std::int32_t>(levelRing_.size());
    std::int32_t best = 0;
    for (std::int32_t stored : levelRing_)
        best = std::max(best, stored);
    CCObject::SetLevel(best);
    tick_ = 0;
    feedings_.fill(0);
}

// Puts the dragon on a spot at the first frame of an animation, with values out of range clamped.
// The queue is left alone, so whatever is planned follows when this animation ends.
void CCODragon::PlaceAt(std::int32_t spot, std::int32_t row, std::int32_t animation) {
    spot_ = std::clamp(spot, 0, kDragonSpots - 1);
    row_ = std::clamp(row, 0, 1);
    animation_ = std::clamp(animation, 0, kDragonAnimationCount - 1);
    frameIndex_ = 0;
    frameTimer_ = 0;
    runCounter_ = 0;
    image_.SetTexture(FrameTexture(animation_, 0));
    Place();
}

bool CCODragon::LastPlannedIs(std::int32_t animation) const {
    return !planned_.empty() && planned_.back() == animation;
}

void CCODragon::Update() {
    tick_ += 1;

    // Handled before the animation step, so an addition released in this update makes its first
    // move in the next one. It moves kDragonFlightUpdates times and is hidden on the update after
    // that.
    if (flightCounter_ >= 0) {
        flightCounter_ += 1;
        if (flightCounter_ > kDragonFlightUpdates) {
            thrownDish_.Hide();
            flightCounter_ = -1;
        } else {
            thrownDish_.SetPosition(thrownDish_.GetX() + flightStepX_,
                                    thrownDish_.GetY() + flightStepY_);
        }
    }

    frameTimer_ += 1;
    runCounter_ += 1;
    if (frameTimer_ >= kDragonFrameUpdates) {
        // Only the frame on screen of a long animation keeps its picture in video memory.
        if (animation_ >= DragonEat) FrameTexture(animation_, frameIndex_)->Unload(true);
        frameIndex_ += 1;
        frameTimer_ = 0;

        // The index has just advanced, so this matches once per throw. The addition leaves the paw
        // in the middle of the animation and flies on independently of it.
        if (animation_ == DragonThrow && frameIndex_ == kDragonReleaseFrame) {
            flightCounter_ = 0;
            thrown_ = true;
            thrownDish_.PutContent(AdditionDish(errandAddition_));
            const float startX = image_.GetX() + kThrowOffset;
            const float startY = image_.GetY() + kThrowOffset;
            thrownDish_.SetPosition(startX, startY);
            // The target is in the owner's coordinates and the thrown dish in the dragon's frame,
            // so the frame's position is added to the start. Each step is 1/32 of the way:
            // addition 0, thrown from spot 0 of row 1 with the frame at (900, 100), starts at
            // (928, 323), and toward the chocolate machine at (555, 605) it moves by (-11.66,
            // 8.81) per update.
            flightStepX_ = (targetX_ - (GetX() + startX)) / 32;
            flightStepY_ = (targetY_ - (GetY() + startY)) / 32;
            thrownDish_.Show();
        }

        // Must come before the texture is set: the index now equals the frame count, and
        // EndAnimation brings in the next animation at frame 0.
        if (frameIndex_ >= DragonFrameCounts[animation_]) EndAnimation();
        image_.SetTexture(FrameTexture(animation_, frameIndex_));
    }

    // Needed on every update, not just on a new frame, because the run and fly-down offsets grow
    // with the run counter.
    Place();
    CCObject::Update();
}

// Settles where the finished animation left the dragon, then picks the next one. The row and spot
// are updated first because the planning below starts from them.
void CCODragon::EndAnimation() {
    runCounter_ = 0;
    const std::int32_t ended = animation_;
    if (ended == DragonFlyDown) row_ = 1;
    if (ended == DragonFlyUp) row_ = 0;
    if (ended == DragonRunleft) spot_ = std::max(0, spot_ - 1);
    if (ended == DragonRunright) spot_ = std::min(kDragonSpots - 1, spot_ + 1);

    // A feeding already waiting in the queue is not doubled. Once DragonEat is running it has left
    // the queue, so a dish given then replaces the planned DragonFire with a new DragonEat and
    // DragonFire.
    if (fed_) {
        // Feeding comes first: a planned errand is dropped and its throw never made.
        if (std::find(planned_.begin(), planned_.end(), DragonEat) == planned_.end()) {
            planned_.clear();
            AddTurnToFront(ended, true);
            planned_.push_back(DragonEat);
            planned_.push_back(DragonFire);
        }
        fed_ = false;
    } else if (errand_) {
        PlanErrand(ended);
        errand_ = false;
    } else if (planned_.empty()) {
        ChooseIdle(ended);
    }

    frameIndex_ = 0;
    // Each branch above leaves at least one animation in the queue. Should it ever be empty, the
    // finished animation plays again from frame 0.
    if (planned_.empty()) {
        Log(LogException, u"CCODragon::Update: Planned animations list is empty");
        return;
    }
    animation_ = planned_.front();
    planned_.pop_front();
    if (animation_ == DragonThrow) throwSound_.Play();
    if (animation_ == DragonEat) eatSound_.Play();
}

// Queues the animation that brings the dragon from its last pose to facing front; nothing is added
// when it faces front already. The flag tells whether a seated dragon should stand up too.
void CCODragon::AddTurnToFront(std::int32_t ended, bool fromSeat) {
    switch (FacingAfter(ended)) {
        case FacingLeft:
        case RunningLeft:
            planned_.push_back(DragonRunleftToFront);
            break;
        case FacingRight:
        case RunningRight:
            planned_.push_back(DragonRunrightToFront);
            break;
        case FacingSeated:
            if (fromSeat) planned_.push_back(DragonStandup);
            break;
        default:
            break;
    }
}

// Queues the whole way to the shelf place of the addition, ending with the throw. From the front
// at spot 2 of row 0, addition 1 (spot 2, row 1) gives a run left, the turn to the front, the
// flight down from spot 1, a run right, the turn to the front and the throw.
void CCODragon::PlanErrand(std::int32_t ended) {
    planned_.clear();
    const std::int32_t kind = std::clamp(errandAddition_, 0, kAdditionKindCount - 1);
    const std::int32_t targetSpot = kPickSpot[kind], targetRow = kPickRow[kind];
    // A planning copy of the spot; spot_ itself moves later, as each queued run ends.
    std::int32_t s = spot_;
    auto add = [&](std::initializer_list<std::int32_t> animations) {
        for (std::int32_t a : animations)
            planned_.push_back(a);
    };

    enum Runner { FromFront, LeftRunner, RightRunner } runner = FromFront;
    switch (FacingAfter(ended)) {
        case FacingSeated:
            add({DragonStandup});
            break;
        case FacingLeft:
            add({DragonLeftToRunleft});
            runner = LeftRunner;
            break;
        case RunningLeft:
            runner = LeftRunner;
            break;
        case FacingRight:
            add({DragonRightToRunright});
            runner = RightRunner;
            break;
        case RunningRight:
            runner = RightRunner;
            break;
        default:
            break;
    }

    if (row_ != targetRow) {
        // The dragon flies between the rows only from spot 1 or 3.
        const bool goRight =
            s == 0 ||
            (s == 2 && (runner == RightRunner || (runner == FromFront && targetSpot >= 3)));
        // At the outer end of a row there is no spot left to run on to, so the dragon stops, turns
        // round and runs back one spot.
        if (s == 0 && runner == LeftRunner) {
            add({DragonStopLeft, DragonLeftToRight, DragonRightToRunright, DragonRunright,
                 DragonRunrightToFront});
            s = 1;
        } else if (s == 4 && runner == RightRunner) {
            add({DragonStopRight, DragonRightToLeft, DragonLeftToRunleft, DragonRunleft,
                 DragonRunleftToFront});
            s = 3;
        } else if (s == 0 || s == 2 || s == 4) {
            // From spot 0 the way leads to 1 and from spot 4 to 3. From the middle a runner keeps
            // its direction, and a dragon facing front takes the right side for a target spot of 3
            // or 4, otherwise the left.
            if (goRight) {
                add({DragonRunright, DragonRunrightToFront});
                s += 1;
            } else {
                add({DragonRunleft, DragonRunleftToFront});
                s -= 1;
            }
        }
        add({targetRow == 0 ? DragonFlyUp : DragonFlyDown});
    }

    for (; s < targetSpot; ++s)
        add({DragonRunright});
    for (; s > targetSpot; --s)
        add({DragonRunleft});

    if (LastPlannedIs(DragonRunleft)) {
        add({DragonRunleftToFront});
    } else if (LastPlannedIs(DragonRunright)) {
        // The last run decides which turn is needed before the throw. With an empty queue the
        // dragon is already at its place, and just its present pose has to be turned.
        add({DragonRunrightToFront});
    } else if (planned_.empty()) {
        AddTurnToFront(ended, false);
    }
    // The throw is the last entry of an errand; CancelThrow and IsOnErrand recognise an errand by
    // looking at the back of the queue.
    add({DragonThrow});
}

void CCODragon::ChooseIdle(std::int32_t ended) {
    // The limits below are shares of 1200, so r < 100 is one chance in twelve.
    const int r = RandomRaw() % 1200;
    auto add = [&](std::initializer_list<std::int32_t> animations) {
        for (std::int32_t a : animations)
            planned_.push_back(a);
    };
    switch (ended) {
        case DragonStillLeft:
        case DragonRightToLeft:
        case DragonStopLeft:
            // A condition that fails on the spot hands its share to the next one: at spot 0, where
            // no run left is possible, draws below 100 turn the dragon to the right as well, 200
            // in 1200 instead of 100.
            if (r < 100 && spot_ > 0) {
                add({DragonLeftToRunleft, DragonRunleft});
            } else if (r < 200 && spot_ < kDragonSpots - 1) {
                add({DragonLeftToRight});
            } else {
                add({DragonStillLeft});
            }
            return;
        case DragonStillRight:
        case DragonLeftToRight:
        case DragonStopRight:
            if (r < 100 && spot_ < kDragonSpots - 1) {
                add({DragonRightToRunright, DragonRunright});
            } else if (r < 200 && spot_ > 0) {
                add({DragonRightToLeft});
            } else {
                add({DragonStillRight});
            }
            return;
        case DragonLeftToRunleft:
            // The run is queued after checking the spot again, so a dragon at the end of the row
            // turns to the front instead of running out of it.
            add({spot_ > 0 ? DragonRunleft : DragonRunleftToFront});
            return;
        case DragonRightToRunright:
            add({spot_ < kDragonSpots - 1 ? DragonRunright : DragonRunrightToFront});
            return;
        case DragonRunleft:
            // Away from the end of the row, 400 in 1200 turn to the front, 500 run on and 300 stop
            // facing left. At spot 0 the dragon always turns to the front.
            if (r < 400 || spot_ == 0) {
                add({DragonRunleftToFront});
            } else if (r < 900) {
                add({DragonRunleft});
            } else {
                add({DragonStopLeft});
            }
            return;
        case DragonRunright:
            if (r < 400 || spot_ == kDragonSpots - 1) {
                add({DragonRunrightToFront});
            } else if (r < 900) {
                add({DragonRunright});
            } else {
                add({DragonStopRight});
            }
            return;
        case DragonSitdown:
        case DragonSitting:
            add({r < 800 ? DragonSitting : DragonStandup});
            return;
        default:
            break;
    }
    // Facing front.
    if (r < 50) {
        add({spot_ < kDragonSpots - 1 ? DragonRightToRunright : DragonLeftToRunleft});
    } else if (r < 100) {
        // Sitting down happens at spots 1 and 3 alone. Elsewhere its draws from 100 to 199 go to
        // DragonMoveFront, which then gets 200 in 1200 instead of 100.
        add({spot_ != 0 ? DragonLeftToRunleft : DragonRightToRunright});
    } else if (r < 200 && (spot_ == 1 || spot_ == 3)) {
        add({DragonSitdown});
    } else if (r < 300) {
        add({DragonMoveFront});
    } else {
        // Five in a row, because a still pose lasts a single frame and the next draw would
        // otherwise follow at once.
        add({DragonStillFront, DragonStillFront, DragonStillFront, DragonStillFront,
             DragonStillFront});
    }
}

void CCODragon::Place() {
    const Point base = kSpotPlaces[std::clamp(row_, 0, 1)][std::clamp(spot_, 0, kDragonSpots - 1)];
    const Point offset = AnimationOffset(animation_, runCounter_);
    image_.SetPosition(base.x + offset.x, base.y + offset.y);
}

// Accepts any dish without looking at it; the eating is planned when the running animation ends.
// For the cup, the first stamp that is empty (0) or older than kFeedingWindow takes the current
// tick, and the cup is awarded when every stamp is recent, that is, when as many dishes as there
// are stamps came within the window.
bool CCODragon::PutContent(Dish) {
    fed_ = true;
    const std::uint32_t now = static_cast<std::uint32_t>(tick_);
    auto fresh = [&](std::uint32_t stamp) { return stamp != 0 && now - stamp <= kFeedingWindow; };
    for (std::uint32_t& stamp : feedings_) {
        if (!fresh(stamp)) {
            stamp = now;
            break;
        }
    }
    if (std::all_of(feedings_.begin(), feedings_.end(), fresh)) AwardCup(kDragonCup);
    return true;
}

void CCODragon::Dim() {
    image_.SetColor(DimTint);
    thrownDish_.Dim();
}

void CCODragon::Undim() {
    image_.SetColor(NormalTint);
    thrownDish_.Undim();
}

void CCODragon::GoTo(std::int32_t addition, std::int32_t targetKind) {
    // The flag is cleared as soon as the way is planned, so this guards just the wait for the
    // running animation; IsOnErrand also covers the way, the throw and the flight.
    if (errand_) return;
    Point point{};
    if (addition < 0 || addition >= kAdditionKindCount || !TargetPoint(addition, targetKind, point))
        return;  // nowhere to throw it: an old target must not be reused
    errand_ = true;
    thrown_ = false;
    errandAddition_ = addition;
    targetKind_ = targetKind;
    // The narrow layout lies 128 pixels further left, like the dragon's own frame (900 against
    // 772), so the left plate's 430 becomes 302.
    targetX_ = WideMode ? point.x : point.x - 128;
    targetY_ = point.y;
}

// Drops the whole way to the shelf, not just the throw; the running animation finishes and the
// dragon then idles from where it stands. A throw that has begun has left the queue and is not
// stopped.
void CCODragon::CancelThrow() {
    if (LastPlannedIs(DragonThrow)) planned_.clear();
}

// True from the request until the addition has landed, as the flight can outlast the throwing
// animation.
bool CCODragon::IsOnErrand() {
    return flightCounter_ >= 0 || errand_ || animation_ == DragonThrow ||
           LastPlannedIs(DragonThrow);
}

bool CCODragon::IsEating() {
    return animation_ == DragonEat || animation_ == DragonFire || LastPlannedIs(DragonEat) ||
           LastPlannedIs(DragonFire);
}

void CCODragon::PauseSounds() {
    paused_.Pause({&eatSound_, &throwSound_});
}

void CCODragon::ResumeSounds() {
    paused_.Resume();
}

// Measured from the centre of the current picture, not of the frame, so the area follows the
// dragon. The point is in the owner's coordinates, and a distance of exactly 120 is not near.
bool CCODragon::IsNear(float x, float y) {
    const float cx = GetX() + image_.GetX() + image_.GetWidth() / 2;
    const float cy = GetY() + image_.GetY() + image_.GetHeight() / 2;
    return std::hypot(x - cx, y - cy) < kNearDistance;
}
