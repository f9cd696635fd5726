#pragma once
// The numbers by which scenes and panels are registered and asked for. Scenes and panels
// (sub-scenes) have number spaces of their own; 255 ends the program, or closes the open
// panel. The splash's phases live here too: the program entry and the splash both name them.

#include <cstdint>

#include "engine/core/CKEngine.h"

// SceneIdExit (255) is the engine's.
enum SceneId : int {
    SceneIdNone = 0,
    SceneIdSplash = 1,
    SceneIdLoading = 2,
    SceneIdMenu = 3,
    SceneIdGame = 4,
    SceneIdLevelsMap = 5,
    SceneIdShop = 6,
    SceneIdNewSpell = 7,
    SceneIdTeachBeasty = 8,
    SceneIdStory = 9,
};

enum SubSceneId : int {
    SubSceneIdNone = 0,
    SubSceneIdPause = 1,
    SubSceneIdNeedShop = 2,
    SubSceneIdExitConfirm = 3,
    SubSceneIdAuthors = 4,
    SubSceneIdCups = 5,
    SubSceneIdLevelComplete = 6,
    SubSceneIdTutorial = 7,
    SubSceneIdUpgrade = 8,
    SubSceneIdStartBeasty = 9,
    SubSceneIdQuitConfirm = 10,
    SubSceneIdClose = 255,
};

// The splash's phase, kept in SplashPhase (game/shared/SceneExchange.h).
enum SplashPhaseValue : std::int32_t {
    SplashDone = 0,
    SplashStartLogos = 1,
    SplashProductLogo = 2,
    SplashExitLogos = 3,
};
