#include "game/app/GameScenes.h"

#include <vector>

#include "game/app/TutorialLinks.h"
#include "game/panels/CSubSceneAuthors.h"
#include "game/panels/CSubSceneBuyUpgrade.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/panels/CSubSceneConfirmExit.h"
#include "game/panels/CSubSceneCups.h"
#include "game/panels/CSubSceneNeedShop.h"
#include "game/panels/CSubScenePause.h"
#include "game/panels/CSubSceneReallyExit.h"
#include "game/panels/CSubSceneStartBeasty.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/play/CSceneGame.h"
#include "game/scenes/CSceneLevelsMap.h"
#include "game/scenes/CSceneLoading.h"
#include "game/scenes/CSceneMenu.h"
#include "game/scenes/CSceneNewSpell.h"
#include "game/scenes/CSceneShop.h"
#include "game/scenes/CSceneSplash.h"
#include "game/scenes/CSceneStory.h"
#include "game/scenes/CSceneTeachBeasty.h"
#include "game/scenes/LoadingThread.h"
#include "game/shared/SceneAvailability.h"

// Each scene and panel is one object defined with its class. A scene that is built is
// added here, and nowhere else, in the order of registration:
//   scenes: splash, loading, menu, story, levels map, game, new spell, shop, dragon lesson;
//   panels: cups, authors, exit confirmation, need shop, pause, level complete, tutorial,
//           upgrade purchase, start of the dragon lesson, quit confirmation;
//   at start, on the main thread: the splash, then the loading scene;
//   on the loading thread, with the progress shown when each begins: every other one.
GameSceneList GameScenes() {
    LoadingScene.SetLoadingTable({
        // What the menu binds joins its picture set: the loading scene has it decoded while
        // the bar still rises. So does what the result window binds, decoded as it first
        // opens (pictures it shows only a while later among them). Other scenes' sets gather
        // what they draw: the playing scene binds every location's pictures.
        {LoadingMenu, [] { SceneMenu.Initialize(); }, CKEngine::PictureSetOfScene(SceneIdMenu)},
        {LoadingStory, [] { SceneStory.Initialize(); }},
        {LoadingCups, [] { SubSceneCups.Initialize(); }},
        {LoadingLevelsMap, [] { SceneLevelsMap.Initialize(); }},
        {LoadingGameBuild, [] { SceneGame.BuildScene(); }},
        {LoadingGameInitialize, [] { SceneGame.Initialize(); }},
        {LoadingGameResources, [] { SceneGame.LoadResources(); }},
        {LoadingNewSpell, [] { SceneNewSpell.Initialize(); }},
        {LoadingShop, [] { SceneShop.Initialize(); }},
        {LoadingTeachBeasty, [] { SceneTeachBeasty.Initialize(); }},
        {LoadingExitConfirmation, [] { SubSceneConfirmExit.Initialize(); }},
        {LoadingNeedShop, [] { SubSceneNeedShop.Initialize(); }},
        {LoadingPause, [] { SubScenePause.Initialize(); }},
        {LoadingResult, [] { SubSceneComplete.Initialize(); },
         CKEngine::PictureSetOfSubScene(SubSceneIdLevelComplete)},
        {LoadingUpgradePurchase, [] { SubSceneBuyUpgrade.Initialize(); }},
        {LoadingStartBeasty, [] { SubSceneStartBeasty.Initialize(); }},
        {LoadingQuitConfirmation, [] { SubSceneReallyExit.Initialize(); }},
        {LoadingTutorial, [] { SubSceneTutorial.Initialize(); }},
    });
    ConnectTutorial();
    // A level's end opens its result window within the frame: its pictures are ready then.
    CKEngine::DecodeWithScene(SceneGame.GetId(), SubSceneComplete.GetId());
    // The notice keeps the map going under it.
    SubSceneNeedShop.SceneBelowUpdate = [] { SceneLevelsMap.Update(); };
    // The gallery keeps the menu or the map going under it and draws their pointer on top.
    SubSceneCups.SceneBelowUpdate = [](int scene) {
        if (scene == SceneMenu.GetId()) SceneMenu.Update();
        if (scene == SceneLevelsMap.GetId()) SceneLevelsMap.Update();
    };
    SubSceneCups.MenuHandleEvent = [](CKEvent event) { SceneMenu.HandleEvent(event); };
    SubSceneCups.SceneBelowPointer = [](int scene) -> CKCImage* {
        if (scene == SceneMenu.GetId()) return &SceneMenu.GetCursorImage();
        if (scene == SceneLevelsMap.GetId()) return &SceneLevelsMap.GetCursorImage();
        return nullptr;
    };
    SubSceneCups.SlideInMapPanel = [] { SceneLevelsMap.GetBottomPanel().SlideIn(); };
    MenuCupsGallery.startLeave = [] { SubSceneCups.StartLeave(); };

    GameSceneList list;
    list.scenes = {&SplashScene, &LoadingScene,  &SceneMenu, &SceneStory,      &SceneLevelsMap,
                   &SceneGame,   &SceneNewSpell, &SceneShop, &SceneTeachBeasty};
    list.subScenes = {&SubSceneCups,      &SubSceneAuthors,    &SubSceneConfirmExit,
                      &SubSceneNeedShop,  &SubScenePause,      &SubSceneComplete,
                      &SubSceneTutorial,  &SubSceneBuyUpgrade, &SubSceneStartBeasty,
                      &SubSceneReallyExit};
    // A scene may ask only for what is registered here.
    std::vector<int> sceneIds;
    std::vector<int> subSceneIds;
    for (CKScene* scene : list.scenes)
        sceneIds.push_back(scene->GetId());
    for (CKScene* scene : list.subScenes)
        subSceneIds.push_back(scene->GetId());
    SetBuiltScenes(sceneIds, subSceneIds);
    list.initializedAtStart = {&SplashScene, &LoadingScene};
    return list;
}
