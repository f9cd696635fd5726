#pragma once
// The little dragon on the two shelf rows beside the counter. It lives on its own: stands,
// turns, runs between five spots, sits and flies between the rows, choosing at random what
// to do next. On an errand it runs to the shelf place of an addition, turns to the front and
// throws the addition toward the object that needs it; fed whatever the hand holds, it turns
// to the front, eats and breathes fire. Everything it does is a queue of animations played
// one after the other.

#include <array>
#include <cstdint>
#include <deque>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "game/actors/CCODish.h"
#include "game/actors/CCObject.h"

enum DragonAnimation : std::int32_t {
    DragonStillFront = 0,
    DragonStillLeft = 1,
    DragonStillRight = 2,
    DragonEat = 3,
    DragonFire = 4,
    DragonFlyDown = 5,
    DragonFlyUp = 6,
    DragonLeftToRight = 7,
    DragonLeftToRunleft = 8,
    DragonMoveFront = 9,
    DragonRightToLeft = 10,
    DragonRightToRunright = 11,
    DragonRunleft = 12,
    DragonRunleftToFront = 13,
    DragonRunright = 14,
    DragonRunrightToFront = 15,
    DragonSitdown = 16,
    DragonSitting = 17,
    DragonStandup = 18,
    DragonStopLeft = 19,
    DragonStopRight = 20,
    DragonThrow = 21,
};
constexpr int kDragonAnimationCount = 22;
constexpr int kDragonSpots = 5;
constexpr int kDragonFrameUpdates = 5;  // updates a frame stays
constexpr int kDragonFlightUpdates = 30;
constexpr int kDragonReleaseFrame = 11;        // the frame of Throw at which the addition leaves
constexpr std::uint32_t kFeedingWindow = 600;  // ticks in which four feedings win the cup
constexpr std::int32_t kDragonCup = 5;

// Frames of each animation, by id.
extern const std::array<std::int32_t, kDragonAnimationCount> DragonFrameCounts;
// Archive paths of each animation: a list of frames, or one picture for the still poses.
extern const std::array<const char16_t*, kDragonAnimationCount> DragonAnimationPaths;

class CCODragon : public CCObject {
  public:
    void Initialize() override;
    bool Open() override;
    void Update() override;

    // Spot 2 of the upper row, facing front, nothing planned, nothing flying.
    void Reset() override;
    // One of the six addition levels in turn; the dragon's level is the best of them.
    void SetLevel(std::int32_t level) override;
    // Feeding: the dragon eats whatever it is given at the end of its present animation.
    bool PutContent(Dish dish) override;
    Dish GetContent() override { return EmptyDish(); }

    virtual void Dim();
    virtual void Undim();
    // Sends the dragon to throw `addition` at object `targetKind`; ignored while an errand
    // waits to be planned, and for an object it cannot throw that addition at.
    virtual void GoTo(std::int32_t addition, std::int32_t targetKind);
    // Drops a planned throw that has not been made yet.
    virtual void CancelThrow();
    virtual bool IsOnErrand();
    virtual std::int32_t GetTarget() { return targetKind_; }
    virtual bool IsEating();
    virtual void PauseSounds();
    virtual void ResumeSounds();
    // Less than 120 pixels from the centre of the dragon's picture.
    virtual bool IsNear(float x, float y);
    // Whether the addition of the last errand has left the paw. An errand cancelled or
    // replaced by a feeding ends with nothing thrown, and must deliver nothing.
    bool HasThrown() const { return thrown_; }

    std::int32_t GetAnimation() const { return animation_; }
    const std::deque<std::int32_t>& GetPlanned() const { return planned_; }
    std::int32_t GetSpot() const { return spot_; }
    std::int32_t GetRow() const { return row_; }
    std::int32_t GetFrameIndex() const { return frameIndex_; }
    std::int32_t GetFlightCounter() const { return flightCounter_; }
    KPoint GetTargetPoint() const { return KPoint{targetX_, targetY_}; }
    CKCImage& DragonImage() { return image_; }
    CCODish& ThrownDish() { return thrownDish_; }
    CKSound& EatSound() { return eatSound_; }
    CKSound& ThrowSound() { return throwSound_; }
    // Places, for tests and the scene: spot and row as if the dragon had run there.
    void PlaceAt(std::int32_t spot, std::int32_t row, std::int32_t animation);

  private:
    CKTexture* FrameTexture(std::int32_t animation, std::int32_t frame);
    void EndAnimation();
    void PlanErrand(std::int32_t ended);
    void ChooseIdle(std::int32_t ended);
    void AddTurnToFront(std::int32_t ended, bool fromSeat);
    void Place();
    bool LastPlannedIs(std::int32_t animation) const;

    static constexpr int kFrameTextureCount = 242 - 3;
    std::array<CKTexture, kFrameTextureCount> frameTextures_;
    std::array<CKTexture, 3> stillTextures_;
    CKCImage image_;
    std::int32_t animation_ = DragonStillFront;
    std::deque<std::int32_t> planned_;
    std::int32_t spot_ = 2;
    std::int32_t row_ = 0;
    bool fed_ = false;
    bool errand_ = false;
    std::int32_t errandAddition_ = 0;
    float targetX_ = 0;
    float targetY_ = 0;
    std::int32_t targetKind_ = 0;
    std::int32_t frameIndex_ = 0;
    std::int32_t frameTimer_ = 0;
    std::int32_t runCounter_ = 0;
    std::int32_t ringIndex_ = 0;
    std::array<std::int32_t, 6> levelRing_{};
    std::int32_t flightCounter_ = -1;
    CCODish thrownDish_;
    float flightStepX_ = 0;
    float flightStepY_ = 0;
    CKSound eatSound_;
    CKSound throwSound_;
    PausedSounds paused_;
    std::array<std::uint32_t, 4> feedings_{};
    bool thrown_ = false;
};
