#pragma once
// The protocol every kitchen and counter object speaks with the playing scene: the upgrade
// level set at each level start, a dish offered from the hand (PutContent), a dish taken
// into it (GetContent), a look at what it holds (PeekContent), and its busy flag. The object
// only shows and animates what it holds; what a click may do is the rules model's.

#include <cstdint>
#include <vector>

#include "engine/media/CKSound.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "game/rules/Dish.h"

// The tint of an object's images while a tutorial step covers it, and the normal one.
inline constexpr KColor DimTint{0x82, 0x8C, 0xA0};
inline constexpr KColor NormalTint{0xFF, 0xFF, 0xFF};

class CCObject : public CKCFrame {
  public:
    CCObject() = default;

    void Initialize() override;
    void Free() override;
    // Opening an object that was closed also resets it; opening it again does not.
    bool Open() override;
    bool Close() override;

    // Level 0, not busy, tick 0; a family returns its own state machine to rest too.
    virtual void Reset();
    // Stores the level clamped to 0..3; 0 keeps the object inert for the level.
    virtual void SetLevel(std::int32_t level);
    virtual bool IsBusy() { return busy_ != 0; }
    // True: the object took the dish and the hand empties. False: refused, or (ovens) only
    // started work while the hand keeps its item.
    virtual bool PutContent(Dish dish) = 0;
    // Takes the item out (the empty dish when there is none).
    virtual Dish GetContent() = 0;
    // A copy of the item, left in place.
    virtual Dish PeekContent() { return content_; }

    std::int32_t GetLevel() const { return level_; }
    std::int32_t GetTick() const { return tick_; }

  protected:
    // Tints each image with the dim tint, or back to white.
    static void TintImages(const std::vector<CKCImage*>& images, KColor tint);

    std::int32_t level_ = 0;
    Dish content_{};
    std::int32_t tick_ = 0;
    std::uint8_t busy_ = 0;
};

// Pauses, in their order, the sounds that are playing and remembers them; resuming plays the
// remembered ones again and forgets them. A second pause without a resume between forgets the
// first one's sounds, since none of them is playing any longer.
class PausedSounds {
  public:
    void Pause(const std::vector<CKSound*>& sounds);
    void Resume();

  private:
    std::vector<CKSound*> paused_;
};
