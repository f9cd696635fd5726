#pragma once
// The engine's driver: display-mode choice and the window through the kit, the registries of
// scenes and sub-scenes by id, and the frame loop. Each frame it switches scenes on request,
// polls the input once, turns it into CKEvent records for the open sub-scene (else the
// scene), and updates and draws both.

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/base/Screen.h"
#include "engine/base/Text.h"
#include "engine/input/MouseState.h"
#include "engine/kit/Kit.h"

class CKScene;

struct EngineParams {
    WString company;  // not used by the engine
    WString product;  // the window class
    WString title;
    std::int32_t width1 = 1024, height1 = 768;
    std::int32_t width2 = 1280, height2 = 800;  // both 0: the second mode is withdrawn
    std::uint8_t fullscreen = 0;
    std::int32_t icon = 0;  // resource id; 0 = the default icon
    const KitWindowRegion* region = nullptr;
};

// Set while the engine runs (between a successful Initialize and Free).
inline std::atomic<std::uint8_t> EngineStarted{0};
// The engine's copy of "not windowed".
inline std::uint8_t FullScreenActive = 0;
// Desktop and window decoration sizes at start.
inline std::int32_t DesktopWidth = 0, DesktopHeight = 0;
inline std::int32_t FrameBorderX = 0, FrameBorderY = 0, CaptionHeight = 0;
inline std::uint8_t WideDesktop = 0;
// Input of this frame (MouseX, MouseY and MouseButtons live in MouseState.h) and the one before.
inline float PrevMouseX = 0, PrevMouseY = 0;
inline std::uint8_t PrevMouseButtons[3] = {0, 0, 0};
inline std::int32_t MouseWheel = 0, PrevMouseWheel = 0;
inline std::uint8_t KeyStates[256] = {};
inline std::uint8_t PrevKeyStates[256] = {};

// Scene id 255 given to RunScene or answered by a scene's GetNextScene ends the program; a
// sub-scene answering 255 closes itself.
inline constexpr int SceneIdExit = 255;

class CKEngine {
  public:
    // Seeds the random numbers, sets the kit up and opens the window. False when another copy
    // runs, no display mode was given, or the kit fails.
    static bool Initialize(const EngineParams& params);
    // Enters the scene under its GetId; a second one under that id replaces the first.
    static void RegisterScene(CKScene* scene);
    static void RegisterSubScene(CKScene* scene);
    // Opens the first scene and runs the frame loop until it ends.
    static void Start(int firstSceneId);
    // Frees every scene and sub-scene and shuts the kit down.
    static void Free();

    static void RunScene(int id);
    static void RunSubScene(int id);
    static int GetCurrentScene();
    // 0: no sub-scene is open.
    static int GetCurrentSubScene();

    static bool IsFullscreen();
    // True only when it switched.
    static bool SetFullscreen(bool on);
    static bool WindowDoesNotFit();
    static void ShowCursor(bool show);
    static bool IsMouseInScreen();

    // The kit's callbacks.
    static bool FrameFunc();
    static bool RenderFunc();
    static bool ExitFunc();
    static bool LostFocusFunc();
    static bool FocusGainFunc();
    static bool ToggleFullscreenFunc();

    // Whether a scene or sub-scene was opened since the last scene update.
    static bool IsSceneSwitched();
    // The picture set (CKTexture) of what a scene, or a sub-scene, draws; none for ids past
    // the sets' count.
    static int PictureSetOfScene(int id);
    static int PictureSetOfSubScene(int id);
    // When the scene `sceneId` opens, the pictures of the sub-scene `subSceneId` are decoded
    // ahead too: a panel that opens over it within a frame (its result) then finds them.
    // It holds from then on, engine runs included.
    static void DecodeWithScene(int sceneId, int subSceneId);
    // Drawn over the scene and sub-scene in every frame, for notices that belong to no
    // scene; empty (the default): nothing.
    static void SetOverlay(std::function<void()> render);
};
