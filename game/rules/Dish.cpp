/*
 * Builds dish records, compares them and describes them for the log. The comparisons differ in
 * strictness: IsSame wants equality, Matches lets the spell differ, LacksOnlyAddition wants one
 * addition missing, and CanBecome asks whether an unfinished dish can still reach the wanted one.
 * They share helpers that compare in one direction only, so a caller that needs equality compares
 * the counts first. This holds only while no addition occurs twice in a dish, which AppendAddition
 * ensures for what it adds.
 */
#include "game/rules/Dish.h"

#include "engine/base/FormatString.h"

namespace {

// Every addition of `from` is among those of `in`.
bool AdditionsIn(const Dish& from, const Dish& in) {
    for (int i = 0; i < from.Additions(); ++i) {
        if (!in.HasAddition(from.additions[i])) return false;
    }
    return true;
}

// Only the layers of `a` are walked, so the callers compare layerCount beforehand; otherwise a
// single Jam layer would equal Jam under Chocolate.
bool SameLayers(const Dish& a, const Dish& b) {
    for (int i = 0; i < a.Layers(); ++i) {
        if (a.layers[i] != b.layers[i]) return false;
    }
    return true;
}

// A spell on the receiver asks for some spell on the item, since casting replaces it.
bool SpellCanFollow(const Dish& dish, const Dish& item) {
    // Trembling may stand where Sparkling is wanted, but not where no spell is wanted.
    return dish.spell == SpellNone || item.spell != SpellNone;
}

// A value outside the table gives "?", so a damaged record can still be logged. The negative test
// must come before the cast, which would turn -1 into a huge index.
template <std::size_t N>
WStringView NameOf(const std::array<WStringView, N>& names, std::int32_t value) {
    if (value < 0 || static_cast<std::size_t>(value) >= N) return u"?";
    return names[static_cast<std::size_t>(value)];
}

// These tables are indexed by the enum values, so a new kind needs its name at the matching place.
constexpr std::array<WStringView, 3> kFormNames = {u"Ring", u"Star", u"Wave"};
constexpr std::array<WStringView, 4> kGlazeNames = {u"Empty", u"Chocolate", u"Jam", u"Sugarmilk"};
constexpr std::array<WStringView, 4> kLiquidNames = {u"Empty", u"Water", u"Cola", u"Champagne"};
constexpr std::array<WStringView, 6> kAdditionNames = {u"Cherry",     u"Lemon", u"Seasame",
                                                       u"Strawberry", u"Nut",   u"Parasol"};
constexpr std::array<WStringView, 4> kSpellNames = {u"No-spell", u"Lighting", u"Trembling",
                                                    u"Sparkling"};

// The count is printed as stored while the list stops at the array's end: a stored 7 prints
// "Additions=7" and three entries, which shows the damage.
void DescribeAdditions(WString& text, const Dish& dish) {
    text += FormatText(u",Additions=%d", dish.additionCount);
    for (int i = 0; i < dish.Additions(); ++i) {
        text += FormatText(u",Addition[%d]=%s", i, NameOf(kAdditionNames, dish.additions[i]));
    }
}

}  // namespace

bool IsCakeAddition(std::int32_t addition) {
    return addition == AdditionCherry || addition == AdditionSeasame ||
           addition == AdditionStrawberry || addition == AdditionNut;
}

// Cherry is the one kind that passes both this test and the one for cakes.
bool IsDrinkAddition(std::int32_t addition) {
    return addition == AdditionCherry || addition == AdditionLemon || addition == AdditionParasol;
}

bool Dish::HasAddition(std::int32_t addition) const {
    for (int i = 0; i < Additions(); ++i) {
        if (additions[i] == addition) return true;
    }
    return false;
}

// A full dish or a repeated addition gives false and leaves the dish unchanged. Whether the kind
// suits a cake or a drink is not tested here.
bool Dish::AppendAddition(std::int32_t addition) {
    if (Additions() >= kMaxAdditions || HasAddition(addition)) return false;
    additionCount = static_cast<std::uint8_t>(Additions());
    additions[additionCount++] = addition;
    return true;
}

// Only the fields that mean something for the type are compared, so a leftover form on a drink
// makes no difference. A type outside the enum is not equal even to itself.
bool Dish::IsSame(const Dish& other) const {
    if (type != other.type) return false;
    switch (type) {
        case DishNone:
            return true;
        case DishCake:
            return form == other.form && layerCount == other.layerCount &&
                   SameLayers(*this, other) && spell == other.spell && dead == other.dead &&
                   additionCount == other.additionCount && AdditionsIn(*this, other);
        case DishDrink:
            return liquid == other.liquid && spell == other.spell &&
                   additionCount == other.additionCount && AdditionsIn(*this, other);
        case DishAddition:
            return additions[0] == other.additions[0];
        case DishSpell:
            return spell == other.spell;
        default:
            return false;
    }
}

// The receiver is the dish at hand and `item` the wanted one, and the spell rule is one-way: a
// cake without a spell matches an order with Lighting, but one with Lighting fails an order
// without a spell. The burnt flag is not compared.
bool Dish::Matches(const Dish& item) const {
    if (type != item.type) return false;
    if (type == DishCake) {
        if (layerCount != item.layerCount || !SameLayers(*this, item)) return false;
        // Turns away cakes with no layers and counts beyond the array, which SameLayers would
        // accept after comparing only the places that exist.
        if (item.layerCount != 1 && item.layerCount != 2) return false;
        if (form != item.form) return false;
    } else if (type == DishDrink) {
        if (liquid != item.liquid) return false;
    } else {
        return false;
    }
    if (additionCount != item.additionCount || !AdditionsIn(item, *this)) return false;
    return SpellCanFollow(*this, item);
}

bool Dish::LacksOnlyAddition(const Dish& item, std::int32_t addition) const {
    if (type == DishCake) {
        if (item.type != DishCake || item.form != form || item.layerCount != layerCount ||
            layerCount > kMaxLayers || !SameLayers(*this, item)) {
            return false;
        }
    } else if (type == DishDrink) {
        if (item.type != DishDrink || item.liquid != liquid) return false;
    } else {
        return false;
    }
    // Stricter than in Matches: a spell already on the dish must be the wanted one, so Trembling
    // fails for Lighting. A dish without a spell passes for any.
    if (spell != SpellNone && item.spell != spell) return false;
    // One more in the item, `addition` absent here and all of ours present there leave room for no
    // other difference: {Nut} against {Nut, Cherry} passes, {Nut} against {Strawberry, Cherry}
    // fails.
    if (item.additionCount != additionCount + 1) return false;
    if (!item.HasAddition(addition) || HasAddition(addition)) return false;
    return AdditionsIn(*this, item);
}

bool Dish::LacksOnlyCherry(const Dish& item) const {
    return LacksOnlyAddition(item, AdditionCherry);
}

// Writes only the fields that belong to the type, with a burnt mark only on cakes that have the
// flag.
WString Dish::Describe() const {
    WString text;
    switch (type) {
        case DishNone:
            return u"No dish";
        case DishCake:
            text = u"Cake";
            text += FormatText(u",Form=%s", NameOf(kFormNames, form));
            text += FormatText(u",Layers=%d", layerCount);
            for (int i = 0; i < Layers(); ++i) {
                text += FormatText(u",Layer[%d]=%s", i, NameOf(kGlazeNames, layers[i]));
            }
            DescribeAdditions(text, *this);
            text += FormatText(u",Spell=%s", NameOf(kSpellNames, spell));
            if (dead) text += u",Dead";
            return text;
        case DishDrink:
            text = u"Drink";
            text += FormatText(u",Liquid=%s", NameOf(kLiquidNames, liquid));
            DescribeAdditions(text, *this);
            text += FormatText(u",Spell=%s", NameOf(kSpellNames, spell));
            return text;
        case DishAddition:
            return FormatText(u"Addition,Type=%s", NameOf(kAdditionNames, additions[0]));
        case DishSpell:
            return FormatText(u"Spell,Type=%s", NameOf(kSpellNames, spell));
        default:
            return u"Unknown";
    }
}

Dish EmptyDish() {
    return Dish{};
}

// The layer needs no glaze set, since the record starts with GlazeEmpty in every place. The form
// is stored unchecked.
Dish PlainCake(std::int32_t form) {
    Dish cake;
    cake.type = DishCake;
    cake.form = form;
    cake.layerCount = 1;
    return cake;
}

Dish EmptyGlass() {
    Dish glass;
    glass.type = DishDrink;
    return glass;
}

Dish FilledDrink(std::int32_t liquid) {
    Dish drink = EmptyGlass();
    drink.liquid = liquid;
    return drink;
}

// The kind goes in the first place, where IsSame and CanBecome read it for this type; the count of
// 1 lets HasAddition find it too.
Dish AdditionDish(std::int32_t addition) {
    Dish dish;
    dish.type = DishAddition;
    dish.additionCount = 1;
    dish.additions[0] = addition;
    return dish;
}

Dish SpellDish(std::int32_t spell) {
    Dish dish;
    dish.type = DishSpell;
    dish.spell = spell;
    return dish;
}

namespace LevelModel {

// Works on the rule that things can be added to a dish but not taken off: what is already there
// must have a place in `item`, and what is missing does not matter. An empty dish can become
// anything.
bool CanBecome(const Dish& dish, const Dish& item) {
    switch (dish.type) {
        case DishNone:
            return true;
        case DishCake: {
            if (item.type != DishCake || item.form != dish.form) return false;
            if (dish.layerCount > item.layerCount || dish.layerCount > kMaxLayers) return false;
            if (dish.layerCount == item.layerCount) {
                for (int i = 0; i < dish.Layers(); ++i) {
                    // An unglazed layer can still take the wanted glaze; one with another glaze is
                    // lost for this item.
                    if (dish.layers[i] != GlazeEmpty && dish.layers[i] != item.layers[i]) {
                        return false;
                    }
                }
            } else if (dish.layerCount == 1 && item.layerCount == 2) {
                // For an order of Jam below Chocolate, a Chocolate cake can be the top and may
                // already carry wanted additions. A Jam cake can only be the bottom, so it must be
                // bare, and Sugarmilk fits neither place.
                const std::int32_t glaze = dish.layers[0];
                if (glaze != GlazeEmpty && glaze != item.layers[1]) {
                    if (glaze != item.layers[0]) return false;
                    // It must become the bottom layer: another cake still goes on top, which
                    // the stacking rules allow only on a plain cake.
                    if (dish.additionCount != 0 || dish.spell != SpellNone) return false;
                }
            } else {
                // Fewer layers than wanted, but not one towards two, such as a record with no
                // layers.
                return false;
            }
            return SpellCanFollow(dish, item) && dish.additionCount <= item.additionCount &&
                   AdditionsIn(dish, item);
        }
        case DishDrink:
            if (item.type != DishDrink) return false;
            // Any liquid can still be poured in, so an empty glass suits every drink, whatever
            // else is on it.
            if (dish.liquid == LiquidEmpty) return true;
            return dish.liquid == item.liquid && SpellCanFollow(dish, item) &&
                   dish.additionCount <= item.additionCount && AdditionsIn(dish, item);
        case DishAddition:
            if (item.type == DishAddition) return item.additions[0] == dish.additions[0];
            // A carried addition suits a whole cake or drink as soon as that one asks for it.
            return (item.type == DishCake || item.type == DishDrink) &&
                   item.HasAddition(dish.additions[0]);
        // A carried rune ends here and so becomes nothing, even when the order wants that very
        // spell.
        default:
            return false;
    }
}

bool SameAdditions(const Dish& a, const Dish& b) {
    return a.additionCount == b.additionCount && AdditionsIn(a, b);
}

// Takes bare counts and lists instead of dishes, and limits its reading to the arrays whatever the
// counts say.
bool AdditionsFit(std::uint8_t countA, std::array<std::int32_t, kMaxAdditions> kindsA,
                  std::uint8_t countB, std::array<std::int32_t, kMaxAdditions> kindsB) {
    const int searched = countB < kMaxAdditions ? countB : kMaxAdditions;
    for (int i = 0; i < kMaxAdditions; ++i) {
        if (countA <= i) return true;
        // List A still has an entry where B has run out, so it cannot fit: {Cherry, Nut} against
        // {Cherry} fails at the second place, and so does {Nut, Nut} against {Nut}.
        if (countB <= i) return false;
        bool found = false;
        for (int j = 0; j < searched; ++j)
            found = found || kindsB[j] == kindsA[i];
        if (!found) return false;
    }
    // Reached when A fills the array and each of its entries was found.
    return true;
}

}  // namespace LevelModel
