#pragma once
// The shelf of the six additions: a pick list, not a container. A click on one of its
// pictures names the addition under the pointer (GetContentAt); the playing scene decides
// what happens with it and tells the rules model. The shelf also owns the sounds the scene
// plays when an addition is taken or put on.

#include <array>
#include <cstdint>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "game/actors/CCObject.h"

// The shelf's sounds, by the order in which the shelf loads them.
enum AdditionSound : int {
    AdditionSoundCherryToGlass = 0,
    AdditionSoundLemonToGlass = 1,
    AdditionSoundParasolToGlass = 2,
    AdditionSoundAdditionToCake = 3,
    AdditionSoundSeasameToCake = 4,
    AdditionSoundTakeAddition = 5,
};
constexpr int kAdditionSoundCount = 6;

class CCOAdditions : public CCObject {
  public:
    void Initialize() override;
    bool Open() override;
    bool Close() override;

    // Nothing on the shelf, every picture hidden; the chosen item is kept.
    void Reset() override;
    // Sets the next item in turn (cherry first, wrapping after the parasol): present and
    // shown when `level` is not 0. The shelf's own level is 1 while any item is present.
    void SetLevel(std::int32_t level) override;
    bool PutContent(Dish dish) override;
    // A misuse: the shelf needs the pointer's place. Logs and gives nothing.
    Dish GetContent() override;

    virtual void Dim();
    virtual void Undim();
    // One item only; an index past the parasol is ignored.
    virtual void DimItem(int item);
    virtual void UndimItem(int item);
    // The addition whose picture holds the screen point, as an addition dish; the empty
    // dish elsewhere. Presence is the scene's test, not the shelf's.
    virtual Dish GetContentAt(float x, float y);

    CKSound& Sound(AdditionSound which) { return sounds_[which]; }
    bool IsItemAvailable(int item) const;
    CKCImage& ItemImage(int item) { return images_[item]; }

  private:
    void FindItemAt(float x, float y);

    std::array<CKSound, kAdditionSoundCount> sounds_;
    std::array<CKTexture, kAdditionKindCount> textures_;
    std::array<CKCImage, kAdditionKindCount> images_;
    std::array<std::uint8_t, kAdditionKindCount> available_{};
    std::int32_t nextItem_ = 0;
};
