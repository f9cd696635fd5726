#pragma once
// The three ovens: a click on an idle one starts it; it fills, bakes for a time that
// shortens with its upgrade level, cooks and then holds a plain one-layer cake. From the
// third level of play on, a cake left too long catches fire, burns and smokes until it is
// taken. The lamp glows up while baking and blinks while a cake waits.

#include <array>
#include <cstdint>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/KitchenParts.h"

enum OvenState : std::int32_t {
    OvenIdle = 0,
    OvenFilling = 1,
    OvenBaking = 2,
    OvenCooking = 3,
    OvenReady = 4,
    OvenBurning = 5,
    OvenBurnt = 6,
};

// What tells the three ovens apart.
struct OvenLayout {
    std::int32_t form;       // CakeForm baked
    std::int32_t kind;       // ObjectKind
    const char16_t* name;    // class name, for the log
    const char16_t* folder;  // under /Location/Objects/
    float x, y, width, height;
    float narrowX;
    int pan;
    KPoint work, smoke, lamp;  // image places inside the oven
};

class CCOOven : public CCOWorkingObject {
  public:
    explicit CCOOven(const OvenLayout& layout) : layout_(layout) {}

    void Initialize() override;
    bool Open() override;
    bool Close() override;
    void Update() override;
    void Reset() override;
    // Starts an idle oven and always answers false: the hand keeps its item.
    bool PutContent(Dish dish) override;
    Dish GetContent() override;
    // The cake while one is ready, burning or burnt; nothing otherwise.
    Dish PeekContent() override;

    std::int32_t GetOvenState() const { return state_; }
    std::int32_t GetLampFrame() const { return lampFrame_; }
    const OvenLayout& Layout() const { return layout_; }

    CKCImage& WorkImage() { return work_; }
    CKCImage& SmokeImage() { return smoke_; }
    CKCImage& LampImage() { return lamp_; }
    CKSound& StartSound() { return startSound_; }
    CKSound& DoneSound() { return doneSound_; }
    CKSound& FiredSound() { return firedSound_; }
    CKTexture& FillFrame(int i) { return fill_[static_cast<std::size_t>(i)]; }
    CKTexture& CookFrame(int i) { return cook_[static_cast<std::size_t>(i)]; }
    CKTexture& BurnFrame(int i) { return burn_[static_cast<std::size_t>(i)]; }
    CKTexture& SmokeFrame(int i) { return smokeFrames_[static_cast<std::size_t>(i)]; }
    CKTexture& LampFrame(int i) { return lampFrames_[static_cast<std::size_t>(i)]; }

  protected:
    std::vector<CKCImage*> BodyImages() override { return {&work_, &smoke_}; }
    std::vector<CKCImage*> ContentImages() override { return {&lamp_}; }
    std::vector<CKSound*> PausableSounds() override {
        return {&startSound_, &doneSound_, &firedSound_};
    }

  private:
    void UpdateLamp();
    void StepState();

    OvenLayout layout_;
    std::int32_t state_ = OvenIdle;
    std::array<CKTexture, 7> fill_;
    std::array<CKTexture, 4> cook_;
    std::array<CKTexture, 3> burn_;
    std::array<CKTexture, 6> smokeFrames_;
    std::array<CKTexture, 5> lampFrames_;
    CKCImage work_;
    CKCImage smoke_;
    CKCImage lamp_;
    std::int32_t lampTick_ = 0;
    std::int32_t lampFrame_ = 0;
    std::int32_t lampDirection_ = 0;
    CKSound startSound_;
    CKSound doneSound_;
    CKSound firedSound_;
    bool childrenAdded_ = false;
};

class CCOCircle : public CCOOven {
  public:
    CCOCircle();
};

class CCOStar : public CCOOven {
  public:
    CCOStar();
};

class CCOWave : public CCOOven {
  public:
    CCOWave();
};
