/*
 * Picks the tutorial step to show by walking a fixed order and returning the first step whose flag
 * is still clear and whose condition holds for the snapshot. Nothing is written here, so the same
 * step comes back until its flag in hintShown is set. Several conditions require the flag of an
 * earlier step, which turns them into chains that advance by one step per call. Where conditions
 * overlap, the place in the order decides which step comes first.
 */
#include "game/play/TutorialTriggers.h"

namespace {

// Only the layer and its glaze count: an unglazed single layer with a nut on it still passes.
bool IsPlainCake(const Dish& d) {
    return d.IsCake() && d.Layers() == 1 && d.layers[0] == GlazeEmpty;
}

bool IsEmptyGlass(const Dish& d) {
    return d.IsDrink() && d.liquid == LiquidEmpty;
}

bool ReadyAt(const TutorialSnapshot& s, int seat) {
    return s.seats[seat].figure && s.seats[seat].ready;
}

bool AnyFigure(const TutorialSnapshot& s) {
    for (const TutorialSeat& seat : s.seats) {
        if (seat.figure) return true;
    }
    return false;
}

// The hand cannot become anything a seated customer ordered (true with nobody seated).
bool FitsNoSeatedOrder(const TutorialSnapshot& s) {
    for (const TutorialSeat& seat : s.seats) {
        if (!seat.figure) continue;
        // An empty hand can become anything, so a single seated figure makes the result false for
        // it. A rune can become nothing, so it fits no order.
        if (LevelModel::CanBecome(s.hand, seat.order.cake) ||
            LevelModel::CanBecome(s.hand, seat.order.drink))
            return false;
    }
    return true;
}

// The orders of seats with a customer and a ready figure.
template <typename Test>
bool AnyOrder(const TutorialSnapshot& s, Test test) {
    for (const TutorialSeat& seat : s.seats) {
        if (seat.order.customer != CustomerNone && seat.figure && seat.ready && test(seat.order))
            return true;
    }
    return false;
}

// The count has to be tested because AdditionCherry is 0, the value an unused place holds; without
// it an order with no additions would pass. Only the first place is read: {Cherry, Nut} passes,
// {Nut, Cherry} does not.
bool CherryFirst(const Dish& item) {
    return item.type != DishNone && item.Additions() >= 1 && item.additions[0] == AdditionCherry;
}

bool SomeCherryFirst(const TutorialSnapshot& s) {
    return AnyOrder(s,
                    [](const SeatOrder& o) { return CherryFirst(o.cake) || CherryFirst(o.drink); });
}

// A machine or bottle the player owns holds something that the ordered item's test takes.
template <typename Test>
bool OwnedHolds(const TutorialSnapshot& s, int first, Test test) {
    // Covers three consecutive object kinds from `first`, so it depends on how the kinds are
    // numbered. One whose upgrade level is 0 is skipped whatever it holds.
    for (int k = first; k < first + 3; ++k) {
        if (s.upgrades[k] != 0 && test(s.content[k])) return true;
    }
    return false;
}

bool LightingOrdered(const TutorialSnapshot& s) {
    return AnyOrder(s, [](const SeatOrder& o) {
        return (o.cake.type != DishNone && o.cake.spell == SpellLighting) ||
               (o.drink.type != DishNone && o.drink.spell == SpellLighting);
    });
}

// Shared by steps 12 to 15, which then follow one another through their flags.
bool GateG(const TutorialSnapshot& s) {
    return ReadyAt(s, 1) && s.currentLevel == 1;
}

// Tells only whether the situation suits the step; the step's own flag is tested by
// DueTutorialStep. A number without a case is never due.
bool Condition(const TutorialSnapshot& s, int step) {
    const auto& shown = s.hintShown;
    const Dish& hand = s.hand;
    switch (step) {
        case 0:
            return true;
        case 1:
            return shown[0] != 0;
        case 2:
            return ReadyAt(s, 1);
        case 3:
            return shown[2] != 0;
        case 4:
            return s.content[ObjectRingForm].IsCake();
        case 5:
            // FormRing is 0, which an empty dish holds too, so the type must be tested along with
            // the form.
            return hand.IsCake() && hand.form == FormRing;
        case 6:
            return s.content[ObjectChocolateMachine].IsCake() &&
                   s.content[ObjectChocolateMachine].form == FormRing &&
                   !s.busy[ObjectChocolateMachine];
        case 7:
            return s.levelMoney != 0;
        case 8:
            return !s.seats[1].figure;
        case 9:
            // Due only while exactly two customers have been spawned. From the third on step 10
            // takes over, and step 9 can no longer come in that level.
            return ReadyAt(s, 1) && s.customersSpawned == 2;
        case 10:
            return ReadyAt(s, 1) && s.customersSpawned >= 3;
        case 11:
            return ReadyAt(s, 0) || ReadyAt(s, 2);
        case 12:
            return GateG(s);
        case 13:
            return GateG(s) && shown[12] != 0;
        case 14:
            return GateG(s) && IsEmptyGlass(hand) && shown[13] != 0;
        case 15:
            return GateG(s) && hand.IsEmpty() && s.content[ObjectWaterBottle].IsDrink() &&
                   s.content[ObjectWaterBottle].liquid == LiquidWater &&
                   !s.busy[ObjectWaterBottle] && s.upgrades[ObjectWaterBottle] != 0 &&
                   shown[14] != 0;
        case 16:
            return s.currentLevel == 2;
        case 17:
            return s.currentLevel == 2 && shown[16] != 0 && !hand.IsEmpty();
        case 18:
            // If the bar passes both goals at once, this step wins by its earlier place. With
            // goals of 100 and 150 and 160 on the bar, 18 comes first and 19 once 18 is flagged.
            return s.panelMoney >= s.starGoal;
        case 19:
            return s.panelMoney >= s.cupGoal;
        case 20:
            // AnyFigure is needed because FitsNoSeatedOrder is also true with nobody seated. Runes
            // fit no order at all and would set this off every time, so they are excluded; a plain
            // cake has step 25 instead.
            return hand.type != DishSpell && AnyFigure(s) && !IsPlainCake(hand) &&
                   !IsEmptyGlass(hand) && FitsNoSeatedOrder(s);
        case 31:
            // Whatever satisfies this also satisfies step 20, which is tested earlier, so this one
            // appears only after 20 has been flagged.
            return (s.upgrades[ObjectLeftPlate] != 0 || s.upgrades[ObjectRightPlate] != 0) &&
                   AnyFigure(s) &&
                   ((hand.IsDrink() && hand.liquid != LiquidEmpty) ||
                    (hand.IsCake() && !IsPlainCake(hand))) &&
                   FitsNoSeatedOrder(s);
        case 25: {
            if (!IsPlainCake(hand)) return false;
            if (FitsNoSeatedOrder(s)) return true;
            for (int k = ObjectChocolateMachine; k <= ObjectMilkMachine; ++k) {
                // One machine with a level that is empty and idle can still take the cake, so the
                // step is not due. If every machine is taken or has no level, it is.
                if (s.slotLevel[k] != 0 && s.content[k].IsEmpty() && !s.busy[k]) return false;
            }
            return true;
        }
        case 28:
            return s.timeLeft <= 0;
        case 21:
            return shown[20] != 0 && s.dragonEating && hand.IsEmpty();
        case 22:
            return SomeCherryFirst(s);
        case 24:
            // The dish in the machine or bottle must equal the order but for the cherry: for an
            // order of {Cherry, Nut}, one holding {Nut} counts and a bare one does not.
            return hand.IsEmpty() && shown[23] != 0 && AnyOrder(s, [&](const SeatOrder& o) {
                       return (o.cake.IsCake() && CherryFirst(o.cake) &&
                               OwnedHolds(
                                   s, ObjectChocolateMachine,
                                   [&](const Dish& d) { return d.LacksOnlyCherry(o.cake); })) ||
                              (o.drink.IsDrink() && CherryFirst(o.drink) &&
                               OwnedHolds(s, ObjectWaterBottle, [&](const Dish& d) {
                                   return d.LacksOnlyCherry(o.drink);
                               }));
                   });
        // Tested after 24, yet shown before it, because 24 waits for this step's flag: the three
        // come out as 22, 23, 24.
        case 23:
            return shown[22] != 0 && SomeCherryFirst(s);
        case 26:
            return LightingOrdered(s);
        case 27:
            // The order has a spell, so Matches accepts the held dish with no spell or with any
            // spell. A cake finished except for its rune therefore counts.
            return hand.IsEmpty() && shown[26] != 0 && AnyOrder(s, [&](const SeatOrder& o) {
                       return (o.cake.IsCake() && o.cake.spell == SpellLighting &&
                               OwnedHolds(s, ObjectChocolateMachine,
                                          [&](const Dish& d) { return d.Matches(o.cake); })) ||
                              (o.drink.IsDrink() && o.drink.spell == SpellLighting &&
                               OwnedHolds(s, ObjectWaterBottle,
                                          [&](const Dish& d) { return d.Matches(o.drink); }));
                   });
        case 29:
            return hand.IsCake() && hand.dead != 0;
        case 30:
            for (const TutorialSeat& seat : s.seats) {
                if (seat.order.customer != CustomerNone && seat.figure && seat.ready &&
                    seat.order.cake.IsCake() && seat.order.cake.Layers() == 2 &&
                    seat.order.cakeServed == 0)
                    return true;
            }
            return false;
        default:
            return false;
    }
}

// The order in which the steps are tested.
constexpr std::int32_t kOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                   16, 17, 18, 19, 20, 31, 25, 28, 21, 22, 24, 23, 26, 27, 29, 30};

}  // namespace

std::int32_t DueTutorialStep(const TutorialSnapshot& s) {
    // No flag changes while a subscene is open, so a step that is due then can still come after it
    // closes.
    if (s.subSceneOpen) return -1;
    for (std::int32_t step : kOrder) {
        // The order reaches step 31, so hintShown must have at least 32 places.
        if (s.hintShown[step] == 0 && Condition(s, step)) return step;
    }
    return -1;
}
