#include "game/core/GameScenes.h"

// Each scene and panel is one object defined with its class. A scene that is built is
// added here, and nowhere else, in the order of registration:
//   scenes: splash, loading, menu, story, levels map, game, new spell, shop, dragon lesson;
//   panels: cups, authors, exit confirmation, need shop, pause, level complete, tutorial,
//           upgrade purchase, start of the dragon lesson, quit confirmation;
//   at start, on the main thread: the splash, then the loading scene.
GameSceneList GameScenes() {
    GameSceneList list;
    list.scenes = {};
    list.subScenes = {};
    list.initializedAtStart = {};
    return list;
}
