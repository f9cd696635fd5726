// The playing scene's clicks: a left click is offered to the kitchen objects in a fixed
// order and then to the customers; each take or put is told to the rules model, whose hand
// the scene copies back. The right button sends the carried item home, Escape pauses.

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/play/CSceneGame.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneExchange.h"

namespace {

// Turns mouse and key events into matching changes of two hands: sceneHand_, which the scene
// shows, and LevelModel::Hand, which the rules use. A left click runs from HandleEvent through
// LeftClick to a handler that changes the object, tells the model, and then copies the model's
// hand or makes the same change itself. handSource_ remembers where the carried item belongs, and
// the right button reads it later. dragonSent_ and cursorUpdated_ are shared with Update, so a
// click can call off the dragon's errand and spare the frame a second cursor pass. A handler that
// changes one hand without the other is reported when HandleEvent compares them.
constexpr std::int32_t kEscapeKey = 27;
constexpr std::int32_t kParadeStepEnd = 300;
constexpr std::int32_t kSpellMissedStep = 33;
constexpr std::int32_t kStockedStep = 32;
constexpr std::int32_t kFedStep = 21;

bool IsPlainCake(const Dish& d) {
    // Looks at the tier count and the glaze alone; whether such a cake may be stocked is left to
    // the plate's PutContent.
    return d.IsCake() && d.Layers() == 1 && d.layers[0] == GlazeEmpty;
}

// A glazed one-tier cake with nothing on it: it can go on top of another cake.
bool CanStack(const Dish& d, std::int32_t form) {
    return d.IsCake() && d.form == form && d.Layers() == 1 && d.Additions() == 0 &&
           d.spell == SpellNone && d.layers[0] != GlazeEmpty;
}

// The held cake keeps its glaze in layers[0] and gains an unglazed layers[1]. The callers do not
// copy the model's hand afterwards, so the result has to equal what the model made of its own, or
// HandleEvent logs a mismatch.
void MakeTwoTiers(Dish& d) {
    d.layerCount = 2;
    d.layers[1] = GlazeEmpty;
}

// Whether the held item cannot take the addition (the dragon's side of the shelf).
bool CannotTake(const Dish& held, std::int32_t a) {
    if (held.type == DishAddition || held.type == DishSpell) return true;
    if (held.IsDrink() && held.liquid == LiquidEmpty) return true;
    // An unglazed top refuses additions, so a cake just made two-tiered takes none until its new
    // tier is glazed.
    if (held.IsCake() && held.TopGlaze() == GlazeEmpty) return true;
    if (held.IsCake() && !IsCakeAddition(a)) return true;
    if (held.IsDrink() && !IsDrinkAddition(a)) return true;
    return held.HasAddition(a);
}

}  // namespace

// Records the step even when no shower is set. HintShown is not looked at, so callers decide
// beforehand whether the step is due.
void CSceneGame::ShowTutorialStep(std::int32_t step) {
    tutorialRequests_.push_back(step);
    if (tutorialShower_) tutorialShower_(step);
}

void CSceneGame::HandleEvent(CKEvent event) {
    if (SceneMode == SceneModeParade) {
        if (event.type == EventMouseUp && event.button == EventButtonRight) {
            nextScene_ = SceneIdLevelsMap;
        } else if (event.type == EventMouseUp && event.button == EventButtonLeft) {
            // Dropping the middle figure lets UpdateParade go on with the next step in the
            // following frame instead of waiting for the figure to leave.
            if (seats_[1] != nullptr) {
                seats_[1]->SetActive(false);
                seats_[1] = nullptr;
            }
            // UpdateParade adds one and compares: 301 passes both the 300 and the 180 frame
            // limits, so the caption on show ends at once.
            paradeTimer_ = kParadeStepEnd;
        }
        CKScene::HandleEvent(event);
        return;
    }
    if (SceneMode != SceneModeLevel) {
        CKScene::HandleEvent(event);
        return;
    }
    if (event.type == EventMouseDown && event.left != 0) {
        LeftClick(event.x, event.y);
    } else if (event.type == EventMouseDown && event.right != 0 && event.left == 0) {
        if (!sceneHand_.IsEmpty()) {
            const std::int32_t source = handSource_;
            // True for whatever RightClick does not handle: its three cases are exactly the ones
            // excluded. A dead cake therefore goes to RightClick, matches nothing there and stays
            // in both hands.
            const bool redispatch = !(sceneHand_.type == DishSpell) &&
                                    !(source == ObjectGlasses && sceneHand_.IsDrink() &&
                                      sceneHand_.liquid == LiquidEmpty) &&
                                    !(source >= ObjectCherry && source <= ObjectParasol &&
                                      sceneHand_.type == DishAddition);
            if (redispatch && sceneHand_.dead == 0) {
                CCObject* home = ObjectOf(source);
                bool back = home != nullptr &&
                            (source <= ObjectRightPlate ||
                             (source >= ObjectChocolateMachine && source <= ObjectChampagneBottle));
                // Cakes from an oven come here too, because OvenClick names the stock plate of
                // their form as their source.
                if (home != nullptr && source >= ObjectRingStock && source <= ObjectWaveStock) {
                    if (static_cast<CCOStockPlate*>(home)->GetCount() < kStockPlateCapacity) {
                        back = true;
                    } else {
                        // With the plate full the cake is thrown away: the model gets a dragon
                        // click and the scene's hand is emptied, but the dragon figure is not
                        // given anything.
                        sceneHand_ = Dish{};
                        LevelModel::ClickObject(ObjectDragon);
                    }
                }
                if (back) {
                    // The item goes home as a left click on its source would put it there.
                    CKEvent click;
                    click.type = EventMouseDown;
                    click.left = 1;
                    click.button = EventButtonLeft;
                    const KPoint at = home->GetPosition();
                    click.x = at.x;
                    click.y = at.y;
                    // The nested call takes the left-button branch and also runs the closing steps
                    // below, so returning right after it keeps them from running twice.
                    HandleEvent(click);
                    return;
                }
            } else {
                RightClick();
            }
        }
    } else if (event.type == EventKeyPress && event.KeyCode() == kEscapeKey) {
        OnPanelButton(GamePanelPause);
    }

    // Once the hand holds no spell, by whatever path it was lost, the list must not keep showing
    // one as taken out.
    if (sceneHand_.type != DishSpell) spellList_.PutContent(Dish{});
    // Sets cursorUpdated_, which makes Update skip its own cursor pass for that frame.
    if (event.IsPointerEvent() && event.type != EventMouseWheel) UpdateCursor();
    // Reports a difference but does not repair it; the next handler that copies LevelModel::Hand
    // brings the two together again.
    if (!LevelModel::Hand.IsSame(sceneHand_)) {
        Log(LogException, u"CSceneGame::HandleEvent: Unsynchronized dish");
        LogFormat(LogException, u"Math dish: %s", LevelModel::Hand.Describe());
        LogFormat(LogException, u"Game dish: %s", sceneHand_.Describe());
    }
    CKScene::HandleEvent(event);
}

// The returns that need no object: a spell, an empty glass, an addition.
void CSceneGame::RightClick() {
    if (sceneHand_.type == DishSpell) {
        spellList_.PutContent(Dish{});
        LevelModel::ClickObject(ObjectDragon);
        sceneHand_ = Dish{};
        return;
    }
    if (handSource_ == ObjectGlasses && sceneHand_.IsDrink() && sceneHand_.liquid == LiquidEmpty) {
        sceneHand_ = Dish{};
        LevelModel::ClickObject(ObjectDragon);
        glasses_.PutBack();
        return;
    }
    if (handSource_ >= ObjectCherry && handSource_ <= ObjectParasol &&
        sceneHand_.type == DishAddition) {
        sceneHand_ = Dish{};
        LevelModel::ClickObject(ObjectDragon);
    }
}

void CSceneGame::LeftClick(float x, float y) {
    bool spellMissed = false;
    if (sceneHand_.type == DishSpell) {
        cursor_.StartSpellEffect(sceneHand_.spell);
        // Assumed missed until shown otherwise: a bottle or machine that accepts the spell, or a
        // click on an assembly plate, clears the flag through the reference. Ovens, stock plates,
        // the shelf and the seats leave it set.
        spellMissed = true;
    }
    if (!ClickObjects(x, y, spellMissed)) ClickSeats(x, y);
    if (spellMissed && HintShown[kSpellMissedStep] == 0 &&
        CKEngine::GetCurrentSubScene() == SubSceneIdNone)
        ShowTutorialStep(kSpellMissedStep);
}

// The object gives up its content first, and the model is told only if there was some. The source
// and the sound follow only when the model agrees, so a refused take leaves handSource_ as it was.
void CSceneGame::Take(int kind, int source, CKSound* sound, int pan) {
    sceneHand_ = ObjectOf(kind)->GetContent();
    if (!sceneHand_.IsEmpty() && LevelModel::ClickObject(kind)) {
        handSource_ = source;
        if (sound != nullptr) {
            sound->Play();
            sound->SetPanning(pan);
        }
    }
}

void CSceneGame::Put(int kind, std::int32_t type, CKSound* sound, int pan, bool& spellMissed) {
    // A refusal by the object ends the matter before the model hears of it, so neither hand
    // changes.
    if (!ObjectOf(kind)->PutContent(sceneHand_)) return;
    spellMissed = false;
    // The sound needs the model's hand to hold the expected type after the click; the hand is
    // copied back whether or not the model agreed.
    if (LevelModel::ClickObject(kind) && LevelModel::Hand.type == type && sound != nullptr) {
        sound->Play();
        sound->SetPanning(pan);
    }
    sceneHand_ = LevelModel::Hand;
}

// Without this, a cancelled throw would still count as delivered: Update reads dragonSent_ at 1
// with the dragon no longer on an errand as an arrival and puts the addition on the object.
// Setting it to 0 makes Update look for a new task instead.
void CSceneGame::DragonCheck(int kind) {
    if (dragonSent_ == 1 && dragon_.IsOnErrand() && dragon_.GetTarget() == kind) {
        dragon_.CancelThrow();
        dragonSent_ = dragon_.IsOnErrand() ? 1 : 0;
    }
}

// True when an object handled the click.
bool CSceneGame::ClickObjects(float x, float y, bool& spellMissed) {
    auto takesPart = [&](int kind) {
        CCObject* o = ObjectOf(kind);
        return o != nullptr && LevelModel::IsPresent(kind) && o->HitTest(x, y);
    };
    if (takesPart(ObjectGlasses)) {
        // Nothing can be put back by a left click; with a full hand the click is swallowed and no
        // later object or seat sees it.
        if (sceneHand_.IsEmpty()) Take(ObjectGlasses, ObjectGlasses, nullptr, 0);
        return true;
    }
    static constexpr int kBottlePans[3] = {-85, -80, -75};
    for (int i = 0; i < 3; ++i) {
        const int kind = ObjectWaterBottle + i;
        if (!takesPart(kind)) continue;
        if (sceneHand_.IsEmpty())
            Take(kind, kind, &takeGlassSound_, kBottlePans[i]);
        else
            Put(kind, DishDrink, &takeGlassSound_, kBottlePans[i], spellMissed);
        DragonCheck(kind);
        return true;
    }
    for (int kind = ObjectRingForm; kind <= ObjectWaveForm; ++kind) {
        if (takesPart(kind)) return OvenClick(kind);
    }
    static constexpr int kPlatePans[3] = {75, 80, 85};
    for (int i = 0; i < 3; ++i) {
        const int kind = ObjectRingStock + i;
        if (!takesPart(kind)) continue;
        if (sceneHand_.IsEmpty())
            Take(kind, kind, &takeCakeSound_, kPlatePans[i]);
        else
            StockPlateClick(kind);
        return true;
    }
    static constexpr int kMachinePans[3] = {-5, 0, 5};
    for (int i = 0; i < 3; ++i) {
        const int kind = ObjectChocolateMachine + i;
        if (!takesPart(kind)) continue;
        if (sceneHand_.IsEmpty())
            Take(kind, kind, &takeCakeSound_, kMachinePans[i]);
        else
            Put(kind, DishCake, &takeCakeSound_, kMachinePans[i], spellMissed);
        DragonCheck(kind);
        return true;
    }
    for (int kind = ObjectCherry; kind <= ObjectParasol; ++kind) {
        if (takesPart(kind) && ShelfClick(kind, x, y)) return true;
    }
    for (int kind = ObjectLightingSpell; kind <= ObjectSparklingSpell; ++kind) {
        if (takesPart(kind) && SpellClick(kind, x, y)) return true;
    }
    // Near the dragon an empty-handed click is used up as well, so it does not reach a plate
    // behind.
    if (takesPart(ObjectDragon) && dragon_.IsNear(x, y)) {
        if (!sceneHand_.IsEmpty()) FeedDragon();
        return true;
    }
    static constexpr int kAssemblyPans[2] = {-40, 40};
    for (int kind = ObjectLeftPlate; kind <= ObjectRightPlate; ++kind) {
        if (!takesPart(kind)) continue;
        CCObject* plate = ObjectOf(kind);
        if (!sceneHand_.IsEmpty()) {
            // The model decides what the hand holds afterwards, an exchange included.
            plate->PutContent(sceneHand_);
            // Cleared whatever the plate answered, unlike in Put, where the object has to accept
            // the spell.
            spellMissed = false;
            LevelModel::ClickObject(kind);
            sceneHand_ = LevelModel::Hand;
        } else {
            sceneHand_ = plate->GetContent();
            if (LevelModel::ClickObject(kind)) {
                CKSound* sound = sceneHand_.IsCake()    ? &takeCakeSound_
                                 : sceneHand_.IsDrink() ? &takeGlassSound_
                                                        : nullptr;
                if (sound != nullptr) {
                    sound->Play();
                    // The kind itself is the index, which works because the left plate is kind 0
                    // and the right one kind 1.
                    sound->SetPanning(kAssemblyPans[kind]);
                }
            }
        }
        // Runs after both taking and putting, so a dish received in exchange also gets this plate
        // as its home for the right button.
        if (sceneHand_.IsCake() || sceneHand_.IsDrink()) handSource_ = kind;
        DragonCheck(kind);
        return true;
    }
    return false;
}

bool CSceneGame::OvenClick(int kind) {
    CCObject* oven = ObjectOf(kind);
    const std::int32_t form = kind - ObjectRingForm;
    static constexpr int kPans[3] = {75, 80, 85};
    const int pan = kPans[form];
    if (oven->IsBusy() && sceneHand_.IsEmpty()) {
        sceneHand_ = oven->GetContent();
        // Still baking: nothing came out, so the model must not be told of a take.
        if (sceneHand_.IsEmpty()) return true;
        // Must come before the click, so that the model hands over a cake already marked dead and
        // the two hands agree.
        if (sceneHand_.dead != 0) LevelModel::MarkDead(kind);
        if (LevelModel::ClickObject(kind)) {
            handSource_ = ObjectRingStock + form;
            takeCakeSound_.Play();
            takeCakeSound_.SetPanning(pan);
        }
        return true;
    }
    // Reached with something in the hand, or with an empty hand at an oven that is not busy. The
    // content is only peeked at, because the choice below must be made before the oven changes.
    const Dish inOven = oven->PeekContent();
    const bool stacks = inOven.IsCake() && inOven.form == form && CanStack(sceneHand_, form);
    // A baking oven shows no cake yet, but the model holds it from the start and would
    // stack on it: it is not told, so both hands keep the cake.
    const bool baking = oven->IsBusy() && !inOven.IsCake();
    if (!(baking && CanStack(sceneHand_, form))) LevelModel::ClickObject(kind);
    if (stacks) {
        // The returned cake is dropped on purpose; the call just empties the oven, and the cake
        // lives on as the second tier in the hand.
        oven->GetContent();
        MakeTwoTiers(sceneHand_);
        takeCakeSound_.Play();
        takeCakeSound_.SetPanning(pan);
        return true;
    }
    oven->PutContent(sceneHand_);
    return true;
}

void CSceneGame::StockPlateClick(int kind) {
    CCObject* plate = ObjectOf(kind);
    const std::int32_t form = kind - ObjectRingStock;
    static constexpr int kPans[3] = {75, 80, 85};
    const Dish stocked = plate->PeekContent();
    if (stocked.IsCake() && stocked.form == form && sceneHand_.IsCake() &&
        sceneHand_.form == form) {
        // A cake that already has two tiers can neither be stacked again nor stocked, so nothing
        // is told to the model.
        if (sceneHand_.Layers() != 1) return;
        if (CanStack(sceneHand_, form)) {
            LevelModel::ClickObject(kind);
            plate->GetContent();
            MakeTwoTiers(sceneHand_);
            takeCakeSound_.Play();
            takeCakeSound_.SetPanning(kPans[form]);
            return;
        }
    }
    // A glazed cake clicked on a plate of another form, or on an empty one, stops here with both
    // hands unchanged.
    if (!IsPlainCake(sceneHand_)) return;
    // Each plate takes only its own form; the model is told the plate that took it, and
    // only when one did, so that a burnt cake or one with additions stays in both hands.
    for (int k = ObjectRingStock; k <= ObjectWaveStock; ++k) {
        if (!LevelModel::IsPresent(k) || !ObjectOf(k)->PutContent(sceneHand_)) continue;
        LevelModel::ClickObject(k);
        sceneHand_ = LevelModel::Hand;
        if (HintShown[kStockedStep] == 0 && CKEngine::GetCurrentSubScene() == SubSceneIdNone)
            ShowTutorialStep(kStockedStep);
        return;
    }
}

bool CSceneGame::ShelfClick(int kind, float x, float y) {
    const std::int32_t a = kind - ObjectCherry;
    if (sceneHand_.IsCake() && sceneHand_.dead != 0) return false;
    // Where dragon and shelf overlap, an item that cannot use this addition is meant for the
    // dragon, so the click is passed on rather than answered with a tip.
    if (dragon_.IsNear(x, y) && !sceneHand_.IsEmpty() && CannotTake(sceneHand_, a)) return false;
    const Dish picked = additions_.GetContentAt(x, y);
    // A hit on the object is not enough; the point must yield exactly this one addition, otherwise
    // the next shelf kind is tried.
    if (picked.type != DishAddition || picked.Additions() != 1 || picked.additions[0] != a)
        return false;
    if (sceneHand_.IsEmpty()) {
        sceneHand_ = picked;
        if (LevelModel::ClickObject(kind)) {
            handSource_ = kind;
            additions_.Sound(AdditionSoundTakeAddition).Play();
        }
        return true;
    }
    const bool fits =
        (sceneHand_.IsCake() && IsCakeAddition(a)) || (sceneHand_.IsDrink() && IsDrinkAddition(a));
    // Away from the dragon a wrong pairing still counts as handled, so the tip appears and the
    // click does not go on to a seat.
    if (!fits) {
        tip_.ShowTip(x, y, 18, {19, 20, 21});
        return true;
    }
    if (sceneHand_.Additions() >= kMaxAdditions) {
        tip_.ShowTip(x, y, 56, {41, 42, 43, 52});
        return true;
    }
    const bool cake = sceneHand_.IsCake();
    // The model has the last word on a fitting addition; if it refuses, the hand keeps its dish
    // unchanged.
    if (LevelModel::ClickObject(kind)) {
        AdditionSound sound = AdditionSoundAdditionToCake;
        if (a == AdditionSeasame) sound = AdditionSoundSeasameToCake;
        if (!cake) {
            sound = a == AdditionLemon     ? AdditionSoundLemonToGlass
                    : a == AdditionParasol ? AdditionSoundParasolToGlass
                                           : AdditionSoundCherryToGlass;
        }
        additions_.Sound(sound).Play();
        sceneHand_ = LevelModel::Hand;
    } else {
        tip_.ShowTip(x, y, -1, {41, 42, 43});
    }
    return true;
}

bool CSceneGame::SpellClick(int kind, float x, float y) {
    // Counted from the aroma lamp, not from the first spell kind; the spell found under the point
    // must carry the same number.
    const std::int32_t rune = kind - ObjectAromaLamp;
    const Dish picked = spellList_.GetContentAt(x, y);
    if (picked.type != DishSpell || picked.spell != rune) return false;
    if (!sceneHand_.IsEmpty()) {
        // The effect plays for any held item, but only a cake or drink is offered to the model.
        cursor_.StartSpellEffect(rune);
        if ((sceneHand_.IsCake() || sceneHand_.IsDrink()) && LevelModel::ClickObject(kind))
            sceneHand_ = LevelModel::Hand;
        return true;
    }
    sceneHand_ = picked;
    if (LevelModel::ClickObject(kind)) handSource_ = kind;
    return true;
}

void CSceneGame::FeedDragon() {
    LevelModel::ClickObject(ObjectDragon);
    // The whole hand is given up whatever it holds, but the tutorial step is shown only for a
    // cake.
    const bool cake = sceneHand_.IsCake();
    dragon_.PutContent(sceneHand_);
    if (HintShown[kFedStep] == 0 && CKEngine::GetCurrentSubScene() == SubSceneIdNone && cake)
        ShowTutorialStep(kFedStep);
    sceneHand_ = Dish{};
}

void CSceneGame::ClickSeats(float x, float y) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        // There is no stop at the first hit, so every figure under the mouse gets the click. The
        // test takes no point; x and y serve to place the tips.
        if (seats_[seat] != nullptr && seats_[seat]->HitTestMouse()) ClickSeat(seat, x, y);
    }
}

void CSceneGame::ClickSeat(int seat, float x, float y) {
    CCClient* figure = seats_[seat];
    // A reference into the model, so after Serve the served flags read further down are already
    // the new ones.
    const SeatOrder& order = LevelModel::Seats[seat];
    const std::int32_t state = figure->GetState();
    // Payment comes before everything else: the held item is not offered and the order is not
    // redrawn.
    if (state == StatePayWait || (state == StateDisappearGood && !figure->IsTrayShown())) {
        figure->CollectMoney();
        return;
    }
    if (sceneHand_.IsEmpty() && (order.state == SeatArriving || order.state == SeatWaiting) &&
        figure->IsTrayShown()) {
        // The middle seat has its own bands. At y = 270 it gives the middle tip, 59, while the
        // other seats still give the upper one, 17; a click exactly on the lower bound counts as
        // middle.
        const float upper = seat == 1 ? 260 : 280;
        const float lower = seat == 1 ? 458 : 470;
        if (y < upper)
            tip_.ShowTip(x, y, 17, {62});
        else if (y <= lower)
            tip_.ShowTip(x, y, 59, {61});
        else
            tip_.ShowTip(x, y, 58, {60});
    } else {
        const Dish held = sceneHand_;
        if (LevelModel::Serve(seat)) {
            if (held.IsCake()) putCakeSound_.Play();
            if (held.IsDrink()) glassSound_.Play();
            const bool both = !order.cake.IsEmpty() && !order.drink.IsEmpty();
            // Marks a half-served order: with cake and drink ordered and only the cake delivered,
            // OnGotFood runs. A completed order goes to OnServed at the end instead.
            if (both && (order.cakeServed == 0 || order.drinkServed == 0)) figure->OnGotFood();
            if (LevelModel::Hand.IsEmpty()) sceneHand_ = Dish{};
        } else if (order.state != SeatEmpty && order.state != SeatLeaving) {
            const bool female = figure->IsFemale();
            const std::int32_t w = female ? 45 : 44;
            static constexpr std::int32_t kAdditionOrder[6] = {AdditionCherry,     AdditionLemon,
                                                               AdditionSeasame,    AdditionNut,
                                                               AdditionStrawberry, AdditionParasol};
            auto itemHint = [&](const Dish& ordered, std::uint8_t served, std::int32_t matchId,
                                std::int32_t typeId, std::int32_t servedMale,
                                std::int32_t noneMale) {
                if (!ordered.IsEmpty() && served == 0) {
                    // Searches first for one missing addition, then for one too many. Nut is at
                    // index 3, so a cake lacking only the nut gives tip 4 and one with only a nut
                    // extra gives tip 10. A dish wrong in more ways gets no tip.
                    for (int i = 0; i < 6; ++i) {
                        if (held.LacksOnlyAddition(ordered, kAdditionOrder[i])) {
                            tip_.ShowTip(x, y, 1 + i, {w, typeId + (female ? 1 : 0)});
                            return;
                        }
                    }
                    for (int i = 0; i < 6; ++i) {
                        if (ordered.LacksOnlyAddition(held, kAdditionOrder[i])) {
                            tip_.ShowTip(x, y, 7 + i, {w, typeId + (female ? 1 : 0)});
                            return;
                        }
                    }
                    if (held.Matches(ordered)) tip_.ShowTip(x, y, matchId, {w, female ? 27 : 26});
                    return;
                }
                // The item was not wanted or has been delivered already. For a cake and a female
                // customer that is 48 + 1 = 49 when none was ordered and 63 + 1 = 64 when it was
                // served.
                const std::int32_t first = (ordered.IsEmpty() ? noneMale : servedMale) + female;
                tip_.ShowTip(x, y, first, {w, female ? 27 : 26});
            };
            if (held.IsCake()) {
                itemHint(order.cake, order.cakeServed, 13, 24, 63, 48);
            } else if (held.IsDrink()) {
                itemHint(order.drink, order.drinkServed, 14, 22, 65, 50);
            } else if (held.type == DishAddition) {
                tip_.ShowTip(x, y, female ? 27 : 26, {28, 20});
            } else if (held.type == DishSpell && held.spell >= 1 && held.spell <= 3) {
                // Tips come in male and female pairs per spell: spell 2 for a female customer
                // gives 29 + 2 + 1 = 32, with 35 + 2 + 1 = 38 among the candidates.
                const std::int32_t first = 29 + 2 * (held.spell - 1) + (female ? 1 : 0);
                tip_.ShowTip(x, y, first, {w, 35 + 2 * (held.spell - 1) + (female ? 1 : 0)});
            }
        }
    }
    // Runs after refusals too. An ordered item is in one place at a time: in the order until it is
    // served, on the tray afterwards.
    figure->ShowOrder(order.cakeServed ? Dish{} : order.cake,
                      order.drinkServed ? Dish{} : order.drink, true);
    figure->ShowTray(order.cakeServed ? order.cake : Dish{},
                     order.drinkServed ? order.drink : Dish{}, true);
    if (order.IsComplete()) figure->OnServed();
}

void CSceneGame::UpdateCursor() {
    cursorUpdated_ = 1;
    if (sceneHand_.type == DishSpell) {
        cursor_.SetHandMode(HandSpell);
        return;
    }
    if (!sceneHand_.IsEmpty()) {
        cursor_.SetHandMode(HandCarry);
        cursor_.PutContent(sceneHand_);
        return;
    }
    const float x = MouseX, y = MouseY;
    auto over = [&](int kind) {
        return LevelModel::IsPresent(kind) && ObjectOf(kind)->HitTest(x, y);
    };
    // Stays -1 until an object claims the mouse, and every later search stops once it is set. The
    // order follows ClickObjects, so the cursor promises what a click would do.
    std::int32_t mode = -1;
    if (over(ObjectGlasses)) mode = glasses_.IsBusy() ? HandStill : HandTake;
    for (int k = ObjectWaterBottle; mode < 0 && k <= ObjectChampagneBottle; ++k) {
        if (over(k))
            mode = ObjectOf(k)->PeekContent().IsDrink() && !ObjectOf(k)->IsBusy() ? HandTake
                                                                                  : HandStill;
    }
    for (int k = ObjectRingForm; mode < 0 && k <= ObjectWaveForm; ++k) {
        if (!over(k)) continue;
        CCObject* oven = ObjectOf(k);
        // A finished cake can be taken, a busy oven without one has to be waited for, and an idle
        // oven can be started.
        mode = oven->PeekContent().IsCake() ? HandTake : oven->IsBusy() ? HandStill : HandPush;
    }
    for (int k = ObjectRingStock; mode < 0 && k <= ObjectWaveStock; ++k) {
        if (over(k)) mode = ObjectOf(k)->PeekContent().IsCake() ? HandTake : HandStill;
    }
    for (int k = ObjectChocolateMachine; mode < 0 && k <= ObjectMilkMachine; ++k) {
        if (over(k))
            mode = ObjectOf(k)->PeekContent().IsCake() && !ObjectOf(k)->IsBusy() ? HandTake
                                                                                 : HandStill;
    }
    if (mode < 0) {
        static constexpr int kShelfOrder[6] = {ObjectCherry, ObjectLemon,   ObjectStrawberry,
                                               ObjectNut,    ObjectSeasame, ObjectParasol};
        for (int k : kShelfOrder) {
            if (!over(k)) continue;
            const Dish at = additions_.GetContentAt(x, y);
            if (at.type == DishAddition && at.additions[0] == k - ObjectCherry) {
                mode = HandTake;
                break;
            }
        }
    }
    // Spells, the dragon and the assembly plates are not searched and end here. The bottom strip
    // of 64 pixels gives the push hand: with a height of 768, y above 704.
    if (mode < 0) mode = MouseY > static_cast<float>(ScreenHeight) - 64 ? HandPush : HandStill;
    cursor_.SetHandMode(mode);
}
