#pragma once
// The three glazing machines: a cake put in with an unglazed top layer starts the machine;
// after a wait that shortens with its upgrade level, the glaze runs over the top layer.
// On the cake it holds a machine also stacks a second layer, takes cake additions and a
// spell. The machine only shows this; what a click may do is the rules model's, and the two
// apply the same rules.

#include <array>
#include <cstdint>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCODish.h"
#include "game/actors/KitchenParts.h"

struct MachineLayout {
    std::int32_t glaze;         // Glaze written
    int stepTicks;              // ticks of one glazing frame
    const char16_t* name;       // class name, for the log
    const char16_t* folder;     // under /Location/Objects/
    const char16_t* glazeAnim;  // AnimChoco, AnimJam, AnimMilk
    float x, y, width, height;
    float narrowX;
    int pan;
    KPoint body, crane;
    std::array<float, 3> dishX;   // dish view centre x by form (y: 121, 122, 123)
    std::array<float, 3> glazeX;  // glaze image x by form
};

class CCOGlazingMachine : public CCOWorkingObject {
  public:
    explicit CCOGlazingMachine(const MachineLayout& layout) : layout_(layout) {}

    void Initialize() override;
    bool Open() override;
    bool Close() override;
    void Update() override;
    void Reset() override;
    void SetLevel(std::int32_t level) override;
    bool PutContent(Dish dish) override;
    Dish GetContent() override;

    std::int32_t GetGlazeCounter() const { return glazeCounter_; }
    const MachineLayout& Layout() const { return layout_; }

    CKCImage& StillImage() { return still_; }
    CKCImage& MachineImage() { return machine_; }
    CKCImage& GlazeImage() { return glazeImage_; }
    CKCImage& CraneImage() { return crane_; }
    CCODish& DishView() { return dish_; }
    CKSound& GlazingSound() { return glazingSound_; }
    CKSound& GlazeSound() { return glazeSound_; }
    CKSound& PutSound() { return putSound_; }
    CKSound& AdditionSound() { return additionSound_; }
    CKSound& SeasameSound() { return seasameSound_; }
    CKTexture& MachineFrame(int i) { return machineFrames_[static_cast<std::size_t>(i)]; }
    CKTexture& GlazeFrame(int form, int i) {
        return glazeFrames_[static_cast<std::size_t>(form)][static_cast<std::size_t>(i)];
    }

  protected:
    std::vector<CKCImage*> BodyImages() override { return {&still_, &crane_, &machine_}; }
    std::vector<CKCImage*> ContentImages() override { return {&glazeImage_}; }
    void DimContent() override;
    void UndimContent() override;
    std::vector<CKSound*> PausableSounds() override { return {&glazingSound_, &glazeSound_}; }

  private:
    static std::int32_t FormIndex(const Dish& dish);
    void ShowWholeCake();
    void ShowGlazeStart(float y);
    void LogLayers(int count);

    MachineLayout layout_;
    std::int32_t glazeCounter_ = -1;
    CKTexture stillTexture_;
    std::array<CKTexture, 13> machineFrames_;
    std::array<std::array<CKTexture, 16>, 3> glazeFrames_;
    CKTexture craneTexture_;
    CKCImage still_;
    CKCImage machine_;
    CKCImage glazeImage_;
    CKCImage crane_;
    CCODish dish_;
    CKSound glazingSound_;
    CKSound glazeSound_;
    CKSound putSound_;
    CKSound additionSound_;
    CKSound seasameSound_;
    bool childrenAdded_ = false;
};

class CCOChocolator : public CCOGlazingMachine {
  public:
    CCOChocolator();
};

class CCOJamer : public CCOGlazingMachine {
  public:
    CCOJamer();
};

class CCOMilker : public CCOGlazingMachine {
  public:
    CCOMilker();
};
