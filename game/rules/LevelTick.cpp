// One tick of a level: the patience of waiting customers, arrivals with their orders, and
// the level's time.

#include <algorithm>
#include <vector>

#include "engine/base/Random.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"

namespace LevelModel {
namespace {

// The kitchen always holds what an order needs (the starting ovens and chocolate machine
// never go away, the level table asks for the water bottle before drinks are ordered), but
// a broken kitchen must not hang the level: redraws are bounded, then a scan decides.
constexpr int kMaxRedraws = 1000;
constexpr int kNothing = -1;

template <class Accept>
int DrawUntil(int modulus, Accept accept) {
    for (int i = 0; i < kMaxRedraws; ++i) {
        const int value = RandomRaw() % modulus;
        if (accept(value)) return value;
    }
    for (int value = 0; value < modulus; ++value) {
        if (accept(value)) return value;
    }
    return kNothing;
}

bool IsBusy(const SeatOrder& seat) {
    return seat.customer != CustomerNone && seat.customer != CustomerTwinsSecond;
}

bool HasUnservedCake(const SeatOrder& seat) {
    return IsBusy(seat) && seat.cake.type == DishCake && !seat.cakeServed;
}

bool HasUnservedDrink(const SeatOrder& seat) {
    return IsBusy(seat) && seat.drink.type == DishDrink && !seat.drinkServed;
}

// The seats other than the arriving one.
std::array<const SeatOrder*, kSeatCount - 1> OtherSeats(int seat) {
    std::array<const SeatOrder*, kSeatCount - 1> others{};
    int n = 0;
    for (int s = 0; s < kSeatCount; ++s) {
        if (s != seat) others[n++] = &Seats[s];
    }
    return others;
}

void StartWaiting(SeatOrder& seat) {
    seat.state = SeatArriving;
    seat.patience = kMaxPatience;
    seat.patienceAcc = 0;
    seat.price = 0;
}

void LosePatience(SeatOrder& seat) {
    const int level = CurrentLevel;
    seat.waited += 1;
    if (seat.patience > 0 && level > 0) seat.patience -= 1;
    seat.patienceAcc -= 250 + 25 * level;
    const std::int32_t who = seat.customer;
    if (IsPresent(ObjectNeonLogo) && level >= 40) {
        seat.patienceAcc += 250;
        if (who == CustomerStudent || who == CustomerNeila || who == CustomerTwins ||
            who == CustomerElfGirl) {
            seat.patienceAcc += 250;
        }
    }
    if (IsPresent(ObjectBird) && level >= 20) seat.patienceAcc += 250;
    if (IsPresent(ObjectAromaLamp) && level >= 20) {
        seat.patienceAcc += 200;
        if (who == CustomerMage || who == CustomerGhost || who == CustomerWitch ||
            who == CustomerWerewolf) {
            seat.patienceAcc += 200;
        }
    }
    if (seat.patienceAcc <= -1000 && seat.patience > 0) {
        seat.patience -= 1;
        seat.patienceAcc += 1000;
    } else if (seat.patienceAcc >= 1000 && seat.patience < kMaxPatience) {
        seat.patience += 1;
        seat.patienceAcc -= 1000;
    }
    if (seat.patience == 0) seat.state = SeatLeaving;
}

// The first customers of levels 0, 1 and 6 teach the game; they sit at the middle seat.
// Returns false when the general rule applies.
bool ScriptedArrival(int s) {
    Dish cake, drink;
    std::int32_t customer = CustomerMage;
    if (CurrentLevel == 0 && CustomersSpawned < 3) {
        static constexpr std::int32_t kCustomers[] = {CustomerMage, CustomerWitch,
                                                      CustomerWerewolf};
        customer = kCustomers[CustomersSpawned];
        cake = PlainCake(CustomersSpawned);  // Ring, Star, Wave in turn
        cake.layers[0] = GlazeChocolate;
    } else if (CurrentLevel == 1 && CustomersSpawned == 0) {
        drink = FilledDrink(LiquidWater);
    } else if (CurrentLevel == 6 && CustomersSpawned == 0) {
        drink = FilledDrink(LiquidWater);
        drink.spell = SpellLighting;
    } else {
        return false;
    }
    if (s != 1) return true;  // the other seats stay empty meanwhile
    SeatOrder& seat = Seats[s];
    StartWaiting(seat);
    seat.customer = customer;
    seat.cake = cake;
    seat.drink = drink;
    seat.cakeServed = 0;
    seat.drinkServed = 0;
    seat.waited = 0;
    CustomersSpawned += 1;
    return true;
}

bool IsAcceptableCustomer(int k, int s) {
    const int level = CurrentLevel;
    if (level < 10 && (k == 0 || k == 1 || k == 2)) return false;
    if (level >= 10 && level < 30 && (k == 0 || k == 2)) return false;
    if (level >= 30 && k == 0) return false;
    if (k == 5 || k == 6 || k == 10) {
        if (s > 1 || Seats[s + 1].customer != CustomerNone) return false;
    }
    for (const SeatOrder* other : OtherSeats(s)) {
        if (other->customer == k) return false;
    }
    return true;
}

// Glaze balance between the cake orders at the counter: a glaze used by fewer layers is
// preferred, and a missing machine counts as used a lot.
struct GlazeBalance {
    std::array<int, 4> count{};  // by glaze 1..3

    void Normalise() {
        const int least = std::min({count[1], count[2], count[3]});
        for (int g = 1; g <= 3; ++g)
            count[g] -= least;
    }

    int Draw() const {
        const auto hasMachine = [](int g) { return IsPresent(ObjectChocolateMachine + g - 1); };
        int g = RandomU8(1, 3);
        for (int redraws = 0; !hasMachine(g) || (redraws < 100 && count[g] > 1); ++redraws) {
            if (redraws >= 100 + kMaxRedraws) {
                for (g = 1; g <= 3; ++g) {
                    if (hasMachine(g)) return g;
                }
                return kNothing;
            }
            g = RandomRaw() % 3 + 1;
        }
        return g;
    }
};

// The optional basis of an order: a plate, machine or bottle dish that the order can be
// made from, or just a form or liquid that no other seat asks for yet.
struct BasisSource {
    ObjectKind kind;
    float chance;
};

bool IsReservedPlate(int plate, int s, bool cake) {
    const Dish& held = ObjectSlots[plate].dish;
    for (const SeatOrder* other : OtherSeats(s)) {
        if (cake && HasUnservedCake(*other) && CanBecome(held, other->cake)) return true;
        if (!cake && HasUnservedDrink(*other) && CanBecome(held, other->drink)) return true;
    }
    return false;
}

Dish ChooseBasis(int s, std::int32_t type, const BasisSource (&sources)[3]) {
    const bool cake = type == DishCake;
    for (int plate : {ObjectLeftPlate, ObjectRightPlate}) {
        const float chance = plate == ObjectLeftPlate ? 60.0f : 80.0f;
        if (IsPresent(plate) && ObjectSlots[plate].dish.type == type && Chance(chance) &&
            !IsReservedPlate(plate, s, cake)) {
            return ObjectSlots[plate].dish;
        }
    }
    for (const BasisSource& source : sources) {
        if (IsPresent(source.kind) && ObjectSlots[source.kind].dish.type == type &&
            Chance(source.chance)) {
            return ObjectSlots[source.kind].dish;
        }
    }
    if (!Chance(90.0f)) return EmptyDish();
    std::vector<std::int32_t> free;
    if (cake) {
        for (std::int32_t form = FormRing; form <= FormWave; ++form) {
            bool used = false;
            for (const SeatOrder* other : OtherSeats(s)) {
                used = used || (HasUnservedCake(*other) && other->cake.form == form);
            }
            if (!used) free.push_back(form);
        }
    } else {
        for (std::int32_t liquid = LiquidWater; liquid <= LiquidChampagne; ++liquid) {
            bool used = !IsPresent(ObjectWaterBottle + liquid - 1);
            for (const SeatOrder* other : OtherSeats(s)) {
                used = used || (HasUnservedDrink(*other) && other->drink.liquid == liquid);
            }
            if (!used) free.push_back(liquid);
        }
    }
    if (free.empty()) return EmptyDish();
    const std::int32_t pick = free[RandomU8(0, static_cast<std::uint8_t>(free.size() - 1))];
    // Only the form or the liquid: no layers, so that nothing of it is copied but the wish.
    Dish basis;
    basis.type = type;
    if (cake) {
        basis.form = pick;
    } else {
        basis.liquid = pick;
    }
    return basis;
}

int DrawAdditionCount(int kinds) {
    int count = 0;
    if (kinds >= 1) count = RandomU8(0, 1);
    if (CurrentLevel >= 10 && kinds >= 2) count = RandomU8(0, 2);
    if (CurrentLevel >= 20 && kinds >= 3) count = RandomU8(0, 3);
    return count;
}

// Starts the order's additions with the basis's and draws the rest among the present
// kinds that suit the item.
void FillAdditions(Dish& order, const Dish& basis, int kinds, bool (*suits)(std::int32_t)) {
    int count = DrawAdditionCount(kinds);
    if (basis.type == order.type) {
        count = std::max(count, basis.Additions());
        for (int i = 0; i < basis.Additions(); ++i)
            order.AppendAddition(basis.additions[i]);
    }
    count = std::min(count, kMaxAdditions);
    while (order.Additions() < count) {
        const int kind = DrawUntil(kAdditionKindCount, [&](int k) {
            return suits(k) && IsPresent(ObjectCherry + k) && !order.HasAddition(k);
        });
        if (kind == kNothing) break;
        order.AppendAddition(kind);
    }
}

// The cake an arriving customer at seat s orders, and the basis it was made from. An
// empty cake when the kitchen cannot make one.
Dish MakeCakeOrder(int s, Dish& basis) {
    static constexpr BasisSource kMachines[3] = {
        {ObjectChocolateMachine, 2.0f}, {ObjectJamMachine, 2.2f}, {ObjectMilkMachine, 2.4f}};
    basis = ChooseBasis(s, DishCake, kMachines);
    const bool fromCake = basis.type == DishCake;

    Dish order;
    order.type = DishCake;
    order.form =
        fromCake ? basis.form
                 : DrawUntil(kCakeFormCount, [](int f) { return IsPresent(ObjectRingForm + f); });
    if (order.form == kNothing) return EmptyDish();

    int layers = 1;
    if (CurrentLevel > 15) layers = RandomU8(1, 2);
    if (CurrentLevel == 16 && CustomersSpawned == 1) layers = 2;
    if (fromCake && basis.Layers() > layers) layers = basis.Layers();
    order.layerCount = static_cast<std::uint8_t>(layers);

    GlazeBalance balance;
    for (int g = 1; g <= 3; ++g) {
        if (!IsPresent(ObjectChocolateMachine + g - 1)) balance.count[g] = 250;
    }
    for (const SeatOrder* other : OtherSeats(s)) {
        if (!HasUnservedCake(*other)) continue;
        for (int i = 0; i < other->cake.Layers(); ++i) {
            const std::int32_t g = other->cake.layers[i];
            if (g >= 1 && g <= 3) balance.count[g] += 1;
        }
    }
    balance.Normalise();

    if (fromCake && basis.Layers() == 2) {
        order.layers = basis.layers;
    } else if (fromCake && basis.Layers() == 1) {
        // The basis becomes the top layer; a one-layer order keeps nothing of its glaze.
        if (layers == 2) order.layers[1] = basis.layers[0];
        order.layers[0] = balance.Draw();
        if (order.layers[0] == kNothing) return EmptyDish();
    } else {
        for (int i = 0; i < layers; ++i) {
            const int g = balance.Draw();
            if (g == kNothing) return EmptyDish();
            order.layers[i] = g;
            balance.count[g] += 1;
            balance.Normalise();
        }
    }

    FillAdditions(order, basis, CakeAdditionKinds, IsCakeAddition);
    return order;
}

Dish MakeDrinkOrder(int s, Dish& basis) {
    static constexpr BasisSource kBottles[3] = {
        {ObjectWaterBottle, 2.0f}, {ObjectColaBottle, 2.2f}, {ObjectChampagneBottle, 2.4f}};
    basis = ChooseBasis(s, DishDrink, kBottles);

    Dish order;
    order.type = DishDrink;
    if (basis.type == DishDrink && basis.liquid != LiquidEmpty) {
        order.liquid = basis.liquid;
    } else {
        order.liquid =
            DrawUntil(4, [](int l) { return l != 0 && IsPresent(ObjectWaterBottle + l - 1); });
        if (order.liquid == kNothing) return EmptyDish();
    }
    FillAdditions(order, basis, DrinkAdditionKinds, IsDrinkAddition);
    return order;
}

// A wish for a spell: r 3..5 asks for spell r - 2 on the cake, 6..8 for spell r - 5 on the
// drink. A basis that carried a spell always asks for one on its item.
void WishSpell(Dish& cake, const Dish& cakeBasis, Dish& drink, const Dish& drinkBasis) {
    int r = RandomU8(0, 9);
    const auto spellWish = [](int first) {
        if (!IsSpellLearned(SpellTrembling)) return first;
        if (!IsSpellLearned(SpellSparkling)) return static_cast<int>(RandomU8(first, first + 1));
        return static_cast<int>(RandomU8(first, first + 2));
    };
    if (cakeBasis.spell != SpellNone) {
        r = spellWish(3);
    } else if (drinkBasis.spell != SpellNone) {
        r = spellWish(6);
    }
    if (r >= 3 && r <= 5 && IsSpellLearned(r - 2) && cake.type == DishCake) {
        cake.spell = r - 2;
    } else if (r >= 6 && r <= 8 && IsSpellLearned(r - 5) && drink.type == DishDrink) {
        drink.spell = r - 5;
    }
}

void GeneralArrival(int s) {
    const int r30 = RandomRaw() % 30000;
    int busy = 0;
    for (const SeatOrder& seat : Seats) {
        busy += (seat.state != SeatEmpty && seat.customer != CustomerTwinsSecond) ? 1 : 0;
    }
    const int k = busy == 0 ? 0 : busy == 1 ? RandomRaw() % 5000 : r30;
    if (k >= (TimeTotal - TimeLeft) / 300 + CurrentLevel + 150) return;

    SeatOrder& seat = Seats[s];
    const int who = DrawUntil(11, [s](int c) { return IsAcceptableCustomer(c, s); });
    if (who == kNothing) return;
    StartWaiting(seat);
    if (who == 5 || who == 6 || who == 10) {
        seat.customer = CustomerTwins;
        Seats[s + 1].customer = CustomerTwinsSecond;
    } else {
        seat.customer = who;
    }
    seat.cakeServed = 0;
    seat.drinkServed = 0;
    seat.waited = 0;

    int n = RandomI32(1, 5);
    if (CurrentLevel != 0 && seat.customer == CustomerTwins) {
        n = 2;
    } else {
        n = std::min(n, 2);
    }
    bool wantCake = true, wantDrink = true;
    if (n == 1) {
        wantCake = RandomRaw() % 2 == 1;
        wantDrink = !wantCake;
        if (CurrentLevel == 16 && CustomersSpawned == 1) {
            wantCake = true;
            wantDrink = false;
        }
    }
    if (CurrentLevel == 0) {
        wantCake = true;
        wantDrink = false;
    }

    Dish cakeBasis, drinkBasis;
    seat.cake = wantCake ? MakeCakeOrder(s, cakeBasis) : EmptyDish();
    seat.drink = wantDrink ? MakeDrinkOrder(s, drinkBasis) : EmptyDish();
    WishSpell(seat.cake, cakeBasis, seat.drink, drinkBasis);
    CustomersSpawned += 1;
}

}  // namespace

void Tick() {
    for (int s = 0; s < kSeatCount; ++s) {
        SeatOrder& seat = Seats[s];
        if (seat.customer == CustomerTwinsSecond) continue;
        switch (seat.state) {
            case SeatWaiting:
                LosePatience(seat);
                break;
            case SeatArriving:
                seat.state = SeatWaiting;
                break;
            case SeatEmpty:
                if (TimeLeft > 0 && ArrivalsOpen == 1 && !ScriptedArrival(s)) GeneralArrival(s);
                break;
            default:
                break;
        }
    }
    TimeLeft -= 1;
    const std::int32_t elapsed = TimeTotal - TimeLeft;
    if (elapsed >= 300 || (CurrentLevel < 2 && elapsed >= 20)) ArrivalsOpen = 1;
}

}  // namespace LevelModel
