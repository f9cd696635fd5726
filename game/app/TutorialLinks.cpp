/*
 * Links one tip overlay to the scenes through callbacks in both directions. ConnectTutorial gives
 * the overlay a TutorialHost per mode, through which it updates, dims and draws the scene beneath,
 * and gives the scenes callbacks that open a step on the overlay. The playing scene also supplies
 * TutorialGameHooks, whose seatLights takes a kitchen snapshot and passes it to
 * TutorialSeatLights. That function works from the step and the snapshot alone. The callbacks
 * capture nothing and reach the global scene objects when they are called.
 */
#include "game/app/TutorialLinks.h"

#include "game/play/CSceneGame.h"
#include "game/rules/ProfileVariables.h"
#include "game/scenes/CSceneLevelsMap.h"
#include "game/scenes/CSceneNewSpell.h"
#include "game/scenes/CSceneShop.h"
#include "game/scenes/CSceneTeachBeasty.h"

namespace {

// With spell set the lighting spell decides, otherwise a cherry among the additions. The type test
// keeps an order without a cake from qualifying.
bool CakeHas(const Dish& d, bool spell) {
    return d.type == DishCake && (spell ? d.spell == SpellLighting : d.HasAddition(AdditionCherry));
}
// Passes a dish of whatever type but DishNone, so it must be given the order's drink, as
// TutorialSeatLights does; a cake would pass the type test too.
bool DrinkHas(const Dish& d, bool spell) {
    return d.type != DishNone && (spell ? d.spell == SpellLighting : d.HasAddition(AdditionCherry));
}

// Appends one kind for the cake's form, one per glazed layer and, if asked, one per addition. A
// kind can occur twice, since two layers with the same glaze each add theirs.
void AddCakeParts(const Dish& cake, bool withAdditions, std::vector<std::int32_t>& kinds) {
    kinds.push_back(ObjectRingForm + cake.form);
    for (int t = 0; t < cake.Layers(); ++t) {
        const std::int32_t glaze = cake.layers[static_cast<std::size_t>(t)];
        // A layer value outside the glaze range is skipped, as 4 + glaze would then name an object
        // that is not a glaze.
        if (glaze >= GlazeChocolate && glaze <= GlazeSugarmilk) kinds.push_back(4 + glaze);
    }
    if (withAdditions)
        for (int a = 0; a < cake.Additions(); ++a)
            kinds.push_back(11 + cake.additions[static_cast<std::size_t>(a)]);
}

void AddDrinkParts(const Dish& drink, bool withAdditions, std::vector<std::int32_t>& kinds) {
    // A liquid out of range adds no kind, but the additions can still follow.
    if (drink.liquid >= LiquidWater && drink.liquid <= LiquidChampagne)
        kinds.push_back(7 + drink.liquid);
    if (withAdditions)
        for (int a = 0; a < drink.Additions(); ++a)
            kinds.push_back(11 + drink.additions[static_cast<std::size_t>(a)]);
}

}  // namespace

std::vector<TutorialGameHooks::SeatLight> TutorialSeatLights(std::int32_t step,
                                                             const TutorialSnapshot& s) {
    // Two flags cover the steps: 26 and 27 look for the spell, the others for the cherry; 24 and
    // 27 light the holders, the others the parts of the order. So step 24 lights holders whose
    // dish lacks only the cherry, and step 26 the parts of an order with the spell.
    std::vector<TutorialGameHooks::SeatLight> lights;
    const bool spell = step == 26 || step == 27;
    const bool holders = step == 24 || step == 27;
    for (std::int32_t seat = 0; seat < kSeatCount; ++seat) {
        const TutorialSeat& view = s.seats[static_cast<std::size_t>(seat)];
        // An empty seat, or a customer whose figure is missing or not ready, gets no light in any
        // step.
        if (view.order.customer == CustomerNone || !view.figure || !view.ready) continue;
        const Dish& cake = view.order.cake;
        const Dish& drink = view.order.drink;
        TutorialGameHooks::SeatLight light;
        light.seat = seat;
        light.customerKind = view.order.customer;
        if (holders) {
            // One index k serves both the content and the upgrade table: 5 to 7 are compared with
            // the cake, 8 to 10 with the drink. A holder whose upgrade is 0 is passed over before
            // its content is compared.
            auto holds = [&](std::int32_t k, const Dish& ordered) {
                const Dish& held = s.content[static_cast<std::size_t>(k)];
                return spell ? held.Matches(ordered) : held.LacksOnlyCherry(ordered);
            };
            if (CakeHas(cake, spell))
                for (std::int32_t k = 5; k <= 7; ++k)
                    if (s.upgrades[static_cast<std::size_t>(k)] != 0 && holds(k, cake))
                        light.holderKinds.push_back(k);
            if (DrinkHas(drink, spell))
                for (std::int32_t k = 8; k <= 10; ++k)
                    if (s.upgrades[static_cast<std::size_t>(k)] != 0 && holds(k, drink))
                        light.holderKinds.push_back(k);
            // Here the cake does not hide the drink, and the seat is listed even if holderKinds
            // stays empty.
            lights.push_back(light);
            continue;
        }
        // The cake decides first: a qualifying cake hides the drink.
        if (CakeHas(cake, spell))
            AddCakeParts(cake, spell, light.orderKinds);
        else if (DrinkHas(drink, spell))
            AddDrinkParts(drink, spell, light.orderKinds);
        else
            continue;
        lights.push_back(light);
    }
    return lights;
}

void ConnectTutorial() {
    CSubSceneTutorial& tip = SubSceneTutorial;
    TutorialHost& game = tip.Hosts[TutorialModeGame];
    // Updates just the cursor, so this host does not advance the kitchen under a game tip; the
    // credits host runs the whole scene instead.
    game.update = [] { SceneGame.Cursor().Update(); };
    game.handleEvent = [](CKEvent event) { SceneGame.HandleEvent(event); };
    game.dimAll = [] { SceneGame.DimAll(); };
    game.undimAll = [] { SceneGame.UndimAll(); };
    game.renderCursor = [] {
        // With the custom cursor off, the scene's cursor is still drawn while the hand holds a
        // cake, a drink or an addition.
        const std::int32_t held = SceneGame.GetSceneHand().type;
        if (CustomCursor != 0 || held == DishCake || held == DishDrink || held == DishAddition)
            SceneGame.RenderCursor();
    };
    TutorialHost& credits = tip.Hosts[TutorialModeCredits];
    credits.update = [] { SceneGame.Update(); };
    credits.handleEvent = game.handleEvent;
    credits.renderCursor = [] { SceneGame.RenderCursor(); };

    TutorialGameHooks& hooks = tip.Game;
    hooks.highlightObject = [](std::int32_t kind) { SceneGame.HighlightObject(kind); };
    hooks.highlightCustomer = [](std::int32_t seat) { SceneGame.HighlightCustomer(seat); };
    hooks.highlightPanel = [] { SceneGame.HighlightPanel(); };
    hooks.highlightWorkplace = [] { SceneGame.HighlightWorkplace(); };
    hooks.renderObject = [](std::int32_t kind) { SceneGame.RenderObject(kind); };
    hooks.renderPanel = [] { SceneGame.RenderPanel(); };
    hooks.renderWorkplace = [] { SceneGame.RenderWorkplace(); };
    hooks.pointerOver = [](std::int32_t kind) {
        CCObject* object = SceneGame.ObjectOf(kind);
        return object != nullptr && object->HitTestMouse();
    };
    // Takes a new snapshot on each call, so the lights follow the kitchen as it is at that moment.
    hooks.seatLights = [](std::int32_t step) {
        return TutorialSeatLights(step, SceneGame.TakeTutorialSnapshot());
    };
    hooks.ownsPlate = [](std::int32_t plate) {
        return UpgradeLevels[static_cast<std::size_t>(plate)] != 0;
    };
    SceneGame.SetTutorialShower([](std::int32_t step) { SubSceneTutorial.ShowGameStep(step); });
    SceneGame.SetCreditShower([](std::int32_t k) { SubSceneTutorial.ShowCredit(k); });

    TutorialHost& newSpell = tip.Hosts[TutorialModeNewSpell];
    newSpell.update = [] { SceneNewSpell.Update(); };
    newSpell.handleEvent = [](CKEvent event) { SceneNewSpell.HandleEvent(event); };
    newSpell.dimAll = [] { SceneNewSpell.DimAll(); };
    newSpell.undimAll = [] { SceneNewSpell.UndimAll(); };
    newSpell.renderCursor = [] {
        if (CustomCursor != 0) SceneNewSpell.GetCursorImage().Render();
    };
    NewSpellTutorial.showStep = [](int step) { SubSceneTutorial.ShowNewSpellStep(step); };

    // The lesson stands still under its tips; only the pointer reaches it.
    TutorialHost& lesson = tip.Hosts[TutorialModeTeachBeasty];
    lesson.update = [] { SceneTeachBeasty.Update(); };
    lesson.handleEvent = [](CKEvent event) { SceneTeachBeasty.HandleEvent(event); };
    lesson.dimAll = [] { SceneTeachBeasty.DimAll(); };
    lesson.undimAll = [] { SceneTeachBeasty.UndimAll(); };
    lesson.renderCursor = [] {
        if (CustomCursor != 0) SceneTeachBeasty.GetCursorImage().Render();
    };
    TeachBeastyTutorial.showStep = [](int step) { SubSceneTutorial.ShowTeachBeastyStep(step); };

    TutorialHost& map = tip.Hosts[TutorialModeLevelsMap];
    map.update = [] { SceneLevelsMap.Update(); };
    map.handleEvent = [](CKEvent event) { SceneLevelsMap.HandleEvent(event); };
    map.renderCursor = [] {
        if (CustomCursor != 0) SceneLevelsMap.GetCursorImage().Render();
    };
    LevelsMapTutorial.showStep = [](int step) { SubSceneTutorial.ShowLevelsMapStep(step); };

    TutorialHost& shop = tip.Hosts[TutorialModeShop];
    shop.update = [] { SceneShop.Update(); };
    shop.handleEvent = [](CKEvent event) { SceneShop.HandleEvent(event); };
    shop.renderCursor = [] {
        // The arrows go first, so the cursor lies over them, and they are drawn even with the
        // custom cursor off.
        SceneShop.RenderArrows();
        if (CustomCursor != 0) SceneShop.GetCursorImage().Render();
    };
    ShopTutorial.showStep = [](int step) { SubSceneTutorial.ShowShopStep(step); };
}
