// The glazing machines on the fake kit: the glazing tick by tick at every upgrade level for
// each machine, stacking, the rules of what they take, their hints and sounds.

#include "game/actors/CCOGlazingMachine.h"

#include <gtest/gtest.h>

#include <memory>

#include "KitchenFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Drives the three glazing machines one Update at a time and checks content, images and sounds at
// exact tick numbers. Make builds a machine on the fake kit and binds its sounds; a test then
// offers a dish with PutContent, advances with Run or Finish, and reads the result with
// PeekContent or GetContent. A plain cake sets the machine to work, while a glazed one is held at
// once, so tests that need an idle machine start from a glazed cake. The sounds, the hints and
// WideMode are shared, so tests clear or set them before they measure.
class MachineTest : public KitchenTest {
  protected:
    std::unique_ptr<CCOGlazingMachine> Make(int glaze, int level) {
        std::unique_ptr<CCOGlazingMachine> machine;
        if (glaze == GlazeChocolate) machine = std::make_unique<CCOChocolator>();
        if (glaze == GlazeJam) machine = std::make_unique<CCOJamer>();
        if (glaze == GlazeSugarmilk) machine = std::make_unique<CCOMilker>();
        // The sum relies on chocolate being glaze 1 and on the machine kinds following one another
        // in the same order as the glazes.
        Prepare(*machine, ObjectChocolateMachine + glaze - 1, level);
        sounds.Bind(machine->GlazingSound(), machine->GlazeSound(), machine->PutSound(),
                    machine->AdditionSound(), machine->SeasameSound());
        return machine;
    }
    // Runs until the work ends; false when it never does.
    static bool Finish(CCOGlazingMachine& machine) {
        // The cap turns a machine that never ends into a failed assertion instead of a hung run.
        // The slowest glazing, at level 1 with steps of 8, takes 126 + 16 x 8 - 1 = 253 updates.
        for (int i = 0; i < 1000 && machine.IsBusy(); ++i)
            machine.Update();
        return !machine.IsBusy();
    }
};

TEST_F(MachineTest, GlazesTheTopLayerAtEveryLevel) {
    for (int glaze = GlazeChocolate; glaze <= GlazeSugarmilk; ++glaze) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(testing::Message() << "glaze " << glaze << " level " << level);
            auto machine = Make(glaze, level);
            const int step = glaze == GlazeChocolate ? 6 : 8;
            sounds.Forget();
            ASSERT_TRUE(machine->PutContent(PlainCake(FormStar)));
            EXPECT_TRUE(machine->IsBusy());
            EXPECT_EQ(sounds.Plays(machine->PutSound()), 1);
            EXPECT_TRUE(sounds.State(machine->GlazingSound()).playing);
            EXPECT_TRUE(sounds.State(machine->GlazingSound()).loop);
            // The loop starts silent because its volume follows the machine's alpha, as alpha x
            // 100 / 255 in whole numbers: 20 gives 7 and 250 gives 98.
            EXPECT_EQ(machine->GlazingSound().GetVolume(), 0);
            EXPECT_TRUE(machine->GlazeImage().IsVisible());
            EXPECT_EQ(machine->GlazeImage().GetTexture(), &machine->GlazeFrame(FormStar, 0));
            EXPECT_PLACED(machine->GlazeImage(), machine->Layout().glazeX[FormStar], 73);
            EXPECT_FALSE(machine->DishView().IsVisible());

            // The machine fades in, 20 alpha every ninth tick; the glaze starts at
            // 9 x (18 - 4L) ticks.
            const int start = 9 * (18 - 4 * level);
            Run(*machine, 9);
            EXPECT_EQ(machine->MachineImage().GetAlpha(), 20);
            EXPECT_EQ(machine->GlazingSound().GetVolume(), 20 * 100 / 255);
            EXPECT_EQ(machine->MachineImage().GetTexture(), &machine->MachineFrame(1));
            Run(*machine, start - 10);
            // This is update 9 + (start - 10), one short of start, and -1 means that the glaze has
            // not begun. At level 1 start is 126, at level 3 it is 54.
            EXPECT_EQ(machine->GetGlazeCounter(), -1);
            EXPECT_EQ(sounds.Plays(machine->GlazeSound()), 0);
            machine->Update();
            EXPECT_EQ(machine->GetGlazeCounter(), 1);  // counts from this update on
            EXPECT_EQ(sounds.Plays(machine->GlazeSound()), 1);

            // Sixteen glazing frames of `step` ticks; the layer is glazed at the end.
            Run(*machine, step - 1);
            // The starting update already counted 1, so step - 1 more bring the counter to step
            // and the image to frame 1. For chocolate that is 1 + 5 = 6.
            EXPECT_EQ(machine->GlazeImage().GetTexture(), &machine->GlazeFrame(FormStar, 1));
            Run(*machine, 14 * step);
            EXPECT_EQ(machine->GlazeImage().GetTexture(), &machine->GlazeFrame(FormStar, 15));
            EXPECT_TRUE(machine->IsBusy());
            // The layer's data stays unglazed up to the last tick, although the last glazing frame
            // is already on show.
            EXPECT_EQ(machine->PeekContent().TopGlaze(), GlazeEmpty);
            Run(*machine, step - 1);
            EXPECT_TRUE(machine->IsBusy());
            machine->Update();
            EXPECT_FALSE(machine->IsBusy());
            EXPECT_TRUE(SameItem(machine->PeekContent(), Cake(FormStar, {glaze})));
            EXPECT_FALSE(machine->GlazeImage().IsVisible());
            EXPECT_TRUE(machine->DishView().IsVisible());
            EXPECT_TRUE(SameItem(machine->DishView().PeekContent(), Cake(FormStar, {glaze})));
            // The fade-in is over by now: thirteen steps of 20, or 117 ticks, are enough to reach
            // 255, and the shortest job, chocolate at level 3, takes 149.
            EXPECT_EQ(machine->MachineImage().GetAlpha(), 255);

            // Then the machine fades out, 5 a tick, and its sound with it.
            machine->Update();
            EXPECT_EQ(machine->MachineImage().GetAlpha(), 250);
            EXPECT_EQ(machine->GlazingSound().GetVolume(), 250 * 100 / 255);
            Run(*machine, 49);
            EXPECT_TRUE(sounds.State(machine->GlazingSound()).playing);
            // Fading from 255 by 5 takes 51 updates: the first 50 leave alpha at 5 with the loop
            // still playing, and this one ends both.
            machine->Update();
            EXPECT_EQ(machine->MachineImage().GetAlpha(), 0);
            EXPECT_FALSE(sounds.State(machine->GlazingSound()).playing);

            EXPECT_TRUE(SameItem(machine->GetContent(), Cake(FormStar, {glaze})));
            EXPECT_FALSE(machine->DishView().IsVisible());
            EXPECT_TRUE(machine->GetContent().IsEmpty());
        }
    }
}

TEST_F(MachineTest, StacksAPlainLayerOnItsGlazedCakeAndShowsTheBottomMeanwhile) {
    auto machine = Make(GlazeJam, 2);
    // A chocolate layer goes into the jam machine: what matters is that the layer is glazed, not
    // with which glaze.
    ASSERT_TRUE(machine->PutContent(Cake(FormWave, {GlazeChocolate})));
    EXPECT_FALSE(machine->IsBusy());  // already glazed: shown at once
    EXPECT_TRUE(machine->DishView().IsVisible());
    EXPECT_FALSE(machine->GlazeImage().IsVisible());

    ASSERT_TRUE(machine->PutContent(PlainCake(FormWave)));
    EXPECT_TRUE(machine->IsBusy());
    // The view shows the finished layer alone; the plain one on top is left to the glaze image
    // until its work is done.
    EXPECT_TRUE(SameItem(machine->DishView().PeekContent(), Cake(FormWave, {GlazeChocolate})));
    EXPECT_PLACED(machine->GlazeImage(), machine->Layout().glazeX[FormWave], 62);
    ASSERT_TRUE(Finish(*machine));
    EXPECT_TRUE(SameItem(machine->PeekContent(), Cake(FormWave, {GlazeChocolate, GlazeJam})));
    EXPECT_TRUE(SameItem(machine->DishView().PeekContent(), machine->PeekContent()));

    // On a cake that carries an addition, a cake replaces it instead.
    ASSERT_TRUE(machine->PutContent(AdditionDish(AdditionNut)));
    ASSERT_TRUE(machine->PutContent(Cake(FormWave, {GlazeSugarmilk})));
    EXPECT_TRUE(SameItem(machine->PeekContent(), Cake(FormWave, {GlazeSugarmilk})));
}

TEST_F(MachineTest, TakesWhatSuitsAndHintsAtTheRest) {
    struct Case {
        const char* name;
        Dish held;  // put in first (glazed, so the machine is idle)
        Dish offered;
        bool taken;
        Dish after;
        // -1 can be the first id of a real request, as the spell without a cake shows, so the
        // absence of a request needs another value.
        std::int32_t hint;  // first id asked for, -2 for none
        std::vector<std::int32_t> alternatives;
    };
    const Dish ringJam = Cake(FormRing, {GlazeJam});
    // Three different additions fill the cake, so a fourth is refused. Repeating one it already
    // has is different: the second nut is accepted and changes nothing.
    const Dish full = Cake(FormRing, {GlazeJam}, {AdditionCherry, AdditionNut, AdditionSeasame});
    const Case cases[] = {
        {"strawberry",
         ringJam,
         AdditionDish(AdditionStrawberry),
         true,
         Cake(FormRing, {GlazeJam}, {AdditionStrawberry}),
         -2,
         {}},
        {"the same addition again",
         Cake(FormRing, {GlazeJam}, {AdditionNut}),
         AdditionDish(AdditionNut),
         true,
         Cake(FormRing, {GlazeJam}, {AdditionNut}),
         -2,
         {}},
        {"lemon", ringJam, AdditionDish(AdditionLemon), false, ringJam, 41, {42}},
        {"parasol", ringJam, AdditionDish(AdditionParasol), false, ringJam, 41, {42}},
        {"a fourth addition", full, AdditionDish(AdditionStrawberry), false, full, 56, {19, 20}},
        {"an addition without a cake",
         Dish{},
         AdditionDish(AdditionNut),
         false,
         Dish{},
         19,
         {20, 21, 28, 43, 47}},
        {"a spell",
         ringJam,
         SpellDish(SpellLighting),
         true,
         Cake(FormRing, {GlazeJam}, {}, SpellLighting),
         -2,
         {}},
        {"a spell without a cake",
         Dish{},
         SpellDish(SpellLighting),
         false,
         Dish{},
         -1,
         {19, 20, 21, 28}},
        {"a drink", ringJam, Drink(LiquidCola), false, ringJam, 19, {18, 20, 21, 41, 42}},
        {"nothing", ringJam, Dish{}, false, ringJam, 15, {41, 42}},
        {"a burnt cake",
         ringJam,
         [] {
             // Apart from dead, this is the plain ring that would be stacked on ringJam, so the
             // flag alone gets it refused, and without a hint.
             Dish burnt = PlainCake(FormRing);
             burnt.dead = 1;
             return burnt;
         }(),
         false,
         ringJam,
         -2,
         {}},
        {"a two-layer cake replaces",
         ringJam,
         Cake(FormRing, {GlazeChocolate, GlazeJam}),
         true,
         Cake(FormRing, {GlazeChocolate, GlazeJam}),
         -2,
         {}},
        {"another form replaces",
         ringJam,
         Cake(FormStar, {GlazeChocolate}),
         true,
         Cake(FormStar, {GlazeChocolate}),
         -2,
         {}},
    };
    for (const Case& c : cases) {
        auto machine = Make(GlazeJam, 1);
        // An empty held dish stands for an empty machine. Offering it would fail the assertion,
        // since PutContent is expected to return false for an empty dish.
        if (!c.held.IsEmpty()) {
            ASSERT_TRUE(machine->PutContent(c.held)) << c.name;
        }
        // Drops the hints of earlier rows and of the setup, so that LastFirst gives -2 when this
        // offer asks for none.
        tip.requests.clear();
        EXPECT_EQ(machine->PutContent(c.offered), c.taken) << c.name;
        EXPECT_TRUE(SameItem(machine->PeekContent(), c.after)) << c.name;
        EXPECT_EQ(tip.LastFirst(), c.hint) << c.name;
        // Without a request the list is empty after the clear above, and back() on an empty vector
        // is undefined.
        if (c.hint != -2) {
            EXPECT_EQ(tip.requests.back().candidates, c.alternatives) << c.name;
        }
    }
}

TEST_F(MachineTest, ABadLayerCountIsRefusedBeforeAnythingChanges) {
    auto machine = Make(GlazeChocolate, 1);
    const Dish held = Cake(FormRing, {GlazeJam});
    ASSERT_TRUE(machine->PutContent(held));
    // Forgets the sound of the valid cake, so that the count of 0 below covers the two bad offers
    // alone.
    sounds.Forget();
    LogCapture log;
    for (int layers : {0, 3}) {
        Dish bad = PlainCake(FormRing);
        bad.layerCount = static_cast<std::uint8_t>(layers);
        EXPECT_FALSE(machine->PutContent(bad));
        EXPECT_TRUE(SameItem(machine->PeekContent(), held));
        EXPECT_FALSE(machine->IsBusy());
    }
    EXPECT_EQ(sounds.Plays(machine->PutSound()), 0);
    EXPECT_EQ(log.Count(u"CCOChocolator::PutContent: Incorrect layers count - 0"), 1);
    EXPECT_EQ(log.Count(u"CCOChocolator::PutContent: Incorrect layers count - 3"), 1);
}

TEST_F(MachineTest, WhileBusyItRefusesGivesNothingAndWorksOn) {
    auto machine = Make(GlazeSugarmilk, 3);
    ASSERT_TRUE(machine->PutContent(PlainCake(FormRing)));
    Run(*machine, 60);
    EXPECT_TRUE(machine->GetContent().IsEmpty());
    EXPECT_EQ(tip.LastFirst(), 0);
    EXPECT_EQ(tip.requests.back().candidates, (std::vector<std::int32_t>{55}));
    EXPECT_FALSE(machine->PutContent(AdditionDish(AdditionNut)));
    // The counter stands at 7, just as it would without the take and the offer above: a refusal
    // neither resets nor advances the work.
    EXPECT_EQ(machine->GetGlazeCounter(), 60 - 54 + 1);  // started at tick 54
    ASSERT_TRUE(Finish(*machine));
    EXPECT_TRUE(SameItem(machine->PeekContent(), Cake(FormRing, {GlazeSugarmilk})));

    // No update has run since the work ended, so the fade-out has not begun and the loop is still
    // playing. After 51 more updates there would be nothing to pause.
    machine->PauseSounds();
    EXPECT_TRUE(sounds.State(machine->GlazingSound()).paused);
    machine->ResumeSounds();
    EXPECT_TRUE(sounds.State(machine->GlazingSound()).playing);

    machine->Dim();
    EXPECT_TRUE(Tinted(machine->StillImage(), DimTint));
    EXPECT_TRUE(Tinted(machine->CraneImage(), DimTint));
    EXPECT_TRUE(Tinted(machine->GlazeImage(), DimTint));
    // UndimBody lights the machine but leaves the glaze image dimmed; it takes Undim to restore
    // that too.
    machine->UndimBody();
    EXPECT_TRUE(Tinted(machine->MachineImage(), NormalTint));
    EXPECT_TRUE(Tinted(machine->GlazeImage(), DimTint));
    machine->Undim();
    EXPECT_TRUE(Tinted(machine->GlazeImage(), NormalTint));

    // Absent: hidden, takes nothing.
    machine->Reset();
    // Reset comes first, so that the refusals below stem from level 0 and not from work or a cake
    // left over.
    machine->SetLevel(0);
    EXPECT_FALSE(machine->StillImage().IsVisible());
    EXPECT_FALSE(machine->PutContent(PlainCake(FormRing)));
    EXPECT_TRUE(machine->GetContent().IsEmpty());
    machine->Close();
    EXPECT_FALSE(sounds.State(machine->GlazingSound()).playing);
}

}  // namespace

namespace {

// The narrow x is 128 less than the wide one for all three machines, for example 527 - 399, and
// the panning grows from -5 to 5 with x.
TEST_F(MachineTest, PlacesItselfAndPansItsSoundsByLayout) {
    const struct {
        int glaze;
        float x, narrowX;
        int pan;
        float craneX, craneY;
    } cases[] = {{GlazeChocolate, 527, 399, -5, 30, 43},
                 {GlazeJam, 602, 474, 0, 29, 44},
                 {GlazeSugarmilk, 676, 548, 5, 31, 44}};
    for (const auto& c : cases) {
        WideMode = 1;
        auto machine = Make(c.glaze, 1);
        EXPECT_PLACED(*machine, c.x, 525);
        EXPECT_FLOAT_EQ(machine->GetHeight(), 170);
        EXPECT_PLACED(machine->CraneImage(), c.craneX, c.craneY);
        for (CKSound* sound :
             {&machine->GlazingSound(), &machine->GlazeSound(), &machine->PutSound(),
              &machine->AdditionSound(), &machine->SeasameSound()})
            EXPECT_EQ(sound->GetPanning(), c.pan) << c.glaze;
        EXPECT_TRUE(machine->GlazingSound().IsLooped());
        EXPECT_FALSE(machine->GlazeSound().IsLooped());
        // Drawn back to front: body, the cake, its glaze, then the crane over it.
        const ComponentList& children = machine->GetChildren();
        // Asserted rather than expected, because the indices 2 and 4 below rely on five children.
        ASSERT_EQ(children.Size(), 5u);
        EXPECT_EQ(children.At(2), &machine->DishView());
        EXPECT_EQ(children.At(4), &machine->CraneImage());
        WideMode = 0;
        auto narrow = Make(c.glaze, 1);
        EXPECT_FLOAT_EQ(narrow->GetX(), c.narrowX);
    }
    // The last pass of the loop leaves the global mode narrow, so it is put back to wide for what
    // runs next.
    WideMode = 1;
}

}  // namespace
