#pragma once
// The pointer of the playing scene: a magician's hand that follows the mouse and changes its
// pose by what lies under it (take, push, cast), draws the carried item instead of the hand,
// leaves a trail of sparkles while a spell is held and shows a growing rune where a spell is
// cast. The hand moves between poses only through Still: a transition under way toward
// another pose is played back from its mirrored frame, and the next one is chained when it
// ends. Its update may run alone, while the game under a tutorial step is frozen.

#include <array>
#include <cstdint>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCODish.h"
#include "game/actors/CCObject.h"

enum HandMode : std::int32_t {
    HandStill = 0,
    HandTake = 1,
    HandPush = 2,
    HandSpell = 3,
    HandCarry = 4,
};

enum CursorAnimation : std::int32_t {
    CursorStill = 0,
    CursorStillToTake = 1,
    CursorTakeWait = 2,
    CursorTakeToStill = 3,
    CursorStillToPush = 4,
    CursorPushWait = 5,
    CursorPushDoPush = 6,
    CursorPushToStill = 7,
    CursorStillToSpell = 8,
    CursorSpellWait = 9,
    CursorSpellDoSpell = 10,
    CursorSpellToStill = 11,
};

inline constexpr int kCursorAnimations = 12;
inline constexpr int kCursorMaxFrames = 13;
inline constexpr int kCursorSparkles = 50;
inline constexpr int kCursorSparkleTextures = 20;
// Updates the cast effect lasts.
inline constexpr int kCastEffectLength = 25;

struct CursorAnimationInfo {
    const char16_t* name;
    std::uint32_t frames;
    std::uint32_t ticksPerFrame;
    float offsetX, offsetY;  // added to the pointer with the cursor offset
};
extern const std::array<CursorAnimationInfo, kCursorAnimations> CursorAnimations;

class CCOCursor : public CCObject {
  public:
    CCOCursor();

    void Initialize() override;
    void Update() override;
    void Render() override;
    void Reset() override;
    // Carries the dish; the same dish again changes nothing and gives false.
    bool PutContent(Dish dish) override;
    Dish GetContent() override;

    virtual void PauseSounds();
    virtual void ResumeSounds();

    void SetHandMode(std::int32_t mode);
    // The rune of spell 1..3 grows and fades at the pointer for 25 updates.
    void StartSpellEffect(std::int32_t rune);
    // Gives the hand the picture of the current frame when it changed.
    void SetFrame();

    std::int32_t GetHandMode() const { return handMode_; }
    std::int32_t GetAnimation() const { return animation_; }
    std::uint32_t GetFrame() const { return frame_; }
    std::uint32_t GetFrameTick() const { return frameTick_; }
    KPoint GetOffset() const { return KPoint{offsetX_, offsetY_}; }
    std::int32_t GetEffectRune() const { return effectRune_; }
    std::int32_t GetEffectTick() const { return effectTick_; }
    std::int32_t GetSparklesInUse() const { return sparklesInUse_; }
    std::int32_t GetNextSparkleTexture() const { return nextSparkleTexture_; }
    KPoint GetSparkleScreenPosition(int i) const { return sparklePositions_[Index(i)]; }
    CKTexture* HandTexture(int animation, int frame) {
        return &handTextures_[Index(animation * kCursorMaxFrames + frame)];
    }
    CKTexture* SparkleTexture(int i) { return &sparkleTextures_[Index(i)]; }
    CKTexture* RuneTexture(int i) { return &runeTextures_[Index(i)]; }
    CKCImage& HandImage() { return hand_; }
    CCODish& DishView() { return dish_; }
    CKCImage& Sparkle(int i) { return sparkles_[Index(i)]; }
    CKCImage& RuneImage() { return rune_; }
    CKSound& SpellSound() { return spellRainbow_; }

  private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    void StartAnimation(std::int32_t animation, std::uint32_t frame);
    void BornSparkle();
    void StepAnimation();
    void StepCastEffect();

    CKCImage hand_;
    CCODish dish_;
    float offsetX_ = 0;
    float offsetY_ = 0;
    std::int32_t handMode_ = HandStill;
    std::int32_t effectRune_ = 0;
    std::int32_t effectTick_ = 0;
    float effectX_ = 0;
    float effectY_ = 0;
    std::int32_t animation_ = CursorStill;
    std::array<CKTexture, kCursorSparkleTextures> sparkleTextures_;
    std::array<CKCImage, kCursorSparkles> sparkles_;
    std::int32_t nextSparkleTexture_ = 0;
    std::int32_t sparklesInUse_ = 0;
    std::array<KPoint, kCursorSparkles> sparklePositions_{};
    std::array<CKTexture, kCursorAnimations * kCursorMaxFrames> handTextures_;
    std::uint32_t frame_ = 0;
    std::uint32_t frameTick_ = 0;
    std::uint8_t frameChanged_ = 0;
    std::array<CKTexture, 3> runeTextures_;
    CKCImage rune_;
    CKSound spellRainbow_;
    std::uint8_t soundPaused_ = 0;
    bool childrenAdded_ = false;
};
