#pragma once
// Which of the playing scene's tutorial steps is due, worked out from a snapshot of the
// scene: what the hand holds, who sits where, what the objects hold and the profile's
// flags. The steps are tested in a fixed order and the first due one is shown.

#include <array>
#include <cstdint>

#include "game/rules/Dish.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ObjectKind.h"
#include "game/rules/ProfileVariables.h"

struct TutorialSeat {
    bool figure = false;  // a customer figure stands at the seat
    bool ready = false;   // and it is ready to be served
    SeatOrder order{};
};

struct TutorialSnapshot {
    std::array<std::uint8_t, kHintFlagCount> hintShown{};
    bool subSceneOpen = false;
    Dish hand{};
    std::array<TutorialSeat, kSeatCount> seats{};
    std::array<Dish, kObjectKindCount> content{};  // each object's PeekContent
    std::array<bool, kObjectKindCount> busy{};
    std::array<std::uint8_t, kObjectKindCount> slotLevel{};  // the model's level bytes
    std::array<std::uint8_t, kObjectKindCount> upgrades{};   // UpgradeLevels
    std::int32_t currentLevel = 0;
    std::int32_t levelMoney = 0;
    std::int32_t customersSpawned = 0;
    std::int32_t timeLeft = 0;
    std::int32_t starGoal = 0;
    std::int32_t cupGoal = 0;
    std::int32_t panelMoney = 0;  // what the panel's money bar shows
    bool dragonEating = false;
};

// The step to show now, or -1. Steps 32 and 33 come from clicks, never from here.
std::int32_t DueTutorialStep(const TutorialSnapshot& s);
