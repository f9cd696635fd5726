#pragma once
// The one value record through which the game speaks of an item: what the player carries,
// what a kitchen object holds, what a customer ordered, what the dragon throws. It is
// copied whole; nothing in it is owned or shared.

#include <array>
#include <cstdint>

#include "engine/base/Text.h"

enum DishType : std::int32_t {
    DishNone = 0,
    DishCake = 1,
    DishDrink = 2,
    DishAddition = 3,  // a single addition carried in the hand
    DishSpell = 4,     // a rune carried in the hand
};

enum CakeForm : std::int32_t { FormRing = 0, FormStar = 1, FormWave = 2 };
constexpr int kCakeFormCount = 3;

enum Glaze : std::int32_t {
    GlazeEmpty = 0,
    GlazeChocolate = 1,
    GlazeJam = 2,
    GlazeSugarmilk = 3,
};

enum LiquidKind : std::int32_t {
    LiquidEmpty = 0,  // an empty glass
    LiquidWater = 1,
    LiquidCola = 2,
    LiquidChampagne = 3,
};

// Cakes take Cherry, Seasame, Strawberry and Nut; drinks take Cherry, Lemon and Parasol.
enum AdditionKind : std::int32_t {
    AdditionCherry = 0,
    AdditionLemon = 1,
    AdditionSeasame = 2,
    AdditionStrawberry = 3,
    AdditionNut = 4,
    AdditionParasol = 5,
};
constexpr int kAdditionKindCount = 6;

enum SpellKind : std::int32_t {
    SpellNone = 0,
    SpellLighting = 1,
    SpellTrembling = 2,
    SpellSparkling = 3,
};

constexpr int kMaxLayers = 2;
constexpr int kMaxAdditions = 3;

bool IsCakeAddition(std::int32_t addition);
bool IsDrinkAddition(std::int32_t addition);

struct Dish {
    std::int32_t type = DishNone;
    std::int32_t form = FormRing;
    std::uint8_t layerCount = 0;
    std::array<std::int32_t, kMaxLayers> layers{};  // glaze of each layer from the bottom
    std::int32_t liquid = LiquidEmpty;
    std::uint8_t additionCount = 0;
    std::array<std::int32_t, kMaxAdditions> additions{};  // a set: the order means nothing
    std::int32_t spell = SpellNone;
    std::uint8_t dead = 0;  // the cake is burnt

    bool IsEmpty() const { return type == DishNone; }
    bool IsCake() const { return type == DishCake; }
    bool IsDrink() const { return type == DishDrink; }
    // Counts limited to what the arrays hold, so a damaged record is never read past.
    int Layers() const { return layerCount < kMaxLayers ? layerCount : kMaxLayers; }
    int Additions() const { return additionCount < kMaxAdditions ? additionCount : kMaxAdditions; }
    // Glaze of the last layer; Empty for a dish without layers.
    std::int32_t TopGlaze() const { return Layers() > 0 ? layers[Layers() - 1] : GlazeEmpty; }
    bool HasAddition(std::int32_t addition) const;
    // Puts the addition on when there is room and it is not there yet.
    bool AppendAddition(std::int32_t addition);

    // Equality; additions compare as sets, the burnt flag only on cakes.
    bool IsSame(const Dish& other) const;
    // The receiver is exactly the item, except that any spell passes for any other.
    bool Matches(const Dish& item) const;
    // The receiver equals the item except that the item carries `addition` besides.
    bool LacksOnlyAddition(const Dish& item, std::int32_t addition) const;
    bool LacksOnlyCherry(const Dish& item) const;
    // One line for the log, such as "Cake,Form=Star,Layers=1,Layer[0]=Jam,...".
    WString Describe() const;
};

Dish EmptyDish();
// Fresh from the oven: one unglazed layer.
Dish PlainCake(std::int32_t form);
Dish EmptyGlass();
Dish FilledDrink(std::int32_t liquid);
Dish AdditionDish(std::int32_t addition);
Dish SpellDish(std::int32_t spell);

namespace LevelModel {

// Whether the game's actions can still turn `dish` into `item`.
bool CanBecome(const Dish& dish, const Dish& item);
bool SameAdditions(const Dish& a, const Dish& b);
// Every addition of list A is in list B.
bool AdditionsFit(std::uint8_t countA, std::array<std::int32_t, kMaxAdditions> kindsA,
                  std::uint8_t countB, std::array<std::int32_t, kMaxAdditions> kindsB);

}  // namespace LevelModel
