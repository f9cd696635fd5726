#include "game/app/ProgramEntry.h"

#include <chrono>
#include <exception>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/Kit.h"
#include "engine/media/CKSound.h"
#include "engine/os/Files.h"
#include "engine/os/UrlShortcut.h"
#include "engine/os/UserLanguage.h"
#include "engine/os/UserMessages.h"
#include "game/panels/CCBottomPanel.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/PackDamageNotice.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"
#include "game/shared/VolumeSetters.h"

namespace {

constexpr char InstallationMark[] = "play.url";
constexpr char16_t ConfigFile[] = u"Config.xml";
constexpr int GameIcon = 101;

struct BaseSound {
    CKSound* sound;
    const char16_t* path;
    int group;
    bool loop;
};

const BaseSound BaseSounds[] = {
    {&MainMusic, MainMusicPath, SoundGroupMusic, true},
    {&ClickSound, ClickSoundPath, SoundGroupEffects, false},
    {&PanelAppearSound, PanelAppearSoundPath, SoundGroupEffects, false},
    {&PanelDisappearSound, PanelDisappearSoundPath, SoundGroupEffects, false},
};

// 255 keeps the sound's own volume.
constexpr int KeepVolume = 255;

void ShowCorruptInstallation() {
    ShowErrorMessage(ErrorTitle, CorruptInstallationText);
}

// The two packs every scene draws from: the main one and the selected locale's. One that
// cannot be read throws, and RunGame stops with the error box.
void OpenBasePacks() {
    OpenResourceFile(MainResourceFile, 0);
    if (CurrentLocale) OpenResourceFile(CurrentLocale->resourceFile, 0);
}

void LoadSharedResources() {
    Log(LogInfo, u"Initializing font");
    GameFont.Initialize(1);
    GameFont.LoadFromResourcePath(GameFontPath);

    Log(LogInfo, u"Initializing sounds");
    for (const BaseSound& base : BaseSounds) {
        base.sound->Initialize(base.path, base.group, base.loop, KeepVolume, false);
    }
}

void RegisterScenes(const GameSceneList& scenes) {
    Log(LogInfo, u"Initializing scenes");
    for (CKScene* scene : scenes.scenes)
        CKEngine::RegisterScene(scene);
    for (CKScene* subScene : scenes.subScenes)
        CKEngine::RegisterSubScene(subScene);
    for (CKScene* scene : scenes.initializedAtStart)
        scene->Initialize();
}

bool HasScene(const GameSceneList& scenes, int id) {
    for (CKScene* scene : scenes.scenes) {
        if (scene->GetId() == id) return true;
    }
    return false;
}

void RunLoops(const GameSceneList& scenes) {
    if (!HasScene(scenes, SceneIdSplash)) {
        // Without its first scene the loop would have nothing to open.
        Log(LogError, u"RunGame: no splash scene is registered, nothing to run");
        PrintNotice("Fondarel: this build has no scenes to run yet.");
        return;
    }
    Log(LogInfo, u"Running game");
    CKEngine::Start(SceneIdSplash);
    if (EngineStarted) {
        Log(LogInfo, u"Showing end splash");
        SplashPhase = SplashExitLogos;
        CKEngine::Start(SceneIdSplash);
    } else {
        Log(LogInfo, u"Engine was closed");
    }
}

void ShutDown() {
    StopPackDamageNotice();
    for (const BaseSound& base : BaseSounds)
        base.sound->Free(true);
    CloseAllResourceFiles();
    CStorage::SaveSettings();
    CStorage::SaveProfile();
    CKEngine::Free();
    CStorage::SetWindowModeQuery({});
    CStorage::SetVolumesListener({});
}

int RunGameUnguarded(const ProgramRun& run, const GameSceneList& scenes) {
    if (!Files().Exists(InstallationMark)) {
        ShowCorruptInstallation();
        return 0;
    }

    const std::string language = UserLanguageCode();
    if (!CKXMLConfig::Initialize(ConfigFile, language)) {
        // Without its texts and pack names the game cannot run: say so rather than vanish.
        ShowCorruptInstallation();
        return 1;
    }

    CStorage::SetVolumesListener(ApplyVolumes);
    CStorage::InitStorage();
    CStorage::LoadSettings();

    if (run.options.windowed) FullScreen = 0;

    EngineParams params;
    params.company = u"Korlune Games";
    params.product = u"Fondarel";
    params.title = CKXMLConfig::GetHeader();
    params.width1 = 1024;
    params.height1 = 768;
    params.width2 = run.options.noWideMode ? 0 : 1280;
    params.height2 = run.options.noWideMode ? 0 : 800;
    params.fullscreen = CStorage::IsFullScreen() ? 1 : 0;
    params.icon = GameIcon;
    params.region = nullptr;
    if (run.kit != nullptr) SetKit(run.kit);
    if (!CKEngine::Initialize(params)) return 1;
    CStorage::SetWindowModeQuery([]() -> std::optional<bool> {
        if (!EngineStarted) return std::nullopt;
        return CKEngine::IsFullscreen();
    });

    ApplyVolumes();

    Log(LogInfo, u"Initializing math");
    LevelModel::InitObjects();

    Log(LogInfo, u"Loading base resources");
    // A damaged pack leaves the game going with what could be read, and the player told.
    StartPackDamageNotice(ShowCorruptInstallation);
    OpenBasePacks();

    LoadSharedResources();
    RegisterScenes(scenes);
    RunLoops(scenes);
    ShowPendingPackDamageNotice();
    ShutDown();

    // The browser starts on its own; the pause only gives it time to come up before the
    // game's process is gone, so there is nothing to wait for when no page was opened.
    if (OpenUrlShortcut(InstallationMark))
        std::this_thread::sleep_for(std::chrono::milliseconds(run.exitWaitMilliseconds));
    return 0;
}

// Whatever stops the game half-way (a pack or file that cannot be read) ends it with the
// error box and 1, never with an uncaught exception. The scenes save the progress as it
// is made, so nothing of the run is lost by not saving here.
void StopAfterFailure(const std::string& what) {
    LogFormat(LogException, u"RunGame: %s", what.c_str());
    PrintNotice("Fondarel: " + what);
    StopPackDamageNotice();
    try {
        for (const BaseSound& base : BaseSounds)
            base.sound->Free(true);
        CloseAllResourceFiles();
        if (EngineStarted) CKEngine::Free();
    } catch (...) {
    }
    CStorage::SetWindowModeQuery({});
    CStorage::SetVolumesListener({});
    ShowCorruptInstallation();
}

}  // namespace

int RunGame(const ProgramRun& run, const GameSceneList& scenes) {
    try {
        return RunGameUnguarded(run, scenes);
    } catch (const ResourceFileError& error) {
        StopAfterFailure("can't read resource file " + ToUtf8(error.GetFileName()));
    } catch (const std::exception& error) {
        StopAfterFailure(error.what());
    } catch (...) {
        StopAfterFailure("unknown failure");
    }
    return 1;
}
