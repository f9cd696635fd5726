#pragma once
// Small builders of dishes for readable test cases.

#include <cstdint>
#include <initializer_list>

#include "game/rules/Dish.h"

// A cake of the form with its glazes bottom up, its additions and its spell.
inline Dish Cake(std::int32_t form, std::initializer_list<std::int32_t> glazes,
                 std::initializer_list<std::int32_t> additions = {},
                 std::int32_t spell = SpellNone) {
    Dish cake = PlainCake(form);
    cake.layerCount = 0;
    for (std::int32_t glaze : glazes)
        cake.layers[cake.layerCount++] = glaze;
    for (std::int32_t addition : additions)
        cake.AppendAddition(addition);
    cake.spell = spell;
    return cake;
}

// A glass of the liquid (an empty glass for LiquidEmpty), its additions and its spell.
inline Dish Drink(std::int32_t liquid, std::initializer_list<std::int32_t> additions = {},
                  std::int32_t spell = SpellNone) {
    Dish drink = liquid == LiquidEmpty ? EmptyGlass() : FilledDrink(liquid);
    for (std::int32_t addition : additions)
        drink.AppendAddition(addition);
    drink.spell = spell;
    return drink;
}
