/*
 * Keeps one dish in content_ and applies the rules for what may be laid on it, with dishView_
 * drawing the result. PutContent stacks, decorates, casts or replaces, and each change ends in
 * ShowContent, because the view is told of the dish separately. GetContent empties both. A plate
 * at level 0 takes and gives nothing, and refusals that deserve a hint go out through tip_.
 */
#include "game/actors/CCOAssemblyPlate.h"

#include <utility>

#include "engine/base/Screen.h"
#include "engine/input/MouseState.h"
#include "game/rules/ObjectKind.h"

// Each plate keeps a reference to its look, not a copy, so these objects must outlive the plates.
// Both narrow positions are the wide ones less 128.
const AssemblyPlateLook LeftPlateLook{ObjectLeftPlate, 395, 267, u"/Location/Objects/Plates/Left",
                                      -40};
const AssemblyPlateLook RightPlateLook{ObjectRightPlate, 758, 630,
                                       u"/Location/Objects/Plates/Right", 40};

namespace {

constexpr const char16_t* kSoundPaths[kPlateSoundCount] = {
    u"/Sounds/Game/PutCake",        u"/Sounds/Game/Glass",         u"/Sounds/Game/AdditionToCake",
    u"/Sounds/Game/SeasameToCake",  u"/Sounds/Game/CherryToGlass", u"/Sounds/Game/LemonToGlass",
    u"/Sounds/Game/ParasolToGlass",
};
constexpr float kFrameY = 527, kFrameW = 125, kFrameH = 165;
constexpr float kPlateX = 12, kPlateY = 52;
constexpr float kDishX = 60, kDishY = 84;  // the dish's centre on the plate

}  // namespace

void CCOAssemblyPlate::Initialize() {
    AddChild(&plateImage_);
    AddChild(&dishView_);
    CCObject::Initialize();
    plateTexture_.LoadFromResourcePath(look_.platePath);
    SetRect(KRect(WideMode ? look_.wideX : look_.narrowX, kFrameY, kFrameW, kFrameH));
    for (int i = 0; i < kPlateSoundCount; ++i) {
        sounds_[i].Initialize(kSoundPaths[i], SoundGroupEffects, false, 255, true);
        sounds_[i].SetPanning(look_.pan);
    }
}

// The plate picture starts hidden and appears when SetLevel gets a level other than 0. Reset runs
// last and clears any dish left from before.
bool CCOAssemblyPlate::Open() {
    const bool opened = CCObject::Open();
    if (opened) {
        plateImage_.SetTexture(&plateTexture_);
        plateImage_.SetPosition(kPlateX, kPlateY);
        plateImage_.Hide();
        Reset();
    }
    return opened;
}

void CCOAssemblyPlate::Reset() {
    CCObject::Reset();
    content_ = EmptyDish();
    dishView_.PutContent(EmptyDish());
    dishView_.Hide();
}

void CCOAssemblyPlate::SetLevel(std::int32_t level) {
    CCObject::SetLevel(level);
    plateImage_.SetVisible(level != 0);
}

// Call this after any change to content_ that leaves a dish, or the screen keeps showing the old
// one. Centring follows PutContent so that it applies to the new dish.
void CCOAssemblyPlate::ShowContent() {
    dishView_.PutContent(content_);
    dishView_.CenterAt(kDishX, kDishY);
    dishView_.Show();
}

// True means that the held dish was used, even if the plate did not change; false leaves it with
// the caller. Two cakes that cannot be stacked fall through the whole chain to the replacement at
// the end.
bool CCOAssemblyPlate::PutContent(Dish held) {
    if (level_ == 0 || held.dead) return false;
    Dish& plate = content_;
    if (held.IsCake() && plate.IsCake()) {
        if (plate.layerCount == 1 && held.layerCount == 1 && plate.form == held.form &&
            plate.additionCount == 0 && plate.spell == SpellNone) {
            // The held cake goes on top, with what it carries.
            plate.layerCount = 2;
            // Overwriting the additions and the spell loses nothing, since the test above lets
            // only a bare lower cake through.
            plate.layers[1] = held.layers[0];
            plate.additionCount = held.additionCount;
            plate.additions = held.additions;
            plate.spell = held.spell;
            Play(PlateSoundPutCake);
            ShowContent();
            return true;
        }
    } else if (held.type == DishAddition) {
        // An addition is looked at in slot 0 only. The refusals run from unsuitable kind to empty
        // plate to full plate, and the first that applies picks the hint.
        const std::int32_t kind = held.additions[0];
        if (plate.IsCake() && (kind == AdditionLemon || kind == AdditionParasol)) {
            RequestTip(tip_, MouseX, MouseY, 18, {47, 53});
            return false;
        }
        if (plate.IsDrink() && !IsDrinkAddition(kind)) {
            RequestTip(tip_, MouseX, MouseY, 18, {47, 53});
            return false;
        }
        if (plate.IsEmpty()) {
            RequestTip(tip_, MouseX, MouseY, 19, {20, 21});
            return false;
        }
        // This stands before the limit test, so a repeated addition is used up even on a full
        // plate.
        if (plate.HasAddition(kind)) return true;  // it has one: the hand's is used up
        if (plate.Additions() >= kMaxAdditions) {
            RequestTip(tip_, MouseX, MouseY, 56, {42, 47});
            return false;
        }
        plate.AppendAddition(kind);
        if (plate.IsCake()) {
            Play(kind == AdditionSeasame ? PlateSoundSeasameToCake : PlateSoundAdditionToCake);
        } else {
            Play(kind == AdditionCherry  ? PlateSoundCherryToGlass
                 : kind == AdditionLemon ? PlateSoundLemonToGlass
                                         : PlateSoundParasolToGlass);
        }
        ShowContent();
        return true;
    } else if (held.type == DishSpell) {
        // Cast on whatever lies there; an empty plate keeps it until the next dish.
        plate.spell = held.spell;
        ShowContent();
        return true;
    }
    // Anything else takes the plate's place (the model hands the old dish to the player).
    plate = held;
    // The plate already holds the new dish here, so the sound is that of what was set down, not of
    // what was replaced.
    if (plate.IsCake()) Play(PlateSoundPutCake);
    if (plate.IsDrink()) Play(PlateSoundGlass);
    ShowContent();
    return true;
}

// Swapping tip_ for an empty request silences each hint inside PutContent, and the second swap
// restores it whether the dish was taken or not.
bool CCOAssemblyPlate::PutThrown(Dish dish) {
    TipRequest quiet;
    std::swap(quiet, tip_);
    const bool taken = PutContent(dish);
    std::swap(quiet, tip_);
    return taken;
}

// A plate at level 0 returns before the hint. The dish is copied out before content_ is cleared,
// since the copy is what the caller receives.
Dish CCOAssemblyPlate::GetContent() {
    if (level_ == 0) return EmptyDish();
    if (content_.IsEmpty()) RequestTip(tip_, MouseX, MouseY, 57, {20});
    const Dish taken = content_;
    content_ = EmptyDish();
    dishView_.PutContent(EmptyDish());
    dishView_.Hide();
    return taken;
}

Dish CCOAssemblyPlate::PeekContent() {
    return level_ == 0 ? EmptyDish() : content_;
}

void CCOAssemblyPlate::DimBody() {
    plateImage_.SetColor(DimTint);
}
void CCOAssemblyPlate::UndimBody() {
    plateImage_.SetColor(NormalTint);
}
void CCOAssemblyPlate::DimContent() {
    dishView_.Dim();
}
void CCOAssemblyPlate::UndimContent() {
    dishView_.Undim();
}

void CCOAssemblyPlate::Dim() {
    DimContent();
    DimBody();
}

void CCOAssemblyPlate::Undim() {
    UndimContent();
    UndimBody();
}
