// The kitchen objects and the rules model clicked together the way the playing scene clicks
// them: a take reports to the model after the object gave its item, a put after the object
// took it (and the scene's hand becomes the model's), an oven click goes to the model first.
// After every click the scene's hand and the model's are the same item; once an object has
// finished its work, it holds what the model's slot holds; a refused click changes nothing
// on either side.

#include <gtest/gtest.h>

#include <memory>

#include "KitchenFixture.h"
#include "game/actors/CCOBottle.h"
#include "game/actors/CCOGlasses.h"
#include "game/actors/CCOGlazingMachine.h"
#include "game/actors/CCOOven.h"

namespace {

using LevelModel::ClickObject;
using LevelModel::Hand;
using LevelModel::ObjectSlots;

enum class Op { Give, Click, Settle, Burn };
enum Expect { Refused = 0, Accepted = 1, Either = 2 };

struct Step {
    Op op;
    int kind = 0;
    Dish dish{};
    Expect expect = Either;
};

Step Give(const Dish& dish) {
    return {Op::Give, 0, dish};
}
Step Click(int kind, Expect expect) {
    return {Op::Click, kind, {}, expect};
}
// Lets the object finish its work (an oven until its cake is ready).
Step Settle(int kind) {
    return {Op::Settle, kind};
}
// Lets an oven's ready cake catch fire.
Step Burn(int kind) {
    return {Op::Burn, kind};
}

class KitchenInStepTest : public KitchenTest {
  protected:
    KitchenInStepTest() {
        LevelModel::CurrentLevel = 2;  // cakes burn
        Add(ring, ObjectRingForm);
        Add(star, ObjectStarForm);
        Add(wave, ObjectWaveForm);
        Add(chocolate, ObjectChocolateMachine);
        Add(jam, ObjectJamMachine);
        Add(milk, ObjectMilkMachine);
        Add(water, ObjectWaterBottle);
        Add(cola, ObjectColaBottle);
        Add(champagne, ObjectChampagneBottle);
        Add(shelf, ObjectGlasses);
    }

    template <typename Object>
    void Add(Object& object, int kind) {
        Prepare(object, kind, 1);
        objects[kind] = &object;
    }

    CCOOven* Oven(int kind) { return dynamic_cast<CCOOven*>(objects[kind]); }
    bool IsOven(int kind) const { return kind >= ObjectRingForm && kind <= ObjectWaveForm; }

    // Still working on the dish the model already holds.
    bool Working(int kind) {
        if (IsOven(kind)) return Oven(kind)->IsBusy() && Oven(kind)->GetOvenState() < OvenReady;
        return objects[kind]->IsBusy();
    }

    // The playing scene's left click on an object.
    void ClickAt(int kind) {
        CCObject& object = *objects[kind];
        if (kind == ObjectGlasses) {
            if (!sceneHand.IsEmpty()) return;
            sceneHand = object.GetContent();
            if (!sceneHand.IsEmpty()) ClickObject(kind);
            return;
        }
        if (IsOven(kind)) {
            const int form = kind - ObjectRingForm;
            if (object.IsBusy() && sceneHand.IsEmpty()) {
                sceneHand = object.GetContent();
                if (sceneHand.IsEmpty()) return;
                if (sceneHand.dead) LevelModel::MarkDead(kind);
                ClickObject(kind);
                return;
            }
            ClickObject(kind);
            const Dish shown = object.PeekContent();
            if (shown.IsCake() && shown.form == form && sceneHand.IsCake() &&
                sceneHand.form == form && sceneHand.layerCount == 1 &&
                sceneHand.additionCount == 0 && sceneHand.spell == SpellNone &&
                sceneHand.layers[0] != GlazeEmpty) {
                object.GetContent();
                sceneHand.layerCount = 2;
                sceneHand.layers[1] = GlazeEmpty;
            } else {
                object.PutContent(sceneHand);
            }
            return;
        }
        if (sceneHand.IsEmpty()) {
            sceneHand = object.GetContent();
            if (!sceneHand.IsEmpty()) ClickObject(kind);
            return;
        }
        if (!object.PutContent(sceneHand)) return;
        ClickObject(kind);
        sceneHand = Hand;
    }

    struct Snapshot {
        Dish sceneHand, hand, shown, slot;
        std::uint8_t working;
        bool busy;
        std::int32_t ovenState;
        std::int32_t glassesLeft;
        bool operator==(const Snapshot& o) const {
            return SameItem(sceneHand, o.sceneHand) && SameItem(hand, o.hand) &&
                   SameItem(shown, o.shown) && SameItem(slot, o.slot) && working == o.working &&
                   busy == o.busy && ovenState == o.ovenState && glassesLeft == o.glassesLeft;
        }
    };
    Snapshot Take(int kind) {
        CCObject& object = *objects[kind];
        return {sceneHand,
                Hand,
                object.PeekContent(),
                ObjectSlots[kind].dish,
                ObjectSlots[kind].working,
                object.IsBusy(),
                IsOven(kind) ? Oven(kind)->GetOvenState() : -1,
                kind == ObjectGlasses ? shelf.GetGlassesLeft() : -1};
    }

    void ExpectInStep(int kind, const std::string& where) {
        EXPECT_TRUE(SameItem(sceneHand, Hand))
            << where << ": scene hand " << ToUtf8(sceneHand.Describe()) << ", model hand "
            << ToUtf8(Hand.Describe());
        if (kind == ObjectGlasses || Working(kind)) return;
        const Dish shown = objects[kind]->PeekContent();
        EXPECT_TRUE(SameItem(shown, ObjectSlots[kind].dish))
            << where << ": object " << ToUtf8(shown.Describe()) << ", model "
            << ToUtf8(ObjectSlots[kind].dish.Describe());
    }

    void Play(const std::vector<Step>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            const std::string where = "step " + std::to_string(i);
            switch (step.op) {
                case Op::Give:
                    sceneHand = step.dish;
                    Hand = step.dish;
                    break;
                case Op::Click: {
                    const Snapshot before = Take(step.kind);
                    ClickAt(step.kind);
                    const bool changed = !(Take(step.kind) == before);
                    if (step.expect != Either) {
                        EXPECT_EQ(changed, step.expect == Accepted)
                            << where << (changed ? " changed something" : " did nothing");
                    }
                    ExpectInStep(step.kind, where);
                    break;
                }
                case Op::Settle:
                    for (int t = 0; t < 2000 && Working(step.kind); ++t)
                        objects[step.kind]->Update();
                    ASSERT_FALSE(Working(step.kind)) << where;
                    ExpectInStep(step.kind, where);
                    break;
                case Op::Burn:
                    for (int t = 0; t < 2000 && Oven(step.kind)->GetOvenState() == OvenReady; ++t)
                        objects[step.kind]->Update();
                    ASSERT_EQ(Oven(step.kind)->GetOvenState(), OvenBurning) << where;
                    ExpectInStep(step.kind, where);
                    break;
            }
        }
    }

    CCOCircle ring;
    CCOStar star;
    CCOWave wave;
    CCOChocolator chocolate;
    CCOJamer jam;
    CCOMilker milk;
    CCOWater water;
    CCOCola cola;
    CCOChamp champagne;
    CCOGlasses shelf;
    std::array<CCObject*, kObjectKindCount> objects{};
    Dish sceneHand{};
};

Dish BurntCake(std::int32_t form) {
    Dish cake = PlainCake(form);
    cake.dead = 1;
    return cake;
}

TEST_F(KitchenInStepTest, Ovens) {
    const Dish starJam = Cake(FormStar, {GlazeJam});
    const Dish ringChoc = Cake(FormRing, {GlazeChocolate});
    Play({
        // An idle oven starts whatever the hand holds, and the hand keeps it.
        Give(starJam),
        Click(ObjectStarForm, Accepted),
        // While it bakes it gives nothing, and a glazed layer is not stacked on it.
        Click(ObjectStarForm, Refused),
        Give(Dish{}),
        Click(ObjectStarForm, Refused),
        Settle(ObjectStarForm),
        // Ready: a glazed layer of its form takes the cake under it.
        Give(starJam),
        Click(ObjectStarForm, Accepted),
        // A decorated or foreign cake does nothing to a ready oven.
        Give(Dish{}),
        Click(ObjectStarForm, Accepted),
        Settle(ObjectStarForm),
        Give(Cake(FormStar, {GlazeJam}, {AdditionNut})),
        Click(ObjectStarForm, Refused),
        Give(ringChoc),
        Click(ObjectStarForm, Refused),
        // Burning: every oven shows its cake, the ring one too, and it serves as a layer.
        Give(Dish{}),
        Click(ObjectRingForm, Accepted),
        Settle(ObjectRingForm),
        Burn(ObjectRingForm),
        Give(ringChoc),
        Click(ObjectRingForm, Accepted),
        // A burnt cake taken out is burnt in both.
        Give(Dish{}),
        Click(ObjectWaveForm, Accepted),
        Settle(ObjectWaveForm),
        Burn(ObjectWaveForm),
        Click(ObjectWaveForm, Accepted),
    });
    EXPECT_TRUE(SameItem(Hand, BurntCake(FormWave)));
}

TEST_F(KitchenInStepTest, GlazingMachines) {
    const Dish starChoc = Cake(FormStar, {GlazeChocolate});
    Dish plainZero = PlainCake(FormStar);
    plainZero.layerCount = 0;
    Play({
        // A plain cake is glazed; a second plain one is stacked and glazed.
        Give(PlainCake(FormStar)),
        Click(ObjectJamMachine, Accepted),
        Settle(ObjectJamMachine),
        Give(PlainCake(FormStar)),
        Click(ObjectJamMachine, Accepted),
        Settle(ObjectJamMachine),
        Give(Dish{}),
        Click(ObjectJamMachine, Accepted),
        // A two-layer cake on a one-layer one is exchanged whole.
        Give(starChoc),
        Click(ObjectJamMachine, Accepted),
        Give(Cake(FormStar, {GlazeJam, GlazeSugarmilk})),
        Click(ObjectJamMachine, Accepted),
        // A plain cake with a spell stacked: the spell does not hold on an unglazed layer.
        Give(Dish{}),
        Click(ObjectJamMachine, Accepted),
        Give(starChoc),
        Click(ObjectJamMachine, Accepted),
        Give(Cake(FormStar, {GlazeEmpty}, {}, SpellLighting)),
        Click(ObjectJamMachine, Accepted),
        Settle(ObjectJamMachine),
        // A glazed layer with its spell keeps it.
        Give(Dish{}),
        Click(ObjectJamMachine, Accepted),
        Give(starChoc),
        Click(ObjectJamMachine, Accepted),
        Give(Cake(FormStar, {GlazeSugarmilk}, {AdditionNut}, SpellSparkling)),
        Click(ObjectJamMachine, Accepted),
        // Additions and spells.
        Give(AdditionDish(AdditionLemon)),
        Click(ObjectJamMachine, Refused),
        Give(AdditionDish(AdditionNut)),
        Click(ObjectJamMachine, Refused),  // already on: kept in the hand
        Give(AdditionDish(AdditionCherry)),
        Click(ObjectJamMachine, Accepted),
        Give(SpellDish(SpellTrembling)),
        Click(ObjectJamMachine, Accepted),
        // Burnt, layerless and busy refusals.
        Give(BurntCake(FormStar)),
        Click(ObjectJamMachine, Refused),
        Give(plainZero),
        Click(ObjectJamMachine, Refused),
        Give(Cake(FormRing, {GlazeEmpty, GlazeEmpty})),
        Click(ObjectChocolateMachine, Accepted),
        Give(SpellDish(SpellLighting)),
        Click(ObjectChocolateMachine, Refused),
        Give(Dish{}),
        Click(ObjectChocolateMachine, Refused),
        Settle(ObjectChocolateMachine),
        Click(ObjectChocolateMachine, Accepted),
    });
    EXPECT_TRUE(SameItem(Hand, Cake(FormRing, {GlazeEmpty, GlazeChocolate})));
}

TEST_F(KitchenInStepTest, BottlesAndGlasses) {
    Play({
        // Glasses from the shelf, filled.
        Give(Dish{}),
        Click(ObjectGlasses, Accepted),
        Click(ObjectColaBottle, Accepted),
        Settle(ObjectColaBottle),
        Click(ObjectColaBottle, Accepted),
        // A glass decorated while empty keeps its decoration once filled.
        Give(Drink(LiquidEmpty, {AdditionCherry}, SpellSparkling)),
        Click(ObjectChampagneBottle, Accepted),
        Settle(ObjectChampagneBottle),
        // A full glass under it: the held one comes back to the hand.
        Give(FilledDrink(LiquidWater)),
        Click(ObjectChampagneBottle, Accepted),
        Give(AdditionDish(AdditionNut)),
        Click(ObjectChampagneBottle, Refused),
        Give(AdditionDish(AdditionLemon)),
        Click(ObjectChampagneBottle, Accepted),
        Give(SpellDish(SpellLighting)),
        Click(ObjectChampagneBottle, Accepted),
        Give(Cake(FormRing, {GlazeJam})),
        Click(ObjectChampagneBottle, Refused),
        // An empty glass for the held drink, then nothing while it pours.
        Give(EmptyGlass()),
        Click(ObjectChampagneBottle, Accepted),
        Give(EmptyGlass()),
        Click(ObjectChampagneBottle, Refused),
        Give(Dish{}),
        Click(ObjectChampagneBottle, Refused),
        Settle(ObjectChampagneBottle),
        Click(ObjectChampagneBottle, Accepted),
        // Five glasses, then the shelf refills and gives none; a full hand takes none.
        Give(Dish{}),
        Click(ObjectGlasses, Accepted),
        Give(Dish{}),
        Click(ObjectGlasses, Accepted),
        Give(Dish{}),
        Click(ObjectGlasses, Accepted),
        Give(Dish{}),
        Click(ObjectGlasses, Accepted),  // the fifth: the shelf refills
        Give(Dish{}),
        Click(ObjectGlasses, Refused),
        Give(Cake(FormRing, {GlazeJam})),
        Click(ObjectGlasses, Refused),
    });
}

}  // namespace
