/*
 * Judges a tutorial tip that has just opened by comparing the overlay with the live kitchen, and
 * reports the first mismatch as text, an empty string meaning that none was found. TipFault goes
 * from the cheapest question to the finest: is this the step on show, does its moment hold, are
 * the objects it names in the kitchen, and then, through LookFault, what is dimmed and where the
 * arrows point. The expectations sit in several switches keyed by the same step number, so a
 * changed step usually has to be followed through more than one of them. Nothing is cached: the
 * game scene, LevelModel, HintShown and UpgradeLevels are read anew at each call.
 */
#include "tests/game/campaign/TipTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/base/Screen.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCOAdditions.h"
#include "game/actors/customers/CCClient.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/play/CSceneGame.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"

namespace {

constexpr float kPi = 3.14159265f;
// How far beside its target an arrow's head may stop, and how far ahead of its head an
// arrow that points from a distance may find it.
constexpr float kReach = 6;
constexpr float kSight = 100;

// snprintf cuts the text at 159 characters, so a long name loses its tail instead of running past
// the buffer.
std::string Describe(const Area& a) {
    char text[160];
    std::snprintf(text, sizeof text, "%s (%.0f, %.0f, %.0f x %.0f)", a.name.c_str(), a.x, a.y, a.w,
                  a.h);
    return text;
}

Area AreaOf(const std::string& name, CKComponent& c) {
    return {name, c.GetX(), c.GetY(), c.GetWidth(), c.GetHeight()};
}

// Where a customer stands to be served: the seat's part of the counter, two seats for the
// twins.
Area SeatArea(int seat) {
    // Outside wide mode the whole row of seats moves 128 pixels left: seat 2 starts at 380 + 336 =
    // 716 in wide mode and at 588 otherwise.
    const float narrow = WideMode ? 0.0f : 128.0f;
    // Twins double the width to the right only, so twins recorded at seat 0 in wide mode cover x
    // 380 to 716, which is where seat 2 begins.
    const bool twins = LevelModel::Seats[static_cast<std::size_t>(seat)].customer == CustomerTwins;
    return {"seat " + std::to_string(seat), 380 + 168.0f * static_cast<float>(seat) - narrow, 165,
            twins ? 336.0f : 168.0f, 345};
}

// A seat without a figure counts as not ready, so callers need no null check of their own.
bool ReadyAt(CSceneGame& game, int seat) {
    CCClient* figure = game.SeatFigure(seat);
    return figure != nullptr && figure->IsReady();
}

// Unlike ReadyAt, this also counts a figure that is not ready yet.
bool AnyFigure(CSceneGame& game) {
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (game.SeatFigure(seat) != nullptr) return true;
    return false;
}

// The object is used without a null check, so the kind must be one the scene has an object for.
Dish Content(CSceneGame& game, int kind) {
    return game.ObjectOf(kind)->PeekContent();
}

// The layer count is tested before layers[0] is read, and a cake of two unglazed layers is not
// plain.
bool PlainCake(const Dish& d) {
    return d.IsCake() && d.Layers() == 1 && d.layers[0] == GlazeEmpty;
}

bool EmptyGlass(const Dish& d) {
    return d.IsDrink() && d.liquid == LiquidEmpty;
}

// Asks whether the dish in hand can still become the cake or the drink of a customer in the room.
// With no figure at all the loop finds nothing and the answer is true, which is why steps 20 and
// 31 ask for AnyFigure as well.
bool FitsNoSeatedOrder(CSceneGame& game) {
    const Dish hand = game.GetSceneHand();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        // Goes by the figure and not by readiness, so the order of a customer who is not ready yet
        // still counts as one the dish may fit.
        if (game.SeatFigure(seat) == nullptr) continue;
        const SeatOrder& o = LevelModel::Seats[static_cast<std::size_t>(seat)];
        if (LevelModel::CanBecome(hand, o.cake) || LevelModel::CanBecome(hand, o.drink))
            return false;
    }
    return true;
}

// The orders of seats with a customer and a ready figure.
std::vector<SeatOrder> ReadyOrders(CSceneGame& game) {
    std::vector<SeatOrder> orders;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const SeatOrder& o = LevelModel::Seats[static_cast<std::size_t>(seat)];
        // Both sides must agree: the model has a customer on the seat and the scene has a ready
        // figure there. The orders are copied, so the result does not follow later changes to the
        // seats.
        if (o.customer != CustomerNone && ReadyAt(game, seat)) orders.push_back(o);
    }
    return orders;
}

// The cherry has to be the first addition; an order with the cherry in second place fails here.
// The count is tested first so that additions[0] is read only when there is one.
bool CherryFirst(const Dish& d) {
    return d.type != DishNone && d.Additions() >= 1 && d.additions[0] == AdditionCherry;
}

// Reads the upgrade level of the kind, whereas TipFault and step 25 read the level in
// LevelModel::ObjectSlots.
bool Owned(int kind) {
    return UpgradeLevels[static_cast<std::size_t>(kind)] != 0;
}

// One of the owned holders first .. first + 2 holds a dish that passes the test.
template <typename Test>
bool HolderHolds(CSceneGame& game, int first, Test test) {
    // Relies on the three holders having consecutive kind numbers; the callers pass the first
    // machine or the first bottle. Ownership is tested before the content, so a holder that is not
    // owned is not opened.
    for (int k = first; k < first + 3; ++k)
        if (Owned(k) && test(Content(game, k))) return true;
    return false;
}

// The moment the step's trigger names, as the kitchen shows it; empty when it holds.
std::string MomentFault(CSceneGame& game, int step) {
    const Dish hand = game.GetSceneHand();
    const auto& shown = HintShown;
    const std::int32_t level = LevelModel::CurrentLevel;
    // Shared by steps 12 to 15, which all need level 1 and a ready customer at the middle seat,
    // number 1.
    const bool gate = ReadyAt(game, 1) && level == 1;
    // An empty string is the sign that the moment holds, so each message passed here must have
    // some text.
    auto need = [](bool holds, const char* what) { return holds ? std::string() : what; };
    switch (step) {
        case 0:
            return {};
        case 1:
            return need(shown[0] != 0, "the welcome was not read");
        case 2:
            return need(ReadyAt(game, 1), "nobody waits at the middle seat");
        case 3:
            return need(shown[2] != 0, "the first customer's tip was not read");
        case 4:
            return need(Content(game, ObjectRingForm).IsCake(), "the ring form holds no cake");
        case 5:
            return need(hand.IsCake() && hand.form == FormRing, "the hand holds no ring cake");
        case 6:
            // The cake's form and an idle machine are both required: a ring cake in a machine that
            // is still busy does not open this step.
            return need(Content(game, ObjectChocolateMachine).IsCake() &&
                            Content(game, ObjectChocolateMachine).form == FormRing &&
                            !game.ObjectOf(ObjectChocolateMachine)->IsBusy(),
                        "the chocolate machine holds no finished ring cake");
        case 7:
            return need(LevelModel::LevelMoney != 0, "no money earned yet");
        case 8:
            // Asks for no figure at all, which is stricter than "not ready": a customer who is not
            // ready yet already takes the seat.
            return need(game.SeatFigure(1) == nullptr, "the middle seat is taken");
        case 9:
            // Exactly the second customer, while step 10 accepts the third or any later one.
            return need(ReadyAt(game, 1) && LevelModel::CustomersSpawned == 2,
                        "not the second customer at the middle seat");
        case 10:
            return need(ReadyAt(game, 1) && LevelModel::CustomersSpawned >= 3,
                        "not a third customer at the middle seat");
        case 11:
            return need(ReadyAt(game, 0) || ReadyAt(game, 2), "nobody waits at a side seat");
        case 12:
            return need(gate, "not level 1 with a customer at the middle seat");
        case 13:
            // Steps 13, 14 and 15 each ask that the step before was shown, so the lesson in level
            // 1 can only be met in the order 12, 13, 14, 15.
            return need(gate && shown[12] != 0, "not after step 12 in level 1");
        case 14:
            return need(gate && EmptyGlass(hand) && shown[13] != 0,
                        "no empty glass in hand in level 1");
        case 15:
            return need(gate && hand.IsEmpty() && Content(game, ObjectWaterBottle).IsDrink() &&
                            Content(game, ObjectWaterBottle).liquid == LiquidWater &&
                            !game.ObjectOf(ObjectWaterBottle)->IsBusy() &&
                            Owned(ObjectWaterBottle) && shown[14] != 0,
                        "no glass of water waiting under the bottle in level 1");
        case 16:
            return need(level == 2, "not level 2");
        case 17:
            return need(level == 2 && shown[16] != 0 && !hand.IsEmpty(),
                        "not level 2 with something in hand");
        case 18:
            // Takes the progress value from the panel and not LevelModel::LevelMoney, so the step
            // is judged by what the panel holds at this moment.
            return need(game.Panel().GetValue(GamePanelProgress) >= LevelModel::StarGoal,
                        "the money bar is short of the first goal");
        case 19:
            return need(game.Panel().GetValue(GamePanelProgress) >= LevelModel::CupGoal,
                        "the money bar is short of the second goal");
        case 20:
            // A plain cake and an empty glass are ruled out even when they fit no order, and so is
            // a spell. AnyFigure is needed because FitsNoSeatedOrder is also true in an empty
            // room.
            return need(hand.type != DishSpell && AnyFigure(game) && !PlainCake(hand) &&
                            !EmptyGlass(hand) && FitsNoSeatedOrder(game),
                        "the hand holds something a customer may still want");
        case 21:
            // Also shown by the click that feeds the dragon a cake, before it starts eating.
            return need(hand.IsEmpty(), "the hand still holds what the dragon was to eat");
        case 22: {
            bool cherry = false;
            for (const SeatOrder& o : ReadyOrders(game))
                cherry = cherry || CherryFirst(o.cake) || CherryFirst(o.drink);
            return need(cherry, "no order begins with a cherry");
        }
        case 23:
            // Runs the test of step 22 again so that the two cannot drift apart; that case does
            // not call back, so the recursion is one level deep.
            return need(shown[22] != 0 && MomentFault(game, 22).empty(),
                        "not after step 22 with a cherry order");
        case 24: {
            bool holds = false;
            for (const SeatOrder& o : ReadyOrders(game)) {
                // The dish in the holder is compared with the very order that begins with a
                // cherry: a cake short of its cherry for some other order does not count. Cakes
                // are sought in the three machines from the chocolate machine on, drinks in the
                // three bottles from the water bottle on.
                if (o.cake.IsCake() && CherryFirst(o.cake) &&
                    HolderHolds(game, ObjectChocolateMachine,
                                [&](const Dish& d) { return d.LacksOnlyCherry(o.cake); }))
                    holds = true;
                if (o.drink.IsDrink() && CherryFirst(o.drink) &&
                    HolderHolds(game, ObjectWaterBottle,
                                [&](const Dish& d) { return d.LacksOnlyCherry(o.drink); }))
                    holds = true;
            }
            return need(hand.IsEmpty() && shown[23] != 0 && holds,
                        "no machine or bottle holds an order short of its cherry");
        }
        case 25: {
            if (!PlainCake(hand)) return "the hand holds no plain cake";
            // A plain cake that no seated order can use passes at once, whatever the machines are
            // doing.
            if (FitsNoSeatedOrder(game)) return {};
            // Otherwise every glazing machine in the kitchen must be taken, by a dish or by its
            // own work. With a cake in the chocolate machine and level 0 for the other two slots
            // the step passes; one idle, empty machine of level 1 makes it fail. The loop needs
            // the machine kinds to be consecutive.
            for (int k = ObjectChocolateMachine; k <= ObjectMilkMachine; ++k) {
                if (LevelModel::ObjectSlots[static_cast<std::size_t>(k)].level != 0 &&
                    Content(game, k).IsEmpty() && !game.ObjectOf(k)->IsBusy())
                    return "a glazing machine is free for the cake";
            }
            return {};
        }
        case 26: {
            bool lighting = false;
            for (const SeatOrder& o : ReadyOrders(game))
                lighting = lighting || (o.cake.type != DishNone && o.cake.spell == SpellLighting) ||
                           (o.drink.type != DishNone && o.drink.spell == SpellLighting);
            return need(lighting, "no order asks for the lighting spell");
        }
        case 27: {
            bool holds = false;
            for (const SeatOrder& o : ReadyOrders(game)) {
                // Built like step 24, but with Matches in place of LacksOnlyCherry, and the spell
                // must be asked for by the same dish of the same order that the holder's content
                // is compared with.
                if (o.cake.IsCake() && o.cake.spell == SpellLighting &&
                    HolderHolds(game, ObjectChocolateMachine,
                                [&](const Dish& d) { return d.Matches(o.cake); }))
                    holds = true;
                if (o.drink.IsDrink() && o.drink.spell == SpellLighting &&
                    HolderHolds(game, ObjectWaterBottle,
                                [&](const Dish& d) { return d.Matches(o.drink); }))
                    holds = true;
            }
            return need(hand.IsEmpty() && shown[26] != 0 && holds,
                        "no machine or bottle holds an order but for its spell");
        }
        case 28:
            return need(LevelModel::TimeLeft <= 0, "the level's time is not up");
        case 29:
            return need(hand.IsCake() && hand.dead != 0, "the hand holds no burnt cake");
        case 30:
            for (int seat = 0; seat < kSeatCount; ++seat) {
                const SeatOrder& o = LevelModel::Seats[static_cast<std::size_t>(seat)];
                // Only a cake of exactly two layers that has not been served yet counts, so a
                // customer who already has the cake and waits for the drink does not keep this
                // moment open.
                if (o.customer != CustomerNone && ReadyAt(game, seat) && o.cake.IsCake() &&
                    o.cake.Layers() == 2 && o.cakeServed == 0)
                    return {};
            }
            return "nobody waits for a two-layer cake";
        case 31:
            // One owned plate is enough. The hand needs a filled glass or a cake that is more than
            // plain, and no customer in the room may have a use for it.
            return need((Owned(ObjectLeftPlate) || Owned(ObjectRightPlate)) && AnyFigure(game) &&
                            ((hand.IsDrink() && hand.liquid != LiquidEmpty) ||
                             (hand.IsCake() && !PlainCake(hand))) &&
                            FitsNoSeatedOrder(game),
                        "the hand holds nothing to put aside on a plate");
        case 32:  // shown by the click that stocks a plain cake on its plate
        case 33:  // shown by a spell cast on nothing
            return {};
        default:
            // A step number without a case is a fault in itself, so a new step fails TipFault
            // until its moment is written here.
            return "no such step";
    }
}

// The kitchen objects a step speaks of: each must be in the level's kitchen.
std::vector<int> NamedObjects(int step) {
    // Serves two checks: TipFault requires a slot level above 0 for each kind listed, and the
    // default case of LightsOf expects the same kinds to be lit. Adding a kind here therefore
    // changes both.
    switch (step) {
        case 3:
        case 4:
            return {ObjectRingForm};
        case 5:
        case 6:
            return {ObjectChocolateMachine};
        case 9:
            return {ObjectStarForm};
        case 10:
            return {ObjectWaveForm};
        case 13:
            return {ObjectGlasses};
        case 14:
        case 15:
            return {ObjectWaterBottle};
        case 20:
        case 21:
        case 29:
            return {ObjectDragon};
        case 24:
            return {ObjectCherry};
        case 25:
            // TipFault wants each kind listed, so step 25 needs all three forms and all three
            // stock plates in the kitchen, not just one pair.
            return {ObjectRingForm,  ObjectStarForm,  ObjectWaveForm,
                    ObjectRingStock, ObjectStarStock, ObjectWaveStock};
        case 27:
            return {ObjectLightingSpell};
        case 32:
            return {ObjectRingStock, ObjectStarStock, ObjectWaveStock};
        default:
            return {};
    }
}

// What each arrow of the step points at, by arrow; none when the step shows no arrow.
std::vector<std::optional<Area>> ArrowTargets(CSceneGame& game, int step) {
    // Takes the object's place and size at the time of the call, so the target follows the layout
    // in use.
    auto object = [&](int kind, const char* name) { return AreaOf(name, *game.ObjectOf(kind)); };
    const Area counter = AreaOf("the counter", game.WorkplacePicture());
    const Area panel = AreaOf("the bottom panel", game.Panel());
    switch (step) {
        case 1:
            return {counter, counter, counter};
        case 2:
        case 12:
            return {SeatArea(1), SeatArea(1)};
        case 3:
        case 4:
            return {object(ObjectRingForm, "the ring form")};
        case 5:
            return {object(ObjectChocolateMachine, "the chocolate machine")};
        case 6:
            return {object(ObjectChocolateMachine, "the chocolate machine"), SeatArea(1)};
        case 7:
            return {SeatArea(1)};
        case 8:
        case 18:
        case 19:
        case 28:
            return {panel};
        case 9:
            return {object(ObjectStarForm, "the star form")};
        case 10:
            return {object(ObjectWaveForm, "the wave form")};
        case 11:
            // The position in the list is the arrow's number: arrow 0 belongs to the middle seat,
            // arrow 1 to seat 0 and arrow 2 to seat 2. Sorting the list by seat would break the
            // check.
            return {SeatArea(1), SeatArea(0), SeatArea(2)};
        case 13:
            return {object(ObjectGlasses, "the glasses")};
        case 14:
            return {object(ObjectWaterBottle, "the water bottle")};
        case 15:
            return {object(ObjectWaterBottle, "the water bottle"), SeatArea(1)};
        case 22:
        case 23:
        case 26: {
            // Both arrows stand at the last seat that fits. If seats 0 and 2 fit, both must point
            // at seat 2; if none fits, no arrow may show.
            const std::vector<int> seats = SeatsForArrows(game, step);
            if (seats.empty()) return {};
            return {SeatArea(seats.back()), SeatArea(seats.back())};
        }
        case 31: {
            // The list keeps two places even when one plate is missing, so the right plate always
            // belongs to arrow 1. With only the right plate owned, arrow 0 has no target and must
            // be hidden.
            std::vector<std::optional<Area>> targets{std::nullopt, std::nullopt};
            if (Owned(ObjectLeftPlate)) targets[0] = object(ObjectLeftPlate, "the left plate");
            if (Owned(ObjectRightPlate)) targets[1] = object(ObjectRightPlate, "the right plate");
            return targets;
        }
        case 32:
            return {object(ObjectRingStock, "the ring stock plate"),
                    object(ObjectStarStock, "the star stock plate"),
                    object(ObjectWaveStock, "the wave stock plate")};
        default:
            // An empty list is still a demand: ArrowsFault then reports any arrow that is visible.
            return {};
    }
}

bool IsDimTint(KColor c) {
    return c.red == DimTint.red && c.green == DimTint.green && c.blue == DimTint.blue;
}

// Some picture in the component's tree carries the dim tint.
bool Dimmed(CKComponent* c) {
    // One tinted picture anywhere in the tree is enough, so a partly dimmed object counts as
    // dimmed. A null component fails both casts and counts as not dimmed.
    if (auto* image = dynamic_cast<CKCImage*>(c); image != nullptr && IsDimTint(image->GetColor()))
        return true;
    if (auto* frame = dynamic_cast<CKCFrame*>(c)) {
        const ComponentList& children = frame->GetChildren();
        for (std::size_t i = 0; i < children.Size(); ++i)
            if (Dimmed(children.At(i))) return true;
    }
    return false;
}

// What a step lights above the dimmed kitchen: the objects, the seats' customers and the
// panel. Steps 23 to 27 light the objects of the orders as well; only their customers are
// looked at here.
struct StepLights {
    // LightsOf fills these fields by position in braces, so their order matters; a list that stops
    // after the panel leaves objectsKnown true.
    bool dims = true;
    std::vector<int> objects;
    std::vector<int> seats;
    bool panel = false;
    bool objectsKnown = true;  // false: the objects of the orders, not looked at
};

StepLights LightsOf(CSceneGame& game, int step) {
    switch (step) {
        case 0:
        case 16:
        case 30:
        case 33:
            // Here nothing may be dimmed at all, which makes the lists of lit things irrelevant.
            return {false, {}, {}, false};
        case 1: {
            // Lights each kitchen object but names no seat and not the panel, so the customers and
            // the panel must still be dimmed.
            StepLights all;
            for (int k = 0; k < kObjectKindCount; ++k)
                all.objects.push_back(k);
            return all;
        }
        case 2:
        case 12:
            return {true, {}, {1}, false};
        case 7:
            return {true, {}, {1}, true};
        case 8:
        case 18:
        case 19:
        case 28:
            return {true, {}, {}, true};
        case 11:
            return {true, {}, {0, 1, 2}, false};
        case 15:
            return {true, {ObjectWaterBottle}, {1}, false};
        // Every fitting seat is lit, although the arrows use only the last of them: with seats 0
        // and 2 fitting, both customers are lit and the arrows stand at seat 2.
        case 22:
            return {true, {}, SeatsForArrows(game, step), false};
        case 23:
        case 26:
            return {true, {}, SeatsForArrows(game, step), false, false};
        case 24:
        case 27:
            return {true, {}, {}, false};
        default:
            return {true, NamedObjects(step), {}, false};
    }
}

// The kitchen objects the dimming covers.
constexpr int kDimmable[] = {
    ObjectWaterBottle, ObjectColaBottle, ObjectChampagneBottle,  ObjectGlasses,
    ObjectRingForm,    ObjectStarForm,   ObjectWaveForm,         ObjectRingStock,
    ObjectStarStock,   ObjectWaveStock,  ObjectChocolateMachine, ObjectJamMachine,
    ObjectMilkMachine, ObjectDragon};

std::string LightFault(CSceneGame& game, int step) {
    const StepLights lights = LightsOf(game, step);
    auto lit = [&](int kind) {
        return std::find(lights.objects.begin(), lights.objects.end(), kind) !=
               lights.objects.end();
    };
    if (step == 24 || step == 27) return {};  // the holders of the orders: not looked at
    for (int kind : kDimmable) {
        // When the objects are not known, this loop and the next one are passed over, but the
        // customers and the panel are still compared.
        if (!lights.objectsKnown) break;
        const bool dimmed = Dimmed(game.ObjectOf(kind));
        // Works in both directions. In step 3 the ring form must be clear and every other kind of
        // the list dimmed; in step 0 a single dimmed object is a fault.
        const bool want = lights.dims && !lit(kind);
        if (dimmed != want)
            return "object " + std::to_string(kind) + (dimmed ? " is dimmed" : " is not dimmed");
    }
    // The additions are looked up by item and not through ObjectOf, so they get a loop of their
    // own. Adding the item number to ObjectCherry relies on their object kinds following the
    // cherry in the same order as the items.
    for (int item = 0; item < kAdditionKindCount && lights.objectsKnown; ++item) {
        const bool dimmed = IsDimTint(game.Additions().ItemImage(item).GetColor());
        const bool want = lights.dims && !lit(ObjectCherry + item);
        if (dimmed != want)
            return "addition " + std::to_string(item) + (dimmed ? " is dimmed" : " is not dimmed");
    }
    for (int seat = 0; seat < kSeatCount; ++seat) {
        CCClient* figure = game.SeatFigure(seat);
        // An empty seat has nothing to dim, so it cannot be at fault.
        if (figure == nullptr) continue;
        const bool want = lights.dims && std::find(lights.seats.begin(), lights.seats.end(),
                                                   seat) == lights.seats.end();
        if (Dimmed(figure) != want)
            return "the customer at seat " + std::to_string(seat) +
                   (want ? " is not dimmed" : " is dimmed");
    }
    if (Dimmed(&game.Panel()) != (lights.dims && !lights.panel))
        return Dimmed(&game.Panel()) ? "the panel is dimmed" : "the panel is not dimmed";
    return {};
}

// Each arrow the tip shows points at the area of its number; an arrow without one is hidden.
std::string ArrowsFault(CSubSceneTutorial& tip, const std::vector<std::optional<Area>>& targets) {
    // Setting this variable to any value prints the head and target of each visible arrow reached,
    // up to the first fault. The result stays the same.
    const bool dump = std::getenv("FONDAREL_TIP_DUMP") != nullptr;
    // Covers four arrows: those past the end of the list get no target and must be hidden.
    for (int i = 0; i < 4; ++i) {
        const bool shown = tip.Arrows[i].picture.IsVisible();
        const std::optional<Area> target = i < static_cast<int>(targets.size())
                                               ? targets[static_cast<std::size_t>(i)]
                                               : std::nullopt;
        const ArrowPoint head = ArrowHead(tip, i);
        if (dump && shown)
            std::fprintf(stderr, "tip %d/%d arrow %d head (%.0f, %.0f) target %s\n",
                         tip.TutorialMode, tip.TipStep, i, head.x, head.y,
                         target ? Describe(*target).c_str() : "none");
        if (shown != target.has_value())
            return "arrow " + std::to_string(i) + (shown ? " shows" : " is missing");
        if (!shown) continue;
        bool seen = false;
        // Walks from the head along the arrow in steps of 2 pixels, up to 100, until a point lies
        // on the target. A head at (464, 100) pointing down at an area that starts at y 165 finds
        // it at d = 60, since Holds accepts y from 159 on. An arrow pointing away fails unless its
        // head already lies on the area.
        for (float d = 0; d <= kSight && !seen; d += 2)
            seen = target->Holds(head.x + d * head.dx, head.y + d * head.dy);
        if (!seen) {
            char where[64];
            std::snprintf(where, sizeof where, "(%.0f, %.0f)", head.x, head.y);
            return "arrow " + std::to_string(i) + " at " + where + " points beside " +
                   Describe(*target);
        }
    }
    return {};
}

}  // namespace

bool Area::Holds(float px, float py) const {
    // The slack applies on all four sides: an area with x 100 and w 50 holds px from 94 up to, but
    // not including, 156.
    return px >= x - kReach && px < x + w + kReach && py >= y - kReach && py < y + h + kReach;
}

// Wraps each area as a present target, so every listed arrow must show. The argument type selects
// the overload above, so this is no call to itself.
std::string ArrowsFault(CSubSceneTutorial& tip, const std::vector<Area>& targets) {
    return ArrowsFault(tip, std::vector<std::optional<Area>>(targets.begin(), targets.end()));
}

// Works from the second place and angle stored in the arrow, so the answer does not depend on how
// far the picture has swung.
ArrowPoint ArrowHead(CSubSceneTutorial& tip, int arrow) {
    TutorialArrow& a = tip.Arrows[arrow];
    CKCImage& picture = a.picture;
    // The overlay turns the picture about its middle, which stands half its size from the
    // place it is given, 17 pixels to the left of the arrow's x; at angle 0 it points up.
    const float w = picture.GetWidth(), h = picture.GetHeight();
    // For a picture of 34 x 60 with x2 = 100 and y2 = 200 the middle is (100, 230). At angle 0 the
    // head is at (100, 200) and points up; at 90 degrees it is at (130, 230) and points right.
    const float cx = a.x2 - 17 + w / 2, cy = a.y2 + h / 2;
    const float angle = a.angle2 * kPi / 180;
    // Screen y grows downwards, hence the minus sign: growing angles turn the arrow clockwise.
    const float dx = std::sin(angle), dy = -std::cos(angle);
    return {cx + h / 2 * dx, cy + h / 2 * dy, dx, dy};
}

// The seats come in rising order, which ArrowTargets relies on when it takes the last one. Any
// step other than 26 is treated as a cherry step.
std::vector<int> SeatsForArrows(CSceneGame& game, int step) {
    std::vector<int> seats;
    const bool spell = step == 26;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const SeatOrder& o = LevelModel::Seats[static_cast<std::size_t>(seat)];
        if (o.customer == CustomerNone || !ReadyAt(game, seat)) continue;
        const bool cake = o.cake.IsCake() && (spell ? o.cake.spell == SpellLighting
                                                    : o.cake.HasAddition(AdditionCherry));
        const bool drink =
            o.drink.type != DishNone &&
            (spell ? o.drink.spell == SpellLighting : o.drink.HasAddition(AdditionCherry));
        if (cake || drink) seats.push_back(seat);
    }
    return seats;
}

std::string TipFault(CSceneGame& game, CSubSceneTutorial& tip, int step) {
    // Comes first because everything after it judges the overlay by the tables for this step,
    // which would mean nothing for another tip.
    if (tip.TipStep != step || tip.TutorialMode != TutorialModeGame)
        return "the overlay shows another tip";
    if (const std::string fault = MomentFault(game, step); !fault.empty())
        return "opened while " + fault;
    for (int kind : NamedObjects(step))
        if (LevelModel::ObjectSlots[static_cast<std::size_t>(kind)].level == 0)
            return "speaks of object " + std::to_string(kind) + ", which the kitchen lacks";
    // The plates are left out of NamedObjects because each kind listed there is required, while
    // here either plate will do.
    if (step == 31 && !Owned(ObjectLeftPlate) && !Owned(ObjectRightPlate))
        return "speaks of the plates, which the kitchen lacks";

    return LookFault(game, tip, step);
}

// Does not check which tip is open or whether its moment holds, so the caller must pass the step
// that the overlay really shows.
std::string LookFault(CSceneGame& game, CSubSceneTutorial& tip, int step) {
    if (const std::string fault = LightFault(game, step); !fault.empty()) return fault;

    return ArrowsFault(tip, ArrowTargets(game, step));
}
