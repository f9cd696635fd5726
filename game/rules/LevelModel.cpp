/*
 * Holds the shared state of a level and prepares it for play. InitObjects numbers the object slots
 * and leaves them absent, SelectLevel copies the goals and time limit out of a table row, and
 * StartLevel turns the player's upgrades into present objects and resets the hand, seats and
 * counters. SelectLevel has to run before StartLevel, which fills TimeLeft from TimeTotal.
 */
#include "game/rules/LevelModel.h"

#include <ctime>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/rules/ProfileVariables.h"

// A dish that was not ordered counts as done, so a vacant seat is complete too; PaySeat therefore
// also checks for a customer.
bool SeatOrder::IsComplete() const {
    return (cake.IsEmpty() || cakeServed) && (drink.IsEmpty() || drinkServed);
}

namespace LevelModel {

std::uint8_t CurrentLevel = 0;
std::int32_t TimeTotal = 0;
std::int32_t TimeLeft = 0;
std::int32_t StarGoal = 0;
std::int32_t CupGoal = 0;
std::int32_t LevelMoney = 0;
std::uint8_t ArrivalsOpen = 0;
std::int32_t CustomersSpawned = 0;
std::int32_t CakeAdditionKinds = 0;
std::int32_t DrinkAdditionKinds = 0;
std::int32_t GlassesLeft = 0;
Dish Hand;
std::array<ObjectSlot, kObjectKindCount> ObjectSlots{};
std::array<SeatOrder, kSeatCount> Seats{};

namespace {

// Built on the first call, so a clock can be set even while other globals are still being
// initialised.
std::function<std::uint32_t()>& SeedClock() {
    static std::function<std::uint32_t()> clock;
    return clock;
}

std::uint32_t SecondsNow() {
    const auto& clock = SeedClock();
    return clock ? clock() : static_cast<std::uint32_t>(std::time(nullptr));
}

int CountPresent(std::initializer_list<ObjectKind> kinds) {
    int count = 0;
    for (ObjectKind kind : kinds)
        count += IsPresent(kind) ? 1 : 0;
    return count;
}

}  // namespace

bool IsPresent(int kind) {
    return kind >= 0 && kind < kObjectKindCount && ObjectSlots[kind].level != 0;
}

// Reads UpgradeLevels rather than ObjectSlots, so the answer does not depend on StartLevel. The
// sum needs the spell objects to follow ObjectAromaLamp directly, in spell order.
bool IsSpellLearned(std::int32_t spell) {
    return spell >= SpellLighting && spell <= SpellSparkling &&
           UpgradeLevels[ObjectAromaLamp + spell] != 0;
}

void SetSeedClock(std::function<std::uint32_t()> secondsNow) {
    SeedClock() = std::move(secondsNow);
}

bool SelectLevel(std::uint8_t level) {
    if (level >= kLevelCount) {
        LogFormat(LogError, u"LevelModel::SelectLevel: level (%d) more than table size (%d)", level,
                  kLevelCount);
        return false;
    }
    CurrentLevel = level;
    const LevelTableRow& row = LevelTable[level];
    CupGoal = row.cupGoal;
    StarGoal = row.starGoal;
    TimeTotal = row.timeLimit;
    return true;
}

void InitObjects() {
    for (int kind = 0; kind < kObjectKindCount; ++kind) {
        ObjectSlots[kind].kind = kind;
        ObjectSlots[kind].level = 0;
        ObjectSlots[kind].dish = EmptyDish();
        ObjectSlots[kind].working = 0;
    }
}

void StartLevel() {
    for (int kind = 0; kind < kObjectKindCount; ++kind) {
        ObjectSlots[kind].level = UpgradeLevels[kind];
        ObjectSlots[kind].dish = EmptyDish();
        ObjectSlots[kind].working = 0;
    }
    RandomSeed(SecondsNow());
    ResetSeats();
    TimeLeft = TimeTotal;
    LevelMoney = 0;
    // IsPresent reads the slot levels copied above, so the counting must stay after that loop.
    // Cherry counts for both: with only cherry and lemon present, cakes get 1 and drinks 2.
    CakeAdditionKinds = CountPresent({ObjectCherry, ObjectStrawberry, ObjectNut, ObjectSeasame});
    DrinkAdditionKinds = CountPresent({ObjectCherry, ObjectLemon, ObjectParasol});
    Hand = EmptyDish();
    for (ObjectKind stock : {ObjectRingStock, ObjectStarStock, ObjectWaveStock}) {
        ObjectSlots[stock].count = 0;
    }
    ArrivalsOpen = 0;
    CustomersSpawned = 0;
    GlassesLeft = kGlassesOnShelf;
}

void ResetSeats() {
    for (SeatOrder& seat : Seats)
        seat = SeatOrder{};
}

void ClearHand() {
    Hand = EmptyDish();
}

}  // namespace LevelModel
