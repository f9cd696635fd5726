// Which tutorial step is due, from snapshots of the scene.

#include <gtest/gtest.h>

#include <initializer_list>

#include "game/play/TutorialTriggers.h"

namespace {

// Every step already shown except these.
TutorialSnapshot AllShownBut(std::initializer_list<int> steps) {
    // Both goals and the clock start away from their triggers: further down, panelMoney equal to
    // starGoal makes step 18 due and a timeLeft of 0 makes step 28 due.
    TutorialSnapshot s;
    s.hintShown.fill(1);
    for (int step : steps)
        s.hintShown[step] = 0;
    s.starGoal = 100;
    s.cupGoal = 200;
    s.timeLeft = 1000;
    return s;
}

Dish ChocolateRing() {
    Dish d = PlainCake(FormRing);
    d.layers[0] = GlazeChocolate;
    return d;
}

// Sets figure and ready together, since the seat steps need both. Without a drink argument the
// order holds a default Dish, which counts as empty.
void Seat(TutorialSnapshot& s, int seat, const Dish& cake, const Dish& drink = Dish{}) {
    s.seats[seat].figure = true;
    s.seats[seat].ready = true;
    s.seats[seat].order.customer = CustomerStudent;
    s.seats[seat].order.cake = cake;
    s.seats[seat].order.drink = drink;
}

struct Case {
    const char* name;
    TutorialSnapshot snapshot;
    std::int32_t step;
};

TEST(TutorialTriggersTest, FirstDueStepInTheTablesOrder) {
    std::vector<Case> cases;
    TutorialSnapshot fresh;
    fresh.starGoal = 100;
    fresh.cupGoal = 200;
    fresh.timeLeft = 1000;
    cases.push_back({"a new profile starts with step 0", fresh, 0});

    // push_back copies the snapshot into its Case, so s can be changed from one case to the next
    // without touching the earlier ones.
    TutorialSnapshot s = fresh;
    s.hintShown[0] = 1;
    cases.push_back({"then step 1", s, 1});
    s.hintShown[1] = 1;
    cases.push_back({"nobody at the middle seat", s, 8});
    Seat(s, 1, ChocolateRing());
    s.seats[1].ready = false;
    // A figure that is not ready yet opens none of the seat steps, and as one stands there
    // step 8 is not due either.
    cases.push_back({"a figure not yet ready", s, -1});
    s.seats[1].ready = true;
    cases.push_back({"a ready figure at the middle seat", s, 2});

    s = AllShownBut({12, 13, 14, 15, 16});
    s.currentLevel = 1;
    Seat(s, 1, ChocolateRing());
    cases.push_back({"gate G opens step 12 on level 1", s, 12});
    s.currentLevel = 2;
    cases.push_back({"on level 2 the gate is shut: step 16", s, 16});

    s = AllShownBut({20, 25, 31});
    Seat(s, 1, ChocolateRing());
    cases.push_back({"an empty hand fits every order", s, -1});
    s.hand = PlainCake(FormRing);
    // The loop needs the machine kinds to be consecutive numbers with ObjectJamMachine among them.
    // One machine left idle would suppress step 25, as the next case shows.
    for (int k = ObjectChocolateMachine; k <= ObjectMilkMachine; ++k) {
        s.slotLevel[k] = 1;
        s.busy[k] = true;
    }
    cases.push_back({"a plain cake with every machine busy", s, 25});
    s.busy[ObjectJamMachine] = false;
    cases.push_back({"a plain cake with a free machine", s, -1});
    // The jam machine is still not busy here; level 0 alone keeps it from counting as free.
    s.slotLevel[ObjectJamMachine] = 0;
    cases.push_back({"a machine that is not there is not free", s, 25});
    s.hand = PlainCake(FormStar);
    s.hand.layers[0] = GlazeJam;
    cases.push_back({"a glazed star cake nobody can get", s, 20});
    // Marks step 20 as shown, since this same hand would still make it due and the next two cases
    // are about step 31.
    s.hintShown[20] = 1;
    cases.push_back({"the plates' step needs an owned plate", s, -1});
    s.upgrades[ObjectRightPlate] = 1;
    cases.push_back({"with a plate owned", s, 31});
    s.subSceneOpen = true;
    cases.push_back({"never while a panel is open", s, -1});

    s = AllShownBut({28, 18, 19});
    s.timeLeft = 0;
    cases.push_back({"the money bar at the star goal comes first", s, -1});
    // Only the stored copy gets the money and the expected step, replacing the -1 pushed above. s
    // keeps timeLeft 0 and then gets 99, one short of the star goal, so step 28 takes over from
    // step 18.
    cases.back().snapshot.panelMoney = 100;
    cases.back().step = 18;
    s.panelMoney = 99;
    cases.push_back({"time up", s, 28});

    s = AllShownBut({29});
    s.hand = PlainCake(FormWave);
    s.hand.dead = 1;
    cases.push_back({"a burnt cake in hand", s, 29});

    s = AllShownBut({22, 23, 24});
    Dish cherry = ChocolateRing();
    cherry.AppendAddition(AdditionCherry);
    Seat(s, 0, cherry);
    cases.push_back({"a cherry-first order", s, 22});
    s.hintShown[22] = 1;
    cases.push_back({"the second cherry step", s, 23});
    s.hintShown[23] = 1;
    // This case marks the machine as owned through upgrades, not slotLevel, and its content equals
    // the order at seat 0 except for the cherry.
    s.upgrades[ObjectJamMachine] = 1;
    s.content[ObjectJamMachine] = ChocolateRing();
    cases.push_back({"a machine holds the cake without its cherry", s, 24});

    s = AllShownBut({30});
    Dish twoTiers = ChocolateRing();
    twoTiers.layerCount = 2;
    twoTiers.layers[1] = GlazeJam;
    Seat(s, 2, twoTiers);
    cases.push_back({"a two-tier cake ordered", s, 30});
    s.seats[2].order.cakeServed = 1;
    cases.push_back({"already served", s, -1});

    for (const Case& c : cases)
        EXPECT_EQ(DueTutorialStep(c.snapshot), c.step) << c.name;
}

}  // namespace
