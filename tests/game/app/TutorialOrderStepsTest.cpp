// The kitchen tips that look at the customers' orders when they open (cherry orders, the
// lighting spell) and the one that looks at the assembly plates the player owns: which
// customers and objects each lights, and where its arrows stand, in both layouts.

#include <set>

#include "game/app/TutorialLinks.h"
#include "game/panels/CSubSceneTutorial.h"
#include "tests/game/campaign/TipTargets.h"
#include "tests/game/play/GameFixture.h"

namespace {

bool IsDimTint(KColor c) {
    return c.red == DimTint.red && c.green == DimTint.green && c.blue == DimTint.blue;
}

bool Dimmed(CKComponent* c) {
    if (auto* image = dynamic_cast<CKCImage*>(c); image != nullptr && IsDimTint(image->GetColor()))
        return true;
    if (auto* frame = dynamic_cast<CKCFrame*>(c)) {
        const ComponentList& children = frame->GetChildren();
        for (std::size_t i = 0; i < children.Size(); ++i)
            if (Dimmed(children.At(i))) return true;
    }
    return false;
}

Dish Cake(std::int32_t form, std::int32_t glaze, std::initializer_list<std::int32_t> additions,
          std::int32_t spell = SpellNone) {
    Dish d;
    d.type = DishCake;
    d.form = form;
    d.layerCount = 1;
    d.layers[0] = glaze;
    for (std::int32_t a : additions)
        d.AppendAddition(a);
    d.spell = spell;
    return d;
}

Dish Drink(std::int32_t liquid, std::initializer_list<std::int32_t> additions,
           std::int32_t spell = SpellNone) {
    Dish d;
    d.type = DishDrink;
    d.liquid = liquid;
    for (std::int32_t a : additions)
        d.AppendAddition(a);
    d.spell = spell;
    return d;
}

class TutorialOrderStepsTest : public GameTest, public ::testing::WithParamInterface<bool> {
  protected:
    ~TutorialOrderStepsTest() override {
        SubSceneTutorial.Game = {};
        SubSceneTutorial.Hosts = {};
        if (EngineStarted) CKEngine::Free();
    }

    void Begin() {
        ASSERT_NO_FATAL_FAILURE(OpenLevel(59, GetParam()));
        SubSceneTutorial.Initialize();
        CKEngine::RegisterSubScene(&SubSceneTutorial);
        CSceneGame* game = scene.get();
        TutorialHost& host = SubSceneTutorial.Hosts[TutorialModeGame];
        host.dimAll = [game] { game->DimAll(); };
        host.undimAll = [game] { game->UndimAll(); };
        TutorialGameHooks& hooks = SubSceneTutorial.Game;
        hooks.highlightObject = [game](std::int32_t kind) { game->HighlightObject(kind); };
        hooks.highlightCustomer = [game](std::int32_t seat) { game->HighlightCustomer(seat); };
        hooks.highlightPanel = [game] { game->HighlightPanel(); };
        hooks.highlightWorkplace = [game] { game->HighlightWorkplace(); };
        hooks.seatLights = [this, game](std::int32_t step) {
            TutorialSnapshot s = game->TakeTutorialSnapshot();
            for (const auto& [kind, dish] : held)
                s.content[static_cast<std::size_t>(kind)] = dish;
            return TutorialSeatLights(step, s);
        };
        hooks.ownsPlate = [](std::int32_t plate) {
            return UpgradeLevels[static_cast<std::size_t>(plate)] != 0;
        };
    }

    // Customers at the seats with their orders, until every one of them is ready.
    void Seat(std::initializer_list<std::pair<int, SeatOrder>> seats) {
        for (const auto& [seat, order] : seats) {
            SeatOrder& s = LevelModel::Seats[static_cast<std::size_t>(seat)];
            s = order;
            s.state = SeatWaiting;
            if (order.customer == CustomerTwins) {
                LevelModel::Seats[static_cast<std::size_t>(seat + 1)] = SeatOrder{};
                LevelModel::Seats[static_cast<std::size_t>(seat + 1)].customer =
                    CustomerTwinsSecond;
                LevelModel::Seats[static_cast<std::size_t>(seat + 1)].state = SeatWaiting;
            }
        }
        for (int i = 0; i < 600; ++i) {
            bool ready = true;
            for (const auto& [seat, order] : seats) {
                CCClient* figure = scene->SeatFigure(seat);
                ready = ready && figure != nullptr && figure->IsReady();
            }
            if (ready) return;
            // The model stands still: only the figures walk in.
            LevelModel::TimeLeft = LevelModel::TimeTotal;
            for (const auto& [seat, order] : seats)
                LevelModel::Seats[static_cast<std::size_t>(seat)].patience = kMaxPatience;
            Run(1);
        }
        FAIL() << "the customers did not sit down";
    }

    static SeatOrder Order(std::int32_t customer, Dish cake, Dish drink = Dish{}) {
        SeatOrder o;
        o.customer = customer;
        o.cake = cake;
        o.drink = drink;
        return o;
    }

    std::set<int> LitSeats() {
        std::set<int> lit;
        for (int seat = 0; seat < kSeatCount; ++seat)
            if (scene->SeatFigure(seat) != nullptr && !Dimmed(scene->SeatFigure(seat)))
                lit.insert(seat);
        return lit;
    }

    // The kitchen objects (not the decorations, the plates or the spell list) left lit.
    std::set<int> LitObjects() {
        std::set<int> lit;
        for (int kind : {ObjectRingForm, ObjectStarForm, ObjectWaveForm, ObjectChocolateMachine,
                         ObjectJamMachine, ObjectMilkMachine, ObjectWaterBottle, ObjectColaBottle,
                         ObjectChampagneBottle, ObjectGlasses, ObjectRingStock, ObjectStarStock,
                         ObjectWaveStock, ObjectDragon})
            if (!Dimmed(scene->ObjectOf(kind))) lit.insert(kind);
        for (int item = 0; item < kAdditionKindCount; ++item)
            if (!IsDimTint(scene->Additions().ItemImage(item).GetColor()))
                lit.insert(ObjectCherry + item);
        return lit;
    }

    int ShownArrows() {
        int shown = 0;
        for (TutorialArrow& a : SubSceneTutorial.Arrows)
            shown += a.picture.IsVisible() ? 1 : 0;
        return shown;
    }

    // The step shown over the kitchen; a tip shown before it is still open.
    void Show(int step) { SubSceneTutorial.ShowGameStep(step); }

    std::vector<std::pair<int, Dish>> held;
};

TEST_P(TutorialOrderStepsTest, CherryOrdersLightTheirCustomersAndTheArrowsStandAtTheLastSeat) {
    Begin();
    Seat({{0, Order(CustomerMage, Cake(FormStar, GlazeJam, {AdditionCherry}))},
          {1, Order(CustomerStudent, Cake(FormRing, GlazeChocolate, {}))},
          {2, Order(CustomerWitch, Cake(FormWave, GlazeChocolate, {AdditionStrawberry}),
                    Drink(LiquidCola, {AdditionCherry}))}});
    Show(22);
    EXPECT_EQ(LitSeats(), (std::set<int>{0, 2}));
    EXPECT_EQ(LitObjects(), std::set<int>{});
    EXPECT_EQ(ShownArrows(), 2);
    EXPECT_EQ(LookFault(*scene, SubSceneTutorial, 22), "");
    // The arrows end on either side of the last seat that qualifies.
    const float x = (GetParam() ? 350.0f : 222.0f) + 170 * 2;
    EXPECT_EQ(SubSceneTutorial.Arrows[0].x2, x);
    EXPECT_EQ(SubSceneTutorial.Arrows[1].x2, x + 200);

    // Step 23 lights the cake's form and machine; seat 2's cake has no cherry, so its
    // drink's bottle is lit instead.
    Show(23);
    EXPECT_EQ(LitSeats(), (std::set<int>{0, 2}));
    EXPECT_EQ(LitObjects(), (std::set<int>{ObjectStarForm, ObjectJamMachine, ObjectColaBottle}));
    EXPECT_EQ(LookFault(*scene, SubSceneTutorial, 23), "");
}

TEST_P(TutorialOrderStepsTest, CakeWithTheCherryDecidesBeforeTheDrinkAndTwinsMoveTheArrows) {
    Begin();
    Seat({{0, Order(CustomerTwins, Cake(FormRing, GlazeSugarmilk, {AdditionCherry}),
                    Drink(LiquidWater, {AdditionCherry}))}});
    Show(23);
    EXPECT_EQ(LitSeats(), std::set<int>{0});
    EXPECT_EQ(LitObjects(), (std::set<int>{ObjectRingForm, ObjectMilkMachine}));
    // The twins stand between two seats: their arrows move 110 to the right.
    const float x = (GetParam() ? 350.0f : 222.0f) + 110;
    EXPECT_EQ(SubSceneTutorial.Arrows[0].x2, x);
    EXPECT_EQ(SubSceneTutorial.Arrows[1].x2, x + 200);
    EXPECT_EQ(LookFault(*scene, SubSceneTutorial, 23), "");

    // Step 24 tests machines and bottles both: what lacks only the cherry is lit, with the
    // cherry on the shelf; no customer, no arrow.
    held = {{ObjectMilkMachine, Cake(FormRing, GlazeSugarmilk, {})},
            {ObjectJamMachine, Cake(FormRing, GlazeJam, {})},
            {ObjectWaterBottle, Drink(LiquidWater, {})}};
    Show(24);
    EXPECT_EQ(LitSeats(), std::set<int>{});
    EXPECT_EQ(LitObjects(), (std::set<int>{ObjectMilkMachine, ObjectWaterBottle, ObjectCherry}));
    EXPECT_EQ(ShownArrows(), 0);
}

TEST_P(TutorialOrderStepsTest, LightingOrdersLightTheirPartsAndTheRune) {
    Begin();
    Seat({{1, Order(CustomerGhost, Dish{},
                    Drink(LiquidChampagne, {AdditionLemon, AdditionParasol}, SpellLighting))}});
    Show(26);
    EXPECT_EQ(LitSeats(), std::set<int>{1});
    EXPECT_EQ(LitObjects(), (std::set<int>{ObjectChampagneBottle, ObjectLemon, ObjectParasol}));
    EXPECT_EQ(ShownArrows(), 2);
    EXPECT_EQ(LookFault(*scene, SubSceneTutorial, 26), "");

    // Step 27 lights the bottle that holds the order but for its spell.
    held = {{ObjectChampagneBottle, Drink(LiquidChampagne, {AdditionLemon, AdditionParasol})},
            {ObjectColaBottle, Drink(LiquidCola, {AdditionLemon, AdditionParasol})}};
    Show(27);
    EXPECT_EQ(LitSeats(), std::set<int>{});
    EXPECT_EQ(LitObjects(), std::set<int>{ObjectChampagneBottle});
    EXPECT_EQ(ShownArrows(), 0);

    // No qualifying seat: the text over the dimmed kitchen, no arrow, nothing lit.
    LevelModel::Seats[1].drink.spell = SpellNone;
    Show(26);
    EXPECT_EQ(LitSeats(), std::set<int>{});
    EXPECT_EQ(LitObjects(), std::set<int>{});
    EXPECT_EQ(ShownArrows(), 0);
}

TEST_P(TutorialOrderStepsTest, PlateArrowsFollowThePlatesOwned) {
    Begin();
    struct Case {
        std::uint8_t left, right;
        bool arrow0, arrow1;
    };
    for (const Case& c :
         {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{1, 1, true, true}}) {
        UpgradeLevels[ObjectLeftPlate] = c.left;
        UpgradeLevels[ObjectRightPlate] = c.right;
        Show(31);
        EXPECT_EQ(SubSceneTutorial.Arrows[0].picture.IsVisible(), c.arrow0);
        EXPECT_EQ(SubSceneTutorial.Arrows[1].picture.IsVisible(), c.arrow1);
        EXPECT_EQ(LookFault(*scene, SubSceneTutorial, 31), "") << int(c.left) << int(c.right);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, TutorialOrderStepsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Wide" : "Narrow";
                         });

}  // namespace
