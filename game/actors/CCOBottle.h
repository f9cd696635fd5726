#pragma once
// The three bottles: an empty glass put under one waits, then fills in a short animation and
// holds the drink. A bottle also holds a full glass put under it and, on the glass it holds,
// takes drink additions and a spell. The glass and what lies on it sit in a frame of their
// own, so the whole glass can wobble under the Trembling spell.

#include <array>
#include <cstdint>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/KitchenParts.h"

struct BottleLayout {
    std::int32_t liquid;     // LiquidKind poured
    const char16_t* folder;  // under /Location/Objects/
    const char16_t* fill;    // first fill frame
    float x, y, width, height;
    float narrowX;
    int pan;
    KRect glass;                                      // the glass frame inside the bottle
    KPoint cherry, lemon, parasol, rainbow, sparkle;  // inside the glass frame
};

class CCOBottle : public CCOWorkingObject {
  public:
    explicit CCOBottle(const BottleLayout& layout) : layout_(layout) {}

    void Initialize() override;
    bool Open() override;
    bool Close() override;
    void Update() override;
    void Reset() override;
    void SetLevel(std::int32_t level) override;
    bool PutContent(Dish dish) override;
    Dish GetContent() override;

    std::int32_t GetPourCounter() const { return pourCounter_; }
    const BottleLayout& Layout() const { return layout_; }

    CKCImage& ShadowImage() { return shadow_; }
    CKCImage& StillImage() { return still_; }
    CKCImage& BottleImage() { return bottle_; }
    CKCFrame& GlassFrame() { return glassFrame_; }
    CKCImage& GlassImage() { return glass_; }
    CKCImage& CherryImage() { return cherry_; }
    CKCImage& LemonImage() { return lemon_; }
    CKCImage& ParasolImage() { return parasol_; }
    CKCImage& FirstRainbow() { return rainbow1_; }
    CKCImage& SecondRainbow() { return rainbow2_; }
    CKCImage& SparkleImage() { return sparkle_; }
    CKSound& MachineSound() { return machineSound_; }
    CKSound& PourSound() { return pourSound_; }
    CKSound& GlassSound() { return glassSound_; }
    CKSound& CherrySound() { return cherrySound_; }
    CKSound& LemonSound() { return lemonSound_; }
    CKSound& ParasolSound() { return parasolSound_; }
    CKTexture& FillFrame(int i) { return fillFrames_[static_cast<std::size_t>(i)]; }
    CKTexture& BottleFrame(int i) { return bottleFrames_[static_cast<std::size_t>(i)]; }
    CKTexture& FullGlass(int liquid) { return fullGlasses_[static_cast<std::size_t>(liquid - 1)]; }

  protected:
    std::vector<CKCImage*> BodyImages() override { return {&still_, &shadow_, &bottle_}; }
    std::vector<CKCImage*> ContentImages() override {
        return {&glass_, &rainbow1_, &rainbow2_, &parasol_, &cherry_, &lemon_, &sparkle_};
    }
    std::vector<CKSound*> PausableSounds() override { return {&machineSound_, &pourSound_}; }

  private:
    void HideGlass();
    void ShowAdditions();
    void ShowSpell();

    BottleLayout layout_;
    std::int32_t pourCounter_ = -1;
    CKTexture shadowTexture_;
    CKTexture stillTexture_;
    std::array<CKTexture, 13> bottleFrames_;
    std::array<CKTexture, 13> fillFrames_;
    CKCFrame glassFrame_;
    CKCImage shadow_;
    CKCImage still_;
    CKCImage bottle_;
    CKCImage glass_;
    CKCImage parasol_;
    CKCImage cherry_;
    CKCImage lemon_;
    CKCImage rainbow1_;
    CKCImage rainbow2_;
    CKCImage sparkle_;
    std::array<CKTexture, 3> fullGlasses_;
    std::int32_t trembling_ = 0;
    CKSound machineSound_;
    CKSound pourSound_;
    CKSound glassSound_;
    CKSound cherrySound_;
    CKSound lemonSound_;
    CKSound parasolSound_;
    bool childrenAdded_ = false;
};

class CCOWater : public CCOBottle {
  public:
    CCOWater();
};

class CCOCola : public CCOBottle {
  public:
    CCOCola();
};

class CCOChamp : public CCOBottle {
  public:
    CCOChamp();
};
