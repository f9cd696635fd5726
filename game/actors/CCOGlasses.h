#pragma once
// The shelf of empty glasses: five stand on it; a click with an empty hand takes the one
// nearest the pointer. Once the fifth is gone the shelf refills itself, glass by glass, and
// gives none until all five are back. The glass taken last can be put back.

#include <array>
#include <cstdint>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/KitchenParts.h"

inline constexpr int kShelfGlasses = 5;
// No glass is remembered as taken last.
inline constexpr std::int32_t kNoGlass = 1000;

class CCOGlasses : public CCObject, public TipSpeaker {
  public:
    CCOGlasses() = default;

    void Initialize() override;
    bool Open() override;
    void Update() override;
    void Reset() override;
    void SetLevel(std::int32_t level) override;
    // The shelf takes nothing from the hand.
    bool PutContent(Dish) override { return false; }
    Dish GetContent() override;

    virtual void Dim();
    virtual void Undim();
    // The glass taken last stands on the shelf again.
    virtual void PutBack();

    std::int32_t GetGlassesLeft() const { return glassesLeft_; }
    bool IsPresent(int glass) const { return present_[static_cast<std::size_t>(glass)] != 0; }
    std::int32_t GetLastTaken() const { return lastTaken_; }
    CKCImage& GlassImage(int glass) { return images_[static_cast<std::size_t>(glass)]; }
    CKTexture& GlassTexture() { return texture_; }
    CKSound& TakeSound() { return takeSound_; }
    CKSound& PutBackSound() { return putBackSound_; }

  private:
    CKTexture texture_;
    std::array<CKCImage, kShelfGlasses> images_;
    std::int32_t glassesLeft_ = kShelfGlasses;
    std::array<std::uint8_t, kShelfGlasses> present_{1, 1, 1, 1, 1};
    std::int32_t lastTaken_ = kNoGlass;
    CKSound takeSound_;
    CKSound putBackSound_;
    bool childrenAdded_ = false;
};
