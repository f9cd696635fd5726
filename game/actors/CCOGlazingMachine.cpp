/*
 * Takes a cake, runs glaze over its top layer and hands it back, with the three machines differing
 * only in the MachineLayout they pass. PutContent stores or stacks the cake and, if its top is
 * unglazed, sets busy_ and leaves the rest to Update. Update counts tick_ through a wait, then
 * glazeCounter_ through the glaze frames, writes the glaze into content_ and clears busy_, after
 * which the moving body and its sound fade out. The cake is drawn by dish_, by glazeImage_ or by
 * both, so the two are switched together.
 */
#include "game/actors/CCOGlazingMachine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"

namespace {

constexpr int kMachineFrames = 13;
constexpr int kGlazeFrames = 16;
constexpr int kMachineFrameTicks = 9;
constexpr std::array<float, 3> kDishY{121, 122, 123};
constexpr float kGlazeOnSingleY = 73;
// Indexed by form. The glaze on a second layer sits higher than on a single one, for instance at
// 63 instead of 73 for the first form.
constexpr std::array<float, 3> kGlazeOnBottomY{63, 65, 62};
const char16_t* const kFormFolders[3] = {u"/Objects/Circle/", u"/Objects/Star/", u"/Objects/Wave/"};

// The leaf brings its own slash: folder Chocolator and leaf /Still give
// /Location/Objects/Chocolator/Still.
WString Path(const MachineLayout& layout, const char16_t* leaf) {
    return WString(u"/Location/Objects/") + layout.folder + leaf;
}

}  // namespace

void CCOGlazingMachine::Initialize() {
    // Pictures added later are drawn in front: the moving body covers the still one, the glaze
    // lies over the dish and the crane over both. The flag keeps a repeated Initialize from adding
    // them again.
    if (!childrenAdded_) {
        AddChild(&still_);
        AddChild(&machine_);
        AddChild(&dish_);
        AddChild(&glazeImage_);
        AddChild(&crane_);
        childrenAdded_ = true;
    }
    CCObject::Initialize();
    stillTexture_.LoadFromResourcePath(Path(layout_, u"/Still"));
    CKTexture::LoadFromMultiResourcePath(machineFrames_.data(), Path(layout_, u"/Anim"),
                                         kMachineFrames);
    for (std::size_t form = 0; form < 3; ++form) {
        LoadFrameRun(glazeFrames_[form].data(),
                     WString(kFormFolders[form]) + layout_.glazeAnim + u"/00", kGlazeFrames);
    }
    craneTexture_.LoadFromResourcePath(Path(layout_, u"/Crane"));
    SetRect(
        KRect(WideMode ? layout_.x : layout_.narrowX, layout_.y, layout_.width, layout_.height));
    LoadEffect(glazingSound_, u"/Sounds/Game/Glazing", true, layout_.pan);
    LoadEffect(glazeSound_, u"/Sounds/Game/GlazeToCake", false, layout_.pan);
    LoadEffect(putSound_, u"/Sounds/Game/PutCake", false, layout_.pan);
    LoadEffect(additionSound_, u"/Sounds/Game/AdditionToCake", false, layout_.pan);
    LoadEffect(seasameSound_, u"/Sounds/Game/SeasameToCake", false, layout_.pan);
}

bool CCOGlazingMachine::Open() {
    const bool opened = CCObject::Open();
    if (!opened) return false;
    still_.SetTexture(&stillTexture_);
    still_.SetPosition(layout_.body.x, layout_.body.y);
    machine_.SetTexture(&machineFrames_[0]);
    machine_.SetPosition(layout_.body.x, layout_.body.y);
    // The moving body starts transparent over the still one. Update reads this alpha to tell
    // whether a fade-out is left to play.
    machine_.SetAlpha(0);
    crane_.SetTexture(&craneTexture_);
    crane_.SetPosition(layout_.crane.x, layout_.crane.y);
    glazeImage_.Hide();
    dish_.Hide();
    return true;
}

bool CCOGlazingMachine::Close() {
    glazingSound_.Stop();
    glazeSound_.Stop();
    putSound_.Stop();
    additionSound_.Stop();
    seasameSound_.Stop();
    return CCObject::Close();
}

void CCOGlazingMachine::Reset() {
    CCObject::Reset();
    glazeCounter_ = 0;
    content_ = EmptyDish();
    // An emptied machine shows no cake.
    glazeImage_.Hide();
    dish_.Hide();
}

// Level 0 takes the body off the screen. At other levels the moving body is made visible too, but
// stays unseen while its alpha is 0.
void CCOGlazingMachine::SetLevel(std::int32_t level) {
    CCObject::SetLevel(level);
    const bool present = level != 0;
    still_.SetVisible(present);
    crane_.SetVisible(present);
    machine_.SetVisible(present);
}

void CCOGlazingMachine::DimContent() {
    dish_.Dim();
    glazeImage_.SetColor(DimTint);
}

void CCOGlazingMachine::UndimContent() {
    dish_.Undim();
    glazeImage_.SetColor(NormalTint);
}

// A form outside the known range falls back to FormRing, which keeps the index inside the
// three-entry tables.
std::int32_t CCOGlazingMachine::FormIndex(const Dish& dish) {
    return dish.form >= FormRing && dish.form <= FormWave ? dish.form : FormRing;
}

// Replaces the glaze animation with the full picture of content_. The glaze image has to go, or
// its last frame would be drawn over the dish.
void CCOGlazingMachine::ShowWholeCake() {
    const std::int32_t form = FormIndex(content_);
    dish_.PutContent(content_);
    dish_.CenterAt(layout_.dishX[static_cast<std::size_t>(form)],
                   kDishY[static_cast<std::size_t>(form)]);
    dish_.Show();
    glazeImage_.Hide();
}

// Frame 0 stands through the whole wait, until Update moves on to step 1.
void CCOGlazingMachine::ShowGlazeStart(float y) {
    const std::size_t form = static_cast<std::size_t>(FormIndex(content_));
    glazeImage_.SetTexture(&glazeFrames_[form][0]);
    glazeImage_.SetPosition(layout_.glazeX[form], y);
    glazeImage_.Show();
}

void CCOGlazingMachine::LogLayers(int count) {
    LogFormat(LogError, u"%s::PutContent: Incorrect layers count - %d", layout_.name, count);
}

bool CCOGlazingMachine::PutContent(Dish dish) {
    if (dish.dead || !FreeToUse()) return false;
    switch (dish.type) {
        case DishCake:
            break;
        case DishAddition: {
            const std::int32_t addition = dish.additions[0];
            const PutResult put =
                PutAddition(addition, content_.IsCake(), IsCakeAddition(addition));
            // PutAlready returns true without a sound or a redraw; any other result but PutDone
            // returns false.
            if (put != PutDone) return put == PutAlready;
            ShowWholeCake();
            (addition == AdditionSeasame ? seasameSound_ : additionSound_).Play();
            return true;
        }
        case DishSpell: {
            const PutResult put = PutSpell(dish.spell, content_.IsCake());
            if (put == PutDone) ShowWholeCake();
            return put != PutRefused;
        }
        case DishDrink:
            Hint(19, {18, 20, 21, 41, 42});
            return false;
        case DishNone:
            Hint(15, {41, 42});
            return false;
        default:
            return false;
    }

    // A cake. Its layers are checked before anything changes, so a refusal leaves the
    // machine as it was.
    if (dish.layerCount < 1 || dish.layerCount > kMaxLayers) {
        LogLayers(dish.layerCount);
        return false;
    }
    if (!content_.IsEmpty() && !content_.IsCake()) return false;
    putSound_.Play();
    // Stacking needs two single layers of one form, the lower without additions or a spell. The
    // lower glaze stays in layers[0], while the additions of the upper cake become those of the
    // whole.
    const bool stacks = content_.IsCake() && dish.layerCount == 1 && content_.layerCount == 1 &&
                        content_.additionCount == 0 && content_.spell == SpellNone &&
                        content_.form == dish.form;
    if (stacks) {
        content_.layerCount = 2;
        content_.layers[1] = dish.layers[0];
        content_.additionCount = dish.additionCount;
        content_.additions = dish.additions;
        // A spell holds only on a glazed top: one cast on an unglazed layer is lost.
        content_.spell = dish.layers[0] != GlazeEmpty ? dish.spell : SpellNone;
    } else {
        content_ = dish;
    }
    tick_ = 0;
    // A counter of -1 means the glaze is still waiting to start. The wait is measured from tick_,
    // which a fade-out may have left part way, so both are set here.
    glazeCounter_ = -1;
    const std::size_t form = static_cast<std::size_t>(FormIndex(content_));
    // Read after the stacking above, so for two layers this is the glaze of the newly added one.
    const bool unglazedTop = content_.TopGlaze() == GlazeEmpty;
    // A single layer is drawn by the glaze frames alone, so the dish is hidden. An already glazed
    // single cake passes here too, but ShowWholeCake below switches the pictures back.
    if (content_.layerCount == 1) {
        ShowGlazeStart(kGlazeOnSingleY);
        dish_.Hide();
    } else if (unglazedTop) {
        // The bottom layer shows while the top one is being glazed.
        Dish bottom = PlainCake(content_.form);
        bottom.layers[0] = content_.layers[0];
        dish_.PutContent(bottom);
        dish_.CenterAt(layout_.dishX[form], kDishY[form]);
        dish_.Show();
        ShowGlazeStart(kGlazeOnBottomY[form]);
    }
    // The sound starts silent because Update raises its volume along with the alpha of the body.
    // That alpha is left alone here, so a machine still fading out brightens again from where it
    // was.
    if (unglazedTop) {
        ShowFrame(machine_, &machineFrames_[0]);
        glazingSound_.SetVolume(0);
        glazingSound_.Play();
        busy_ = 1;
    } else {
        ShowWholeCake();
        busy_ = 0;
    }
    return true;
}

Dish CCOGlazingMachine::GetContent() {
    if (!FreeToUse()) return EmptyDish();
    glazeImage_.Hide();
    dish_.Hide();
    // Copied before content_ is cleared. The fade-out in Update reads nothing of the cake, so it
    // can go on after the cake is taken.
    const Dish cake = content_;
    content_ = EmptyDish();
    return cake;
}

void CCOGlazingMachine::Update() {
    CCObject::Update();
    if (!busy_) {
        const int alpha = machine_.GetAlpha();
        if (alpha == 0) return;
        // From 255 the body takes 51 updates to vanish, with the volume falling in proportion. The
        // lower bound keeps the alpha from wrapping round in its byte.
        const int faded = std::max(0, alpha - 5);
        machine_.SetAlpha(static_cast<std::uint8_t>(faded));
        ++tick_;
        if (tick_ % kMachineFrameTicks == 0)
            ShowFrame(machine_, &machineFrames_[static_cast<std::size_t>(
                                    (tick_ / kMachineFrameTicks) % kMachineFrames)]);
        glazingSound_.SetVolume(faded * 100 / 255);
        if (faded == 0) glazingSound_.Stop();
        return;
    }
    if (level_ == 0) return;
    ++tick_;
    if (tick_ % kMachineFrameTicks == 0) {
        // The wait is 14 machine frames or 126 ticks at level 1, 10 frames or 90 ticks at level 2,
        // and 6 frames or 54 ticks at level 3. The test for -1 keeps a running glaze from starting
        // over.
        if (tick_ / kMachineFrameTicks == 18 - 4 * level_ && glazeCounter_ == -1) {
            glazeCounter_ = 0;
            glazeSound_.Play();
        }
        ShowFrame(machine_, &machineFrames_[static_cast<std::size_t>((tick_ / kMachineFrameTicks) %
                                                                     kMachineFrames)]);
        const int alpha = machine_.GetAlpha();
        // Alpha is stored in a byte, so values from 235 up go straight to 255 instead of risking
        // an overflow by adding 20. Starting at 0 it climbs to 240 and then 255, which takes 13
        // frames or 117 ticks.
        if (alpha >= 235) {
            machine_.SetAlpha(255);
            glazingSound_.SetVolume(100);
        } else {
            machine_.SetAlpha(static_cast<std::uint8_t>(alpha + 20));
            glazingSound_.SetVolume((alpha + 20) * 100 / 255);
        }
    }
    // Counting begins in the same update that set the counter to 0. With 6 ticks a step, step 1
    // shows at count 6 and step 15 at count 90; count 96 gives step 16, past the last frame, and
    // ends the run.
    if (glazeCounter_ < 0) return;
    ++glazeCounter_;
    if (glazeCounter_ % layout_.stepTicks != 0) return;
    const int step = glazeCounter_ / layout_.stepTicks;
    if (step >= kGlazeFrames) {
        busy_ = 0;
        // The fade-out picks its machine frames from tick_, so it begins again at 0.
        tick_ = 0;
        glazeCounter_ = -1;
        // The glaze goes to the top layer, index 1 of a two-layer cake, before ShowWholeCake draws
        // from content_. The test prevents an index of -1 when there are no layers.
        if (content_.Layers() > 0)
            content_.layers[static_cast<std::size_t>(content_.Layers() - 1)] = layout_.glaze;
        ShowWholeCake();
    } else {
        ShowFrame(glazeImage_, &glazeFrames_[static_cast<std::size_t>(FormIndex(content_))]
                                            [static_cast<std::size_t>(step)]);
    }
}

// At 6 ticks a frame the glaze runs for 96 ticks, so at level 1, where it starts on tick 126, the
// cake is ready on tick 221.
CCOChocolator::CCOChocolator()
    : CCOGlazingMachine({GlazeChocolate,
                         6,
                         u"CCOChocolator",
                         u"Chocolator",
                         u"AnimChoco",
                         527,
                         525,
                         75,
                         170,
                         399,
                         -5,
                         {2, 0},
                         {30, 43},
                         {39, 39, 39},
                         {13, 6, 7}}) {}

// At 8 ticks a frame the glaze runs for 128 ticks, which makes the cake ready on tick 253 at level
// 1.
CCOJamer::CCOJamer()
    : CCOGlazingMachine({GlazeJam,
                         8,
                         u"CCOJamer",
                         u"Jamer",
                         u"AnimJam",
                         602,
                         525,
                         74,
                         170,
                         474,
                         0,
                         {1, 0},
                         {29, 44},
                         {41, 39, 40},
                         {14, 7, 8}}) {}

// Timed like the jam machine. As with the other two, the narrow screen position is the wide one
// less 128, here 676 and 548.
CCOMilker::CCOMilker()
    : CCOGlazingMachine({GlazeSugarmilk,
                         8,
                         u"CCOMilker",
                         u"Milker",
                         u"AnimMilk",
                         676,
                         525,
                         75,
                         170,
                         548,
                         5,
                         {0, 0},
                         {31, 44},
                         {40, 39, 39},
                         {13, 6, 7}}) {}
