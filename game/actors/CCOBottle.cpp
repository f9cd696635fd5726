/*
 * Fills an empty glass with one liquid and shows the glass with its additions and spell.
 * PutContent with an empty glass sets busy_ and restarts tick_; from then on Update does the work,
 * fading the running bottle in over the still one, starting the pour after a delay set by level_,
 * and stepping the glass through its fill frames. At the end content_ gets the bottle's liquid,
 * busy_ clears and the running bottle fades out. A glass that is already full skips all this and
 * is simply drawn.
 */
#include "game/actors/CCOBottle.h"

#include <algorithm>

#include "engine/base/Screen.h"
#include "game/actors/CCODish.h"
#include "game/shared/GameGlobals.h"

namespace {

constexpr int kFillFrames = 13;
constexpr int kBottleFrames = 13;
constexpr int kRainbowFrames = 25;
constexpr int kSparkleFrames = 17;
constexpr KPoint kBodyAt{0, -30};
constexpr KPoint kShadowAt{-32, 20};
const char16_t* const kFullGlassPaths[3] = {u"/Objects/Water/12", u"/Objects/Cola/12",
                                            u"/Objects/Champ/12"};
// Guards the arrays that hold one entry per liquid and are indexed by liquid - 1; an empty glass
// has no entry there.
bool IsPoured(std::int32_t liquid) {
    return liquid >= LiquidWater && liquid <= LiquidChampagne;
}

}  // namespace

// The childrenAdded_ flag keeps a repeated call from adding the children twice, while textures,
// frame and sounds are loaded again. In the child order the glass stands between the two rainbow
// pictures, with the additions and the sparkle after them.
void CCOBottle::Initialize() {
    if (!childrenAdded_) {
        AddChild(&shadow_);
        AddChild(&still_);
        AddChild(&bottle_);
        for (CKCImage* image :
             {&rainbow1_, &glass_, &rainbow2_, &parasol_, &cherry_, &lemon_, &sparkle_})
            glassFrame_.AddChild(image);
        AddChild(&glassFrame_);
        childrenAdded_ = true;
    }
    CCObject::Initialize();
    LoadGlassDecorations();
    shadowTexture_.LoadFromResourcePath(u"/Location/Objects/BottleShadow");
    stillTexture_.LoadFromResourcePath(WString(u"/Location/Objects/") + layout_.folder + u"/Still");
    CKTexture::LoadFromMultiResourcePath(bottleFrames_.data(),
                                         WString(u"/Location/Objects/") + layout_.folder + u"/Anim",
                                         kBottleFrames);
    LoadFrameRun(fillFrames_.data(), layout_.fill, kFillFrames);
    for (std::size_t i = 0; i < 3; ++i)
        fullGlasses_[i].LoadFromResourcePath(kFullGlassPaths[i]);
    SetRect(
        KRect(WideMode ? layout_.x : layout_.narrowX, layout_.y, layout_.width, layout_.height));
    LoadEffect(machineSound_, u"/Sounds/Game/Water", true, layout_.pan);
    LoadEffect(pourSound_, u"/Sounds/Game/WaterToGlass", false, layout_.pan);
    LoadEffect(glassSound_, u"/Sounds/Game/Glass", false, layout_.pan);
    LoadEffect(cherrySound_, u"/Sounds/Game/CherryToGlass", false, layout_.pan);
    LoadEffect(lemonSound_, u"/Sounds/Game/LemonToGlass", false, layout_.pan);
    LoadEffect(parasolSound_, u"/Sounds/Game/ParasolToGlass", false, layout_.pan);
}

bool CCOBottle::Open() {
    const bool opened = CCObject::Open();
    if (!opened) return false;
    glassFrame_.SetRect(layout_.glass);
    still_.SetTexture(&stillTexture_);
    still_.SetPosition(kBodyAt.x, kBodyAt.y);
    bottle_.SetTexture(&bottleFrames_[0]);
    bottle_.SetPosition(kBodyAt.x, kBodyAt.y);
    shadow_.SetTexture(&shadowTexture_);
    shadow_.SetPosition(kShadowAt.x, kShadowAt.y);
    glass_.SetTexture(&fillFrames_[0]);
    glass_.SetPosition(0, 0);
    rainbow1_.SetTexture(&DishTextures.rainbowFrames[0]);
    rainbow2_.SetTexture(&DishTextures.rainbowFrames[0]);
    sparkle_.SetTexture(&DishTextures.sparkleFrames[0]);
    rainbow1_.SetPosition(layout_.rainbow.x, layout_.rainbow.y);
    rainbow2_.SetPosition(layout_.rainbow.x, layout_.rainbow.y);
    sparkle_.SetPosition(layout_.sparkle.x, layout_.sparkle.y);
    cherry_.SetPosition(layout_.cherry.x, layout_.cherry.y);
    lemon_.SetPosition(layout_.lemon.x, layout_.lemon.y);
    parasol_.SetPosition(layout_.parasol.x, layout_.parasol.y);
    HideGlass();
    // The running bottle lies exactly over the still one and starts fully transparent, so only the
    // still picture is seen until a glass is being filled.
    bottle_.SetAlpha(0);
    rainbow1_.SetAlpha(200);
    rainbow2_.SetAlpha(100);
    trembling_ = 0;
    return true;
}

// The sounds stop before the base class closes, and they stop even if it then reports false.
bool CCOBottle::Close() {
    for (CKSound* sound :
         {&machineSound_, &pourSound_, &glassSound_, &cherrySound_, &lemonSound_, &parasolSound_})
        sound->Stop();
    return CCObject::Close();
}

// A pourCounter_ of -1 means that no pour has begun; 0 and above count the updates of a pour.
void CCOBottle::Reset() {
    CCObject::Reset();
    pourCounter_ = -1;
    trembling_ = 0;
    content_ = EmptyDish();
    // An emptied bottle shows no glass.
    HideGlass();
}

void CCOBottle::SetLevel(std::int32_t level) {
    CCObject::SetLevel(level);
    const bool present = level != 0;
    shadow_.SetVisible(present);
    still_.SetVisible(present);
    bottle_.SetVisible(present);
}

void CCOBottle::HideGlass() {
    for (CKCImage* image :
         {&glass_, &parasol_, &cherry_, &lemon_, &rainbow1_, &rainbow2_, &sparkle_})
        image->Hide();
}

// This only shows pictures and never hides one, so a change to fewer additions has to pass through
// HideGlass first. Kinds without a picture on a glass are skipped.
void CCOBottle::ShowAdditions() {
    if (!IsPoured(content_.liquid)) return;
    const std::size_t liquid = static_cast<std::size_t>(content_.liquid - 1);
    for (int i = 0; i < content_.Additions(); ++i) {
        switch (content_.additions[static_cast<std::size_t>(i)]) {
            case AdditionCherry:
                cherry_.SetTexture(&DishTextures.cherriesOnGlass[liquid]);
                cherry_.Show();
                break;
            case AdditionLemon:
                lemon_.SetTexture(&DishTextures.lemonsOnGlass[liquid]);
                lemon_.Show();
                break;
            case AdditionParasol:
                parasol_.SetTexture(&DishTextures.parasolsOnGlass[liquid]);
                parasol_.Show();
                break;
            default:
                break;
        }
    }
}

// Hiding all three pictures first lets a new spell replace the old one's look. Trembling has no
// picture, as Update shows it by scaling the glass.
void CCOBottle::ShowSpell() {
    rainbow1_.Hide();
    rainbow2_.Hide();
    sparkle_.Hide();
    if (content_.spell == SpellLighting) {
        rainbow1_.Show();
        rainbow2_.Show();
    } else if (content_.spell == SpellSparkling) {
        sparkle_.Show();
    }
}

// Nothing is accepted while FreeToUse() is false. True means that the dish in hand was used, which
// includes an addition or spell the glass already had.
bool CCOBottle::PutContent(Dish dish) {
    if (dish.dead || !FreeToUse()) return false;
    switch (dish.type) {
        case DishDrink:
            if (content_.IsDrink()) {
                // The glass held is given up (the hand gets it back).
                content_ = EmptyDish();
                ShowFrame(glass_, &fillFrames_[0]);
                HideGlass();
                glassSound_.Play();
            }
            content_ = dish;
            // An empty glass starts the filling. The clock goes back to 0 because the delay before
            // the pour is measured from it, and the machine starts silent because Update raises
            // its volume together with the picture's alpha.
            if (dish.liquid == LiquidEmpty) {
                tick_ = 0;
                pourCounter_ = -1;
                busy_ = 1;
                ShowFrame(glass_, &fillFrames_[0]);
                glass_.Show();
                ShowFrame(bottle_, &bottleFrames_[0]);
                glassSound_.Play();
                machineSound_.SetVolume(0);
                machineSound_.Play();
                return true;
            }
            // The glass may already be full from elsewhere, so its picture follows the dish's own
            // liquid and not this bottle's.
            if (IsPoured(dish.liquid)) ShowFrame(glass_, &FullGlass(dish.liquid));
            glass_.Show();
            ShowAdditions();
            ShowSpell();
            return true;
        case DishAddition: {
            const std::int32_t addition = dish.additions[0];
            const PutResult put =
                PutAddition(addition, content_.IsDrink(), IsDrinkAddition(addition));
            // PutAlready returns true without a sound or a redraw; other results short of PutDone
            // return false.
            if (put != PutDone) return put == PutAlready;
            if (addition == AdditionParasol) parasolSound_.Play();
            if (addition == AdditionLemon) lemonSound_.Play();
            if (addition == AdditionCherry) cherrySound_.Play();
            ShowAdditions();
            return true;
        }
        case DishSpell: {
            const PutResult put = PutSpell(dish.spell, content_.IsDrink());
            if (put == PutDone) ShowSpell();
            return put != PutRefused;
        }
        case DishCake:
            Hint(19, {18, 20, 21, 41, 42});
            return false;
        case DishNone:
            Hint(16, {41, 42});
            return false;
        default:
            return false;
    }
}

// While the bottle is not free the caller gets the empty dish and the glass stays. Otherwise the
// glass picture goes back to its first frame, ready for the next filling.
Dish CCOBottle::GetContent() {
    if (!FreeToUse()) return EmptyDish();
    trembling_ = 0;
    ShowFrame(glass_, &fillFrames_[0]);
    HideGlass();
    const Dish drink = content_;
    content_ = EmptyDish();
    return drink;
}

// Runs once per update, with tick_ as the clock for all the animations. Its order matters at the
// end: the pour block can return early, so a step that must run on every update belongs above it.
void CCOBottle::Update() {
    CCObject::Update();
    ++tick_;
    // Both rainbow layers take the same frame so that they stay in step. A frame lasts 10 updates:
    // tick 240 shows frame 24, and tick 250 wraps to frame 0.
    if (tick_ % 10 == 0 && rainbow1_.IsVisible()) {
        CKTexture* frame =
            &DishTextures.rainbowFrames[static_cast<std::size_t>((tick_ / 10) % kRainbowFrames)];
        ShowFrame(rainbow1_, frame);
        rainbow2_.ReplaceTexture(frame);
    }
    if (tick_ % 8 == 0 && sparkle_.IsVisible()) {
        ShowFrame(
            sparkle_,
            &DishTextures.sparkleFrames[static_cast<std::size_t>((tick_ / 8) % kSparkleFrames)]);
    }
    // Fades the running bottle after a filling, 5 alpha per update, so 255 takes 51 updates. The
    // volume follows as a percentage, with alpha 250 giving 98. At 0 the sound stops and the test
    // above keeps this block from running again.
    if (!busy_ && bottle_.GetAlpha() > 0) {
        const int alpha = std::max(0, bottle_.GetAlpha() - 5);
        bottle_.SetAlpha(static_cast<std::uint8_t>(alpha));
        if (tick_ % 6 == 0)
            ShowFrame(bottle_,
                      &bottleFrames_[static_cast<std::size_t>((tick_ / 6) % kBottleFrames)]);
        machineSound_.SetVolume(alpha * 100 / 255);
        if (alpha == 0) machineSound_.Stop();
    }
    if (content_.IsDrink() && content_.spell == SpellTrembling) {
        ++trembling_;
        const float t = TremblingTable()[static_cast<std::size_t>(trembling_ % kTremblingLength)];
        // Width is scaled by 1 / s and height by s, so the glass squashes and stretches with its
        // area unchanged. A table value of 0.8 gives s = 0.9 and a width of about 1.11. The value
        // must stay above -1, or the division fails.
        const float s = 0.5f * (t + 1);
        glassFrame_.SetScale(0.5f, 0.95f, 1 / s, s);
    } else {
        glassFrame_.SetScale(0.5f, 0.5f, 1, 1);
    }
    // Higher levels pour sooner: level 1 waits for tick 210 (35 * 6), level 2 for 144 and level 3
    // for 78. The test for -1 lets the pour start once per glass, and a bottle at level 0 does not
    // advance here.
    if (busy_ && level_ > 0 && tick_ % 6 == 0) {
        if (tick_ / 6 >= 46 - 11 * level_ && pourCounter_ == -1) {
            pourCounter_ = 0;
            pourSound_.Play();
        }
        ShowFrame(bottle_, &bottleFrames_[static_cast<std::size_t>((tick_ / 6) % kBottleFrames)]);
        // The cap comes before the cast to eight bits: 240 becomes 255, where 260 would wrap to 4.
        // From 0 the bottle is opaque after 13 of these steps.
        const int alpha = bottle_.GetAlpha() >= 235 ? 255 : bottle_.GetAlpha() + 20;
        bottle_.SetAlpha(static_cast<std::uint8_t>(alpha));
        machineSound_.SetVolume(alpha * 100 / 255);
    }
    // The glass changes every 8 updates. Counts 8 to 96 show frames 1 to 12, and at 104 step 13 is
    // past the last frame, so the filling ends with frame 12 still on the glass.
    if (busy_ && pourCounter_ >= 0) {
        ++pourCounter_;
        if (pourCounter_ % 8 != 0) return;
        const int step = pourCounter_ / 8;
        if (step >= kFillFrames) {
            // Clearing busy_ lets the fade-out above begin on the next update.
            busy_ = 0;
            tick_ = 0;
            pourCounter_ = -1;
            // What the glass carried when it came here empty stays undrawn while it stands
            // here (nothing can be put on it while it is poured).
            content_.liquid = layout_.liquid;
        } else {
            ShowFrame(glass_, &fillFrames_[static_cast<std::size_t>(step)]);
        }
    }
}

// The numbers after the fill path are x, y, width, height, narrow x and pan, matched by position
// alone. The narrow x is the wide one less 128: 141 gives 13.
CCOWater::CCOWater()
    : CCOBottle({LiquidWater,
                 u"WaterBottle",
                 u"/Objects/Water/00",
                 141,
                 469,
                 79,
                 256,
                 13,
                 -85,
                 KRect(35, 103, 32, 75),
                 {17, 14},
                 {32, 9},
                 {-9, 2},
                 {-9, 4},
                 {-16, -42}}) {}

// The same 128 shift applies here, 220 to 92. The glass and decoration offsets are the bottle's
// own and are relative, so moving the bottle needs only its two x values and y.
CCOCola::CCOCola()
    : CCOBottle({LiquidCola,
                 u"ColaBottle",
                 u"/Objects/Cola/00",
                 220,
                 458,
                 76,
                 256,
                 92,
                 -80,
                 KRect(30, 100, 32, 75),
                 {18, 10},
                 {32, 5},
                 {-11, -2},
                 {-9, 0},
                 {-17, -43}}) {}

// Here 296 becomes 168. The three pans rise with x, from -85 through -80 to -75, so the sounds
// follow the bottles' order on screen.
CCOChamp::CCOChamp()
    : CCOBottle({LiquidChampagne,
                 u"ChampBottle",
                 u"/Objects/Champ/00",
                 296,
                 449,
                 80,
                 256,
                 168,
                 -75,
                 KRect(28, 97, 32, 75),
                 {16, 11},
                 {31, 5},
                 {-11, -1},
                 {-9, 0},
                 {-16, -48}}) {}
