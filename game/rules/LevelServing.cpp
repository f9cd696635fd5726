// Closing the loop of an order: serving and pricing, payment, freeing a seat, the bird's
// bonus and the dragon's next errand.

#include <algorithm>

#include "engine/base/Random.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"

namespace LevelModel {
namespace {

bool IsSeat(int seat) {
    return seat >= 0 && seat < kSeatCount;
}

// Price of one layer by cake form and glaze; an unglazed layer adds nothing.
constexpr std::int32_t kLayerPrice[3][4] = {
    {0, 20, 30, 40},  // Ring
    {0, 25, 35, 45},  // Star
    {0, 30, 40, 50},  // Wave
};
constexpr std::int32_t kLiquidPrice[4] = {0, 20, 30, 40};
constexpr std::int32_t kAdditionPrice[kAdditionKindCount] = {3, 4, 5, 7, 8, 9};

std::int32_t ItemPrice(const Dish& item) {
    std::int32_t price = 0;
    if (item.IsCake()) {
        for (int i = 0; i < item.Layers(); ++i) {
            const std::int32_t glaze = item.layers[i];
            if (item.form >= 0 && item.form < 3 && glaze >= 0 && glaze < 4) {
                price += kLayerPrice[item.form][glaze];
            }
        }
    } else if (item.IsDrink() && item.liquid >= 0 && item.liquid < 4) {
        price += kLiquidPrice[item.liquid];
    }
    for (int i = 0; i < item.Additions(); ++i) {
        const std::int32_t addition = item.additions[i];
        if (addition >= 0 && addition < kAdditionKindCount) price += kAdditionPrice[addition];
    }
    return price;
}

// The spell raises the seat's whole price so far, an item served before included.
std::int32_t SpellBonus(std::int32_t spell, std::int32_t price) {
    switch (spell) {
        case SpellLighting:
            return price / 5;
        case SpellTrembling:
            return price / 4;
        case SpellSparkling:
            return price / 3;
        default:
            return 0;
    }
}

// Served exactly as ordered: unlike the dish tests, the spell must be the very one.
bool IsServedAsOrdered(const Dish& hand, const Dish& item) {
    if (hand.IsCake()) {
        if (hand.form != item.form || hand.layerCount != item.layerCount ||
            hand.spell != item.spell) {
            return false;
        }
        for (int i = 0; i < hand.Layers(); ++i) {
            if (hand.layers[i] != item.layers[i]) return false;
        }
    } else if (hand.IsDrink()) {
        if (hand.spell != item.spell || hand.liquid != item.liquid) return false;
    } else {
        return false;
    }
    return SameAdditions(hand, item);
}

// The order is complete: the level's bonus, the tip by patience, the least price and the
// difficulty's scale.
void FinishPrice(SeatOrder& seat) {
    const int level = CurrentLevel;
    const int e = level < 20 ? 0 : level < 40 ? 1 : 2;
    if (e == 1) seat.price += seat.price / 20;
    if (e == 2) seat.price += seat.price / 10;
    std::int32_t tip =
        RandomI32(20 * e + 10, 25 * e + 20) - (kMaxPatience - seat.patience) / (500 - 200 * e);
    if (level == 0) tip += 15;
    if (tip > -5 * (e + 1)) seat.price += tip;
    if (seat.price < 10) seat.price = 10;
    if (level >= 1) {
        switch (GameDifficulty) {
            case 0:
                seat.price = seat.price * 3 / 5;
                break;
            case 1:
                seat.price = seat.price * 30 / 45;
                break;
            case 2:
                seat.price = seat.price * 30 / 35;
                break;
            default:
                break;
        }
    }
}

void EmptySeat(SeatOrder& seat) {
    seat.cake = EmptyDish();
    seat.drink = EmptyDish();
    seat.customer = CustomerNone;
    seat.cakeServed = 0;
    seat.drinkServed = 0;
    seat.state = SeatEmpty;
    seat.waited = 0;
}

// The dragon's test of one candidate dish against one ordered item.
bool DragonCanHelp(const Dish& held, const Dish& item) {
    if (held.IsCake()) {
        if (held.form != item.form || held.layerCount != item.layerCount) return false;
        for (int i = 0; i < held.Layers(); ++i) {
            if (held.layers[i] != item.layers[i]) return false;
        }
    } else if (held.liquid != item.liquid) {
        return false;
    }
    // A hand that could become the item itself is the player's own way there. An empty
    // hand could become anything, and it must not keep the dragon idle.
    if (!Hand.IsEmpty() && CanBecome(Hand, item)) return false;
    if (held.spell != SpellNone && held.spell != item.spell) return false;
    return AdditionsFit(held.additionCount, held.additions, item.additionCount, item.additions);
}

}  // namespace

bool Serve(int seat) {
    if (!IsSeat(seat)) return false;
    SeatOrder& order = Seats[seat];
    // A customer whose patience ran out is on the way out: the item would be lost unpaid.
    if (order.state == SeatLeaving) return false;
    if (order.customer == CustomerTwinsSecond && seat > 0) {
        Serve(seat - 1);  // the twins' first seat holds their order
    }
    if (order.customer == CustomerNone || Hand.IsEmpty() || Hand.dead) return false;

    Dish* item = nullptr;
    std::uint8_t* served = nullptr;
    if (Hand.type == order.cake.type && !order.cakeServed) {
        item = &order.cake;
        served = &order.cakeServed;
    } else if (Hand.type == order.drink.type && !order.drinkServed) {
        item = &order.drink;
        served = &order.drinkServed;
    } else {
        return false;
    }
    if (!IsServedAsOrdered(Hand, *item)) return false;

    *served = 1;
    order.price += ItemPrice(*item);
    order.price += SpellBonus(item->spell, order.price);
    Hand = EmptyDish();
    if (!order.IsComplete()) return true;
    FinishPrice(order);
    return true;
}

void PaySeat(int seat) {
    if (!IsSeat(seat)) return;
    const SeatOrder& order = Seats[seat];
    if (order.customer != CustomerNone && order.IsComplete()) LevelMoney += order.price;
}

void ClearSeat(int seat) {
    if (!IsSeat(seat)) return;
    SeatOrder& order = Seats[seat];
    if (order.patience != 0 && !order.IsComplete()) return;  // still there
    if (order.customer == CustomerTwinsSecond) return;       // cleared with the first seat
    if (order.customer == CustomerTwins && seat < kSeatCount - 1) EmptySeat(Seats[seat + 1]);
    EmptySeat(order);
}

void BirdBonus() {
    if (CurrentLevel < 20) return;
    for (const SeatOrder& order : Seats) {
        const std::int32_t who = order.customer;
        if (who != CustomerNeila && who != CustomerTwins && who != CustomerTwinsSecond &&
            who != CustomerWitch && who != CustomerElfGirl) {
            continue;
        }
        if (order.patience >= 6500) {
            LevelMoney += 3;
        } else if (order.patience >= 3500) {
            LevelMoney += 1;
        }
    }
}

DragonTask FindDragonTask() {
    // Only customers that have waited a while are helped, the longest waiting first.
    std::array<int, kSeatCount> ranked{};
    int rankedCount = 0;
    for (int s = 0; s < kSeatCount; ++s) {
        if (Seats[s].customer != CustomerNone && Seats[s].waited > 300) ranked[rankedCount++] = s;
    }
    std::stable_sort(ranked.begin(), ranked.begin() + rankedCount,
                     [](int a, int b) { return Seats[a].waited > Seats[b].waited; });

    static constexpr ObjectKind kCandidates[] = {
        ObjectLeftPlate,   ObjectRightPlate,  ObjectChocolateMachine, ObjectJamMachine,
        ObjectMilkMachine, ObjectWaterBottle, ObjectColaBottle,       ObjectChampagneBottle};
    bool open[std::size(kCandidates)];
    for (std::size_t c = 0; c < std::size(kCandidates); ++c)
        open[c] = IsPresent(kCandidates[c]);

    for (int r = 0; r < rankedCount; ++r) {
        const SeatOrder& order = Seats[ranked[r]];
        for (std::size_t c = 0; c < std::size(kCandidates); ++c) {
            if (!open[c]) continue;
            const Dish& held = ObjectSlots[kCandidates[c]].dish;
            const Dish* item = nullptr;
            if (held.IsCake() && order.cake.IsCake() && !order.cakeServed) {
                item = &order.cake;
            } else if (held.IsDrink() && order.drink.IsDrink() && !order.drinkServed) {
                item = &order.drink;
            }
            if (item == nullptr || !DragonCanHelp(held, *item)) continue;
            // This dish fits the order: it gets the first missing addition the dragon can
            // throw, or nothing more from the dragon at all.
            open[c] = false;
            if (held.Additions() >= item->Additions()) continue;
            for (int i = 0; i < item->Additions(); ++i) {
                const std::int32_t addition = item->additions[i];
                const bool known = addition >= 0 && addition < kDragonAdditionCount &&
                                   DragonAdditions[addition] != 0;
                const bool inHand = Hand.type == DishAddition && Hand.additions[0] == addition;
                if (known && !held.HasAddition(addition) && !inHand) {
                    return DragonTask{1, addition, kCandidates[c]};
                }
            }
        }
    }
    return DragonTask{};
}

}  // namespace LevelModel
