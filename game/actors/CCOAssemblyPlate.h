#pragma once
// The two assembly plates on the counter, where an order is built: a cake or a glass is set
// down, a second layer stacked on a cake, additions put on and a spell cast. Each holds one
// dish and shows it through its own dish view.

#include <array>
#include <cstdint>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "game/actors/CCODish.h"
#include "game/actors/CCObject.h"
#include "game/actors/TipRequest.h"

enum PlateSound : int {
    PlateSoundPutCake = 0,
    PlateSoundGlass = 1,
    PlateSoundAdditionToCake = 2,
    PlateSoundSeasameToCake = 3,
    PlateSoundCherryToGlass = 4,
    PlateSoundLemonToGlass = 5,
    PlateSoundParasolToGlass = 6,
};
constexpr int kPlateSoundCount = 7;

// What tells the two plates apart.
struct AssemblyPlateLook {
    std::int32_t kind;  // ObjectKind
    float wideX, narrowX;
    const char16_t* platePath;
    int pan;
};

class CCOAssemblyPlate : public CCObject {
  public:
    explicit CCOAssemblyPlate(const AssemblyPlateLook& look) : look_(look) {}

    void Initialize() override;
    bool Open() override;
    // Level 0 and an empty plate.
    void Reset() override;
    void SetLevel(std::int32_t level) override;
    // Sets the dish down, stacks a cake, puts an addition on or casts a spell; refuses a
    // burnt dish, and an addition that does not suit the plate's dish (with a hint).
    bool PutContent(Dish dish) override;
    // The plate's dish, which leaves it (a hint when there is none).
    Dish GetContent() override;
    Dish PeekContent() override;
    // The dragon's thrown addition landing: the same rules as a put, but a refusal shows no
    // hint, since the player did nothing.
    bool PutThrown(Dish dish);

    virtual void Dim();
    virtual void Undim();
    virtual void DimBody();
    virtual void UndimBody();
    virtual void DimContent();
    virtual void UndimContent();

    void SetTipRequest(TipRequest request) { tip_ = std::move(request); }
    const AssemblyPlateLook& Look() const { return look_; }
    CKCImage& PlateImage() { return plateImage_; }
    CCODish& DishView() { return dishView_; }
    CKSound& Sound(PlateSound which) { return sounds_[which]; }

  private:
    // The view shows the plate's dish, centred on its place on the plate.
    void ShowContent();
    void Play(PlateSound which) { sounds_[which].Play(); }

    const AssemblyPlateLook& look_;
    CKTexture plateTexture_;
    CKCImage plateImage_;
    CCODish dishView_;
    std::array<CKSound, kPlateSoundCount> sounds_;
    TipRequest tip_;
};

extern const AssemblyPlateLook LeftPlateLook;
extern const AssemblyPlateLook RightPlateLook;

class CCOLeftPlate : public CCOAssemblyPlate {
  public:
    CCOLeftPlate() : CCOAssemblyPlate(LeftPlateLook) {}
};

class CCORightPlate : public CCOAssemblyPlate {
  public:
    CCORightPlate() : CCOAssemblyPlate(RightPlateLook) {}
};
