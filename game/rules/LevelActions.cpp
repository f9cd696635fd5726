// The rule book of the kitchen: one click of the player on a kitchen object, applied to
// the carried item and to the object's dish. The objects show what takes time (baking,
// glazing, pouring); the model records the result at the click.

#include <utility>

#include "game/rules/LevelModel.h"

namespace LevelModel {
namespace {

void EmptyHand() {
    Hand = EmptyDish();
}

void TakeInto(Dish& slot) {
    Hand = slot;
    slot = EmptyDish();
}

// A one-layer cake with nothing on it yet can take another cake on top.
bool IsBareSingleLayer(const Dish& cake) {
    return cake.type == DishCake && cake.layerCount == 1 && cake.additionCount == 0 &&
           cake.spell == SpellNone;
}

// The hand cake goes on top of `base`: its glaze, additions and spell become the top's.
void StackOnto(Dish& base, const Dish& top, std::int32_t topGlaze) {
    base.layerCount = 2;
    base.layers[1] = topGlaze;
    base.additionCount = top.additionCount;
    base.additions = top.additions;
    base.spell = top.spell;
}

bool ClickPlate(Dish& slot) {
    if (Hand.IsEmpty()) {
        if (slot.IsEmpty()) return false;
        TakeInto(slot);
        return true;
    }
    // The plate refuses a burnt cake; taking it here would show it twice or lose it.
    if (Hand.dead) return false;
    if (Hand.IsCake() && slot.IsCake()) {
        if (Hand.layerCount == 1 && IsBareSingleLayer(slot) && Hand.form == slot.form) {
            StackOnto(slot, Hand, Hand.layers[0]);
            EmptyHand();
            return true;
        }
    } else if (Hand.type == DishAddition) {
        const std::int32_t addition = Hand.additions[0];
        if (slot.IsEmpty()) return false;
        if (slot.IsCake() && (addition == AdditionLemon || addition == AdditionParasol))
            return false;
        if (slot.IsDrink() && !IsDrinkAddition(addition)) return false;
        if (slot.HasAddition(addition)) {
            EmptyHand();  // used up, the dish already has one
            return true;
        }
        if (!slot.AppendAddition(addition)) return false;
        EmptyHand();
        return true;
    } else if (Hand.type == DishSpell) {
        slot.spell = Hand.spell;  // an empty plate keeps it with its empty dish
        EmptyHand();
        return true;
    }
    std::swap(Hand, slot);
    return true;
}

bool ClickOven(ObjectSlot& oven, std::int32_t form) {
    Dish& slot = oven.dish;
    if (slot.IsEmpty()) {
        slot = PlainCake(form);  // starts baking; the hand keeps what it holds
        oven.working = 1;
        return true;
    }
    // A cake still baking is neither given nor stacked on: the oven shows none yet.
    if (oven.working) return false;
    if (Hand.IsEmpty()) {
        TakeInto(slot);
        return true;
    }
    if (slot.IsCake() && Hand.IsCake() && Hand.form == slot.form && IsBareSingleLayer(Hand) &&
        Hand.layers[0] != GlazeEmpty) {
        Hand.layerCount = 2;
        Hand.layers[1] = GlazeEmpty;
        slot = EmptyDish();
        return true;
    }
    return false;
}

// The hand and the machine swap, and what went in gets its unglazed top glazed.
bool ExchangeAtMachine(Dish& slot, std::int32_t glaze) {
    std::swap(Hand, slot);
    if ((slot.layerCount == 1 || slot.layerCount == 2) && slot.TopGlaze() == GlazeEmpty) {
        slot.layers[slot.layerCount - 1] = glaze;
    }
    return true;
}

bool ClickMachine(Dish& slot, std::int32_t glaze) {
    switch (Hand.type) {
        case DishNone:
            TakeInto(slot);
            return true;
        case DishAddition:
            if (!slot.IsCake() || !IsCakeAddition(Hand.additions[0]) ||
                !slot.AppendAddition(Hand.additions[0]))
                return false;
            EmptyHand();
            return true;
        case DishSpell:
            if (!slot.IsCake()) return false;
            slot.spell = Hand.spell;
            EmptyHand();
            return true;
        case DishCake:
            break;
        default:
            return false;
    }
    // The machine takes cakes of one or two layers only; a burnt one is refused.
    if (Hand.dead || Hand.layerCount < 1 || Hand.layerCount > kMaxLayers) return false;
    const bool slotDouble = slot.IsCake() && slot.layerCount == 2;
    // Only a one-layer cake goes on top; a two-layer one is exchanged, losing nothing.
    const bool stacksOnSlot =
        Hand.layerCount == 1 && IsBareSingleLayer(slot) && slot.form == Hand.form;
    if (Hand.TopGlaze() != GlazeEmpty && !slotDouble) {
        if (slot.IsEmpty()) {
            slot = Hand;
            EmptyHand();
            return true;
        }
        if (stacksOnSlot && slot.layers[0] != GlazeEmpty) {
            StackOnto(slot, Hand, Hand.layers[0]);
            EmptyHand();
            return true;
        }
        return ExchangeAtMachine(slot, glaze);
    }
    if (slotDouble) return ExchangeAtMachine(slot, glaze);
    if (stacksOnSlot) {
        // Stacked and glazed at once; a spell on the hand cake is lost.
        StackOnto(slot, Hand, glaze);
        slot.spell = SpellNone;
        EmptyHand();
        return true;
    }
    if (slot.IsEmpty()) {
        slot = Hand;
        if (slot.Layers() > 0) slot.layers[slot.Layers() - 1] = glaze;
        EmptyHand();
        return true;
    }
    return ExchangeAtMachine(slot, glaze);
}

bool ClickBottle(Dish& slot, std::int32_t liquid) {
    switch (Hand.type) {
        case DishNone:
            TakeInto(slot);
            return true;
        case DishDrink:
            if (Hand.liquid == LiquidEmpty) {
                // The glass is filled with whatever was put on it while empty.
                Dish glass = Hand;
                glass.liquid = liquid;
                Hand = slot;  // what the bottle held, as a rule nothing
                slot = glass;
                return true;
            }
            std::swap(Hand, slot);
            return false;
        case DishAddition:
            if (!slot.IsDrink() || !IsDrinkAddition(Hand.additions[0]) ||
                !slot.AppendAddition(Hand.additions[0]))
                return false;
            EmptyHand();
            return true;
        case DishSpell:
            if (!slot.IsDrink()) return false;
            slot.spell = Hand.spell;
            EmptyHand();
            return true;
        default:
            return false;
    }
}

bool ClickAddition(std::int32_t addition) {
    if (Hand.IsEmpty()) {
        Hand = AdditionDish(addition);
        return true;
    }
    // Whether the kind suits the item is the scene's test.
    if ((Hand.IsDrink() && Hand.liquid != LiquidEmpty) ||
        (Hand.IsCake() && Hand.TopGlaze() != GlazeEmpty)) {
        Hand.AppendAddition(addition);
        return true;
    }
    return false;
}

bool ClickGlasses() {
    if (!Hand.IsEmpty()) return false;
    if (GlassesLeft == 0) return true;
    GlassesLeft -= 1;
    Hand = EmptyGlass();
    // The model never runs out: the shelf object decides how many can be taken at a time.
    if (GlassesLeft == 0) GlassesLeft = kGlassesOnShelf;
    return true;
}

// Taking one stocked cake; the last one leaves the plate's record empty.
void TakeStocked(ObjectSlot& plate) {
    plate.count -= 1;
    if (plate.count <= 0) {
        plate.count = 0;
        plate.dish = EmptyDish();
    }
}

bool ClickStockPlate(ObjectSlot& plate, std::int32_t form) {
    if (Hand.IsEmpty()) {
        if (plate.count == 0) return false;
        // The plate gives copies of the last cake put on it, spell included.
        Hand = plate.dish.IsCake() ? plate.dish : PlainCake(form);
        TakeStocked(plate);
        return true;
    }
    if (Hand.IsCake() && Hand.layerCount == 1 && Hand.layers[0] == GlazeEmpty) {
        // Stocked on the plate of its own form. The plates take only a plain cake that is
        // neither burnt nor decorated: the same test here keeps the two hands in step.
        if (Hand.form < FormRing || Hand.form > FormWave) return false;
        if (Hand.dead || Hand.additionCount != 0) return false;
        ObjectSlot& own = ObjectSlots[ObjectRingStock + Hand.form];
        if (own.count >= kStockPlateCapacity) return false;
        own.count += 1;
        own.dish = Hand;
        EmptyHand();
        return true;
    }
    if (plate.count > 0 && IsBareSingleLayer(Hand) && Hand.form == form &&
        Hand.layers[0] != GlazeEmpty) {
        TakeStocked(plate);
        Hand.layerCount = 2;
        Hand.layers[1] = GlazeEmpty;
        return true;
    }
    return false;
}

bool ClickSpell(std::int32_t spell) {
    switch (Hand.type) {
        case DishNone:
            Hand = SpellDish(spell);
            return true;
        case DishSpell:
            Hand.spell = spell;
            return true;
        case DishDrink:
            if (Hand.liquid != LiquidEmpty) Hand.spell = spell;
            return true;
        case DishCake:
            if (Hand.TopGlaze() != GlazeEmpty) Hand.spell = spell;
            return true;
        case DishAddition:
            return true;
        default:
            return false;
    }
}

bool ClickDragon() {
    if (Hand.IsEmpty()) return false;
    ClearHand();  // the dragon eats it
    return true;
}

}  // namespace

bool ClickObject(int kind) {
    if (kind < 0 || kind >= kObjectKindCount || ObjectSlots[kind].level == 0) return false;
    ObjectSlot& slot = ObjectSlots[kind];
    switch (kind) {
        case ObjectLeftPlate:
        case ObjectRightPlate:
            return ClickPlate(slot.dish);
        case ObjectRingForm:
        case ObjectStarForm:
        case ObjectWaveForm:
            return ClickOven(slot, kind - ObjectRingForm);
        case ObjectChocolateMachine:
        case ObjectJamMachine:
        case ObjectMilkMachine:
            return ClickMachine(slot.dish, kind - ObjectChocolateMachine + GlazeChocolate);
        case ObjectWaterBottle:
        case ObjectColaBottle:
        case ObjectChampagneBottle:
            return ClickBottle(slot.dish, kind - ObjectWaterBottle + LiquidWater);
        case ObjectGlasses:
            return ClickGlasses();
        case ObjectRingStock:
        case ObjectStarStock:
        case ObjectWaveStock:
            return ClickStockPlate(slot, kind - ObjectRingStock);
        case ObjectLightingSpell:
        case ObjectTremblingSpell:
        case ObjectSparklingSpell:
            return ClickSpell(kind - ObjectLightingSpell + SpellLighting);
        case ObjectDragon:
            return ClickDragon();
        default:
            if (kind >= ObjectCherry && kind <= ObjectParasol)
                return ClickAddition(kind - ObjectCherry);
            return false;  // the decorations take no clicks
    }
}

void MarkDead(int kind) {
    if (kind < 0 || kind >= kObjectKindCount) return;
    ObjectSlots[kind].dish.dead = 1;
}

void FinishWork(int kind) {
    if (kind < 0 || kind >= kObjectKindCount) return;
    ObjectSlots[kind].working = 0;
}

void AddAddition(std::int32_t addition, int kind) {
    if (kind < 0 || kind >= kObjectKindCount) return;
    Dish& dish = ObjectSlots[kind].dish;
    const bool onCake = dish.IsCake() && IsCakeAddition(addition);
    const bool onDrink = dish.IsDrink() && IsDrinkAddition(addition);
    bool fits = false;
    if (kind == ObjectLeftPlate || kind == ObjectRightPlate) {
        fits = onCake || onDrink;
    } else if (kind >= ObjectChocolateMachine && kind <= ObjectMilkMachine) {
        fits = onCake;
    } else if (kind >= ObjectWaterBottle && kind <= ObjectChampagneBottle) {
        fits = onDrink;
    }
    if (fits) dish.AppendAddition(addition);
}

}  // namespace LevelModel
