/*
 * Builds the resource entries and the starting state that the counter tests run on.
 * AddCounterResources fills the pack once for the whole program, and KitchenTest then sets the
 * kit, the globals and the level model anew for each test. Objects under test report refusals
 * through TipListener, whose records the tests read back, and the small dish helpers make variants
 * and compare them.
 */
#pragma once
// What the tests of the plates, the pick lists and the dragon share: their pictures in the
// pack, a fake kit, the wide layout, a seeded generator, a model level with every object,
// and a listener for the hints the objects ask for.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "ActorPack.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "game/actors/CCODragon.h"
#include "game/actors/CCOSpellList.h"
#include "game/actors/TipRequest.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "support/DishBuilders.h"

// The dragon's frames are made at this size for both still pictures and animation lists.
constexpr int FixtureDragonWidth = 100, FixtureDragonHeight = 120;

inline void AddCounterResources(SubFileBuilder& sub, const PictureMakerFn& picture) {
    for (const char* kind : {"Cherry", "Lemon", "Seasame", "Strawberry", "Nut", "Parasol"}) {
        sub.AddEntry(std::string("/Objects/Addition/OnShelf/") + kind, ResourceTypeAlphaImage,
                     picture(60, 60, 0xFFE02020));
    }
    AddList(sub, "/Objects/SpellList", kSpellListFrames, 231, 260, picture, 0xFFC0A060);
    for (const char* rune : {"/Rune/0", "/Rune/1", "/Rune/2", "/Rune/0m", "/Rune/1m", "/Rune/2m"})
        sub.AddEntry(rune, ResourceTypeAlphaImage,
                     picture(FixtureRuneWidth, FixtureRuneHeight, 0xFF8040FF));
    sub.AddEntry("/Location/Objects/Plates/Left", ResourceTypeAlphaImage,
                 picture(100, 100, 0xFFFFFFFF));
    sub.AddEntry("/Location/Objects/Plates/Right", ResourceTypeAlphaImage,
                 picture(100, 100, 0xFFFFFFFF));
    sub.AddEntry("/Location/Objects/RightPlate", ResourceTypeAlphaImage,
                 picture(74, 100, 0xFFFFFFFF));
    for (const char* form : {"Circle", "Star", "Wave"})
        sub.AddEntry(std::string("/Objects/RightCake/") + form, ResourceTypeAlphaImage,
                     picture(60, 40, 0xFFE0C080));
    // Sounds of different lengths, so the fake kit's streams tell them apart.
    int length = 100;
    // The lengths run from 100 for PutCake in steps of 10 to 210 for DragonThrows. A sound added
    // in the middle shifts the lengths of those after it.
    for (const char* sound : {"PutCake", "Glass", "AdditionToCake", "SeasameToCake",
                              "CherryToGlass", "LemonToGlass", "ParasolToGlass", "TakeAddition",
                              "SpellList", "ChooseRainbow", "DragonEats", "DragonThrows"}) {
        sub.AddEntry(std::string("/Sounds/Game/") + sound, 2, PackBytes(length, 1));
        length += 10;
    }
    for (int a = 0; a < kDragonAnimationCount; ++a) {
        // Copies the char16_t path into a narrow string one unit at a time, which keeps the text
        // intact only while the paths are plain ASCII.
        const std::string path(
            DragonAnimationPaths[a],
            DragonAnimationPaths[a] + std::char_traits<char16_t>::length(DragonAnimationPaths[a]));
        // Only a single-frame animation up to DragonStillRight is stored as a plain picture. One
        // with a later index goes in as a list, even if it has just one frame.
        if (DragonFrameCounts[a] == 1 && a <= DragonStillRight) {
            sub.AddEntry(path, ResourceTypeAlphaImage,
                         picture(FixtureDragonWidth, FixtureDragonHeight, 0xFF40A040));
        } else {
            AddList(sub, path, DragonFrameCounts[a], FixtureDragonWidth, FixtureDragonHeight,
                    picture, 0xFF40A040);
        }
    }
}

// Collects the hints an object asks for.
struct TipListener {
    struct Tip {
        std::int32_t first;
        std::vector<std::int32_t> candidates;
    };
    std::vector<Tip> tips;
    TipRequest Request() {
        // The callback holds a pointer to this listener, so the listener must outlive the objects
        // given the request. The candidates are copied because the span does not own them.
        return [this](float, float, std::int32_t first, std::span<const std::int32_t> rest) {
            tips.push_back({first, std::vector<std::int32_t>(rest.begin(), rest.end())});
        };
    }
};

// As a base class it is constructed before a derived fixture's members and torn down after them.
// Plates declared in a derived fixture therefore find the kit set from their construction on, and
// are gone before the textures are unloaded and hints is destroyed.
class KitchenTest : public ::testing::Test {
  protected:
    KitchenTest() {
        SetKit(&kit);
        WideMode = 1;
        RandomSeed(1234);
        ResetProfileVariables();
        UpgradeLevels.fill(1);
        LevelModel::SelectLevel(30);
        LevelModel::StartLevel();
        MouseX = 500;
        MouseY = 400;
    }
    ~KitchenTest() override {
        CKTexture::UnloadAll();
        SetKit(nullptr);
        // WideMode and the profile variables are globals, so they are put back here to keep one
        // test's settings out of the next.
        WideMode = 0;
        ResetProfileVariables();
    }

    FakeKit kit;
    TipListener hints;
};

// Every field that the player can see or the model keeps, spells of empty dishes too.
inline bool SameRecord(const Dish& a, const Dish& b) {
    return a.IsSame(b) && a.spell == b.spell;
}

// Works on its own copy, so the caller's dish stays unburnt and the helpers can be nested, as in
// Burnt(WithSpell(dish, spell)).
inline Dish Burnt(Dish dish) {
    dish.dead = 1;
    return dish;
}

inline Dish WithSpell(Dish dish, std::int32_t spell) {
    dish.spell = spell;
    return dish;
}
