#pragma once
// The rules model of a level: plain global data and free functions, no graphics. The
// playing scene drives it once a frame and on clicks, and mirrors its seats and slots in
// the kitchen objects and customers, which read its fields directly.

#include <array>
#include <cstdint>
#include <functional>

#include "game/rules/Dish.h"
#include "game/rules/LevelTable.h"
#include "game/rules/ObjectKind.h"

constexpr int kSeatCount = 3;
constexpr int kMaxPatience = 10000;
constexpr int kGlassesOnShelf = 6;
constexpr int kStockPlateCapacity = 5;

enum CustomerKind : std::int32_t {
    CustomerNone = 0,
    CustomerStudent = 1,
    CustomerNeila = 2,
    CustomerMage = 3,
    CustomerGhost = 4,
    CustomerTwins = 5,
    CustomerTwinsSecond = 6,  // the twins' second seat: no figure, no order of its own
    CustomerWitch = 7,
    CustomerWerewolf = 8,
    CustomerElfGirl = 9,
};

enum SeatState : std::int32_t {
    SeatEmpty = 0,
    SeatArriving = 1,
    SeatWaiting = 2,
    SeatLeaving = 3,  // patience ran out
};

// What the model knows of one kitchen object.
struct ObjectSlot {
    std::int32_t kind = 0;   // its own ObjectKind
    std::uint8_t level = 0;  // upgrade level this level; 0 = absent, every click refused
    Dish dish;               // what the object holds
    std::int32_t count = 0;  // plain cakes stocked (stock plates only)
    // The object is still making its dish (an oven baking it): the dish can be neither
    // taken nor built on until the object says it is done.
    std::uint8_t working = 0;
};

// One counter seat, 0 left to 2 right.
struct SeatOrder {
    std::int32_t customer = CustomerNone;
    Dish cake;   // empty when no cake is ordered
    Dish drink;  // empty when no drink is ordered
    std::uint8_t cakeServed = 0;
    std::uint8_t drinkServed = 0;
    std::int32_t waited = 0;  // ticks spent waiting
    std::int32_t state = SeatEmpty;
    std::int32_t patience = kMaxPatience;
    std::int32_t price = 0;        // accumulated by serving
    std::int32_t patienceAcc = 0;  // thousandths of a patience point

    // Every ordered item has been served.
    bool IsComplete() const;
};

// The dragon's next errand: throw `addition` onto the dish of object `target`.
struct DragonTask {
    std::uint8_t found = 0;
    std::int32_t addition = 0;
    std::int32_t target = 0;
};

namespace LevelModel {

extern std::uint8_t CurrentLevel;
extern std::int32_t TimeTotal;  // ticks
extern std::int32_t TimeLeft;   // ticks; goes below 0 while the last customers leave
extern std::int32_t StarGoal;
extern std::int32_t CupGoal;
extern std::int32_t LevelMoney;
extern std::uint8_t ArrivalsOpen;
extern std::int32_t CustomersSpawned;
extern std::int32_t CakeAdditionKinds;   // addition kinds for cakes present this level
extern std::int32_t DrinkAdditionKinds;  // addition kinds for drinks present this level
extern std::int32_t GlassesLeft;
extern Dish Hand;  // the carried item as the model knows it
extern std::array<ObjectSlot, kObjectKindCount> ObjectSlots;
extern std::array<SeatOrder, kSeatCount> Seats;

// Level selection and start.
// Takes the level's time limit and goals; a level outside the table is refused and
// nothing changes.
bool SelectLevel(std::uint8_t level);
void InitObjects();
void StartLevel();
void ResetSeats();
void ClearHand();
// The seconds StartLevel seeds the generator with; empty restores the system clock.
void SetSeedClock(std::function<std::uint32_t()> secondsNow);

// One step of the level: patience, arrivals and orders, the time.
void Tick();

// The player's actions on kitchen objects.
bool ClickObject(int kind);
void MarkDead(int kind);
// The object has finished the dish it was making; the oven calls it when its cake is ready.
void FinishWork(int kind);
void AddAddition(std::int32_t addition, int kind);

// Serving and payment.
bool Serve(int seat);
void PaySeat(int seat);
void ClearSeat(int seat);
void BirdBonus();
DragonTask FindDragonTask();

// Whether the kitchen object is there this level.
bool IsPresent(int kind);
// Spell 1..3 has been learned by the player.
bool IsSpellLearned(std::int32_t spell);

}  // namespace LevelModel
