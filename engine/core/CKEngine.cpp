#include "engine/core/CKEngine.h"

#include <map>
#include <memory>

#include "engine/base/FormatString.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/CKScene.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/TypedText.h"
#include "engine/input/CKEvent.h"
#include "engine/media/CKFont.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/os/Termination.h"

namespace {

// The engine's own notes on what it does are composed and dropped: they never reach the log.
template <class... Args>
void Note(WStringView format, const Args&... args) {
    WString text;
    FormatString(text, format, args...);
}

struct EngineState {
    Kit* kit = nullptr;
    std::map<int, CKScene*> scenes, subScenes;
    int currentScene = 0, currentSubScene = 0;
    bool sceneSwitched = false;
    int refusedScene = -1, refusedSubScene = -1;
    bool closing = false;
    int heldFrames = 0;  // frames in a row not shown for their pictures
    std::function<void()> overlay;
    std::multimap<int, int> decodedWith;  // picture sets decoded ahead with a scene's
    std::uint16_t width1 = 0, height1 = 0, width2 = 0, height2 = 0;
    KitDesktopMetrics metrics;
};

// Half a second of frames.
constexpr int kMaxHeldFrames = 30;

// Made on first use and never destroyed: static scenes may reach it while they go.
EngineState& State() {
    static EngineState* state = new EngineState;
    return *state;
}

CKScene& NullScene() {
    static CKScene* scene = new CKScene;
    return *scene;
}

// An id that is not registered stands for the null scene, so a caller's mistake cannot crash.
CKScene& SceneOf(const std::map<int, CKScene*>& registry, int id) {
    auto it = registry.find(id);
    return it != registry.end() && it->second != nullptr ? *it->second : NullScene();
}

bool Registered(const std::map<int, CKScene*>& registry, int id) {
    if (id == 0) return true;  // the null scene is always there, started or not
    auto it = registry.find(id);
    return it != registry.end() && it->second != nullptr;
}

// A switch to an id no scene holds would open the null scene and leave a black window: it
// is refused and the present scene stays. The refusal is logged once per id in a row, since
// a scene asks again every frame.
bool RefuseUnknown(const std::map<int, CKScene*>& registry, int id, const char16_t* what,
                   int& lastRefused) {
    if (Registered(registry, id)) {
        lastRefused = -1;
        return false;
    }
    if (lastRefused != id)
        LogFormat(LogError, u"CKEngine: no %s %d is registered: the switch is refused", what, id);
    lastRefused = id;
    return true;
}

CKScene& CurrentScene() {
    return SceneOf(State().scenes, State().currentScene);
}
CKScene& CurrentSubScene() {
    return SceneOf(State().subScenes, State().currentSubScene);
}

// The receiver of input: the open sub-scene, else the scene.
CKScene& Receiver() {
    return State().currentSubScene != 0 ? CurrentSubScene() : CurrentScene();
}

bool ScreenFits() {
    return WindowFits(ScreenWidth, ScreenHeight, State().metrics);
}

bool Inside(float x, float y) {
    return x >= 0 && x < float(ScreenWidth) && y >= 0 && y < float(ScreenHeight);
}

void ResetInput() {
    MouseX = MouseY = PrevMouseX = PrevMouseY = 0;
    for (int i = 0; i < 3; ++i)
        MouseButtons[i] = PrevMouseButtons[i] = 0;
    MouseWheel = PrevMouseWheel = 0;
    for (int i = 0; i < 256; ++i)
        KeyStates[i] = PrevKeyStates[i] = 0;
}

// Shuts the kit down and lets go of it. The media layer reaches the kit through GetKit, so
// it is cleared too: no texture or sound may call into a kit that is gone.
void ReleaseKit() {
    EngineState& s = State();
    if (s.kit != nullptr) s.kit->System_Shutdown();
    if (s.kit != nullptr && GetKit() == s.kit) SetKit(nullptr);
    s.kit = nullptr;
}

void OpenScene(CKScene& scene, int set = CKTexture::kNoPictureSet) {
    // What it binds as it opens joins its picture set.
    CKTexture::SetBindingSet(set);
    scene.Open();
    scene.Resume();
    CKTexture::SetBindingSet(CKTexture::kNoPictureSet);
}

// A scene or panel that opened has what it drew last time decoded ahead, all at once
// rather than one picture per frame at its first draws; its set then gathers what this
// visit draws.
void DecodeOpened(int set) {
    CKTexture::DecodeSet(set);
    CKTexture::RenewSet(set);
    auto [first, last] = State().decodedWith.equal_range(set);
    for (auto it = first; it != last; ++it)
        CKTexture::DecodeSet(it->second);
}

void CloseScene(CKScene& scene) {
    scene.Pause();
    scene.Close();
}

std::uint32_t Buttons() {
    return PackMouseButtons(MouseButtons[MouseLeft] != 0, MouseButtons[MouseMiddle] != 0,
                            MouseButtons[MouseRight] != 0);
}

void PollInput(Kit& kit) {
    PrevMouseX = MouseX;
    PrevMouseY = MouseY;
    for (int i = 0; i < 3; ++i)
        PrevMouseButtons[i] = MouseButtons[i];
    PrevMouseWheel = MouseWheel;
    for (int i = 0; i < 256; ++i)
        PrevKeyStates[i] = KeyStates[i];
    kit.Input_GetMousePos(&MouseX, &MouseY);
    MouseButtons[MouseLeft] = kit.Input_GetKeyState(KitKeyLButton) ? 1 : 0;
    MouseButtons[MouseMiddle] = kit.Input_GetKeyState(KitKeyMButton) ? 1 : 0;
    MouseButtons[MouseRight] = kit.Input_GetKeyState(KitKeyRButton) ? 1 : 0;
    MouseWheel = kit.Input_GetMouseWheel();
    // Codes 0 to 4 stay 0: they are the buttons, which come as pointer events.
    for (int code = 5; code < 256; ++code)
        KeyStates[code] = kit.Input_GetKeyState(code) ? 1 : 0;
}

void SendPointerEvent(Kit& kit, CKScene& receiver) {
    if (MouseX == PrevMouseX && MouseY == PrevMouseY && !State().sceneSwitched) return;
    FullScreenActive = kit.System_GetStateBool(KitBoolState::Windowed) ? 0 : 1;
    if (FullScreenActive) {
        // In full screen the system cursor stays on the screen; MouseX and MouseY keep the
        // values read this frame.
        if (MouseX >= float(ScreenWidth))
            kit.Input_SetMousePos(float(ScreenWidth - 1), MouseY);
        else if (MouseX < 0)
            kit.Input_SetMousePos(0, MouseY);
        if (MouseY >= float(ScreenHeight))
            kit.Input_SetMousePos(MouseX, float(ScreenHeight - 1));
        else if (MouseY < 0)
            kit.Input_SetMousePos(MouseX, 0);
    }
    const bool wasInside = Inside(PrevMouseX, PrevMouseY), isInside = Inside(MouseX, MouseY);
    std::int32_t type = EventMouseMove;
    if (!wasInside && isInside) type = EventMouseIn;
    if (wasInside && !isInside) type = EventMouseOut;
    receiver.HandleEvent(CKEventPointer(type, Buttons(), MouseWheel, MouseX, MouseY));
}

void SendButtonEvents(CKScene& receiver) {
    struct Button {
        int index;
        std::uint8_t which;
    };
    static const Button order[3] = {{MouseLeft, EventButtonLeft},
                                    {MouseRight, EventButtonRight},
                                    {MouseMiddle, EventButtonMiddle}};
    for (const Button& b : order)
        if (MouseButtons[b.index] && !PrevMouseButtons[b.index])
            receiver.HandleEvent(CKEventMouseDown(Buttons(), MouseWheel, MouseX, MouseY, b.which));
    for (const Button& b : order)
        if (!MouseButtons[b.index] && PrevMouseButtons[b.index])
            receiver.HandleEvent(CKEventMouseUp(Buttons(), MouseWheel, MouseX, MouseY, b.which));
    if (MouseWheel != 0)
        receiver.HandleEvent(CKEventMouseWheel(Buttons(), MouseWheel, MouseX, MouseY));
}

// Every key and character of the frame, in the order they came: several typed within one
// frame, or a key pressed and released within it, each give their event.
void SendKeyEvents(Kit& kit, CKScene& receiver) {
    bool typed = false;
    KitInputEvent event;
    while (kit.Input_GetEvent(&event)) {
        switch (event.kind) {
            case KitInputKind::KeyDown:
                if (event.key >= 5 && event.key < 256)
                    receiver.HandleEvent(CKEventKeyPress(event.key));
                break;
            case KitInputKind::KeyUp:
                if (event.key >= 5 && event.key < 256)
                    receiver.HandleEvent(CKEventKeyRelease(event.key));
                break;
            case KitInputKind::Char:
                if (event.character == 0) break;
                receiver.HandleEvent(CKEventSymbol(event.character));
                AdvanceTypedText(event.character);
                typed = true;
                break;
        }
    }
    if (!typed) AdvanceTypedText(0);
}

// Once the program is closing (the loop ended by an exit, and the exit logos after it) it
// runs to its end whatever the focus: nothing else would carry out the close.
void BeginClosing() {
    EngineState& s = State();
    s.closing = true;
    if (s.kit != nullptr) s.kit->System_SetStateBool(KitBoolState::DontSuspend, true);
}

}  // namespace

// --- Start and end ---

bool CKEngine::Initialize(const EngineParams& params) {
    EngineState& s = State();
    if (EngineStarted) return false;
    RandomSeedFromClock();

    s.width1 = std::uint16_t(params.width1);
    s.height1 = std::uint16_t(params.height1);
    s.width2 = std::uint16_t(params.width2);
    s.height2 = std::uint16_t(params.height2);
    // The kit belongs to the program (or the test) that set it: the engine never makes one.
    s.kit = GetKit();
    if (s.kit == nullptr) {
        Note(u"CKEngine::Initialize: No kit set");
        return false;
    }
    Kit& kit = *s.kit;
    kit.System_SetStateFunc(KitFuncState::Frame, [] { return FrameFunc(); });
    kit.System_SetStateFunc(KitFuncState::Render, [] { return RenderFunc(); });
    kit.System_SetStateFunc(KitFuncState::FocusLost, [] { return LostFocusFunc(); });
    kit.System_SetStateFunc(KitFuncState::FocusGain, [] { return FocusGainFunc(); });
    kit.System_SetStateFunc(KitFuncState::Exit, [] { return ExitFunc(); });
    kit.System_SetStateFunc(KitFuncState::SwitchMode, [] { return ToggleFullscreenFunc(); });
    kit.System_SetStateString(KitStringState::Title, params.title);
    if (params.icon != 0)
        kit.System_SetStateString(KitStringState::Icon, FormatText(u"%d", params.icon));

    kit.System_SetWindowClass(params.product);
    if (kit.System_FindRunningWindow()) {
        Note(u"CKEngine::Initialize: Game already started");
        kit.System_BringRunningWindowToFront();
        ReleaseKit();
        return false;
    }

    s.metrics = kit.System_GetDesktopMetrics();
    DesktopWidth = s.metrics.desktopWidth;
    DesktopHeight = s.metrics.desktopHeight;
    FrameBorderX = s.metrics.frameBorderX;
    FrameBorderY = s.metrics.frameBorderY;
    CaptionHeight = s.metrics.captionHeight;
    WideDesktop = IsWideDesktop(s.metrics) ? 1 : 0;

    DisplayModeChoice mode = ChooseDisplayMode(s.width1, s.height1, s.width2, s.height2,
                                               params.fullscreen != 0, s.metrics);
    if (!mode.ok) {
        Note(u"CKEngine::Initialize: Display Should Support %dx%d or %dx%d", params.width1,
             params.height1, params.width2, params.height2);
        ReleaseKit();
        return false;
    }
    WideMode = mode.wide ? 1 : 0;
    FullScreenActive = mode.fullscreen ? 1 : 0;
    ScreenWidth = mode.width;
    ScreenHeight = mode.height;

    kit.System_SetStateBool(KitBoolState::Windowed, !FullScreenActive);
    kit.System_SetStateInt(KitIntState::Width, ScreenWidth);
    kit.System_SetStateInt(KitIntState::Height, ScreenHeight);
    kit.System_SetStateInt(KitIntState::Bpp, 16);
    kit.System_SetWindowRegion(params.region);
    kit.System_PreInitiate();

    auto takeMode = [&] {
        ScreenWidth = WideMode ? s.width2 : s.width1;
        ScreenHeight = WideMode ? s.height2 : s.height1;
        kit.System_SetStateInt(KitIntState::Width, ScreenWidth);
        kit.System_SetStateInt(KitIntState::Height, ScreenHeight);
    };
    if (!kit.System_CheckVideoMode()) {
        WideMode = WideMode ? 0 : 1;
        takeMode();
        if (!kit.System_CheckVideoMode()) {
            WideMode = WideMode ? 0 : 1;
            takeMode();
            // The other of window and full screen.
            kit.System_SetStateBool(KitBoolState::Windowed, FullScreenActive != 0);
            FullScreenActive = FullScreenActive ? 0 : 1;
            if (!kit.System_CheckVideoMode()) {
                Note(u"CKEngine::Initialize: HGE pre-init error!");
                ReleaseKit();
                return false;
            }
        }
    }

    // The window is made as a window when it fits, and goes full screen afterwards.
    if (ScreenFits()) kit.System_SetStateBool(KitBoolState::Windowed, true);
    if (!kit.System_Initiate()) {
        Note(u"CKEngine::Initialize: HGE init error!");
        ReleaseKit();
        return false;
    }
    if (FullScreenActive) kit.System_SetStateBool(KitBoolState::Windowed, false);

    EngineStarted = 1;
    Note(u"CKEngine::Initialize: Window Created");
    s.scenes[0] = &NullScene();
    s.subScenes[0] = &NullScene();
    s.currentScene = s.currentSubScene = 0;
    s.sceneSwitched = false;
    s.closing = false;
    kit.System_SetStateBool(KitBoolState::DontSuspend, false);
    ResetInput();
    // After the kit's own handlers are in place, so that they still run.
    WatchTermination();
    return true;
}

void CKEngine::RegisterScene(CKScene* scene) {
    if (scene != nullptr) State().scenes[scene->GetId()] = scene;
}

void CKEngine::RegisterSubScene(CKScene* scene) {
    if (scene != nullptr) State().subScenes[scene->GetId()] = scene;
}

void CKEngine::Start(int firstSceneId) {
    EngineState& s = State();
    if (!EngineStarted || s.kit == nullptr) return;
    // With nothing to open the loop would show a black window that never ends.
    if (RefuseUnknown(s.scenes, firstSceneId, u"scene", s.refusedScene)) return;
    s.currentScene = firstSceneId;
    s.currentSubScene = 0;
    Note(u"CKEngine::FrameFunc: Opening scene - %d", firstSceneId);
    OpenScene(CurrentScene(), PictureSetOfScene(firstSceneId));
    DecodeOpened(PictureSetOfScene(firstSceneId));
    Note(u"CKEngine::FrameFunc: Opening null subscene");
    OpenScene(NullScene());
    s.kit->System_Start();
    Note(u"CKEngine::FrameFunc: Running done");
    s.sceneSwitched = true;
    CKFont::FreeAllPages();
}

void CKEngine::Free() {
    EngineState& s = State();
    Note(u"CKEngine::Free: Freeing Scenes");
    for (auto& [id, scene] : s.scenes)
        if (scene != nullptr) scene->Free();
    Note(u"CKEngine::Free: Freeing SubScenes");
    for (auto& [id, scene] : s.subScenes)
        if (scene != nullptr) scene->Free();
    // The registered scenes belong to the program and may be gone after this.
    s.scenes.clear();
    s.subScenes.clear();
    s.currentScene = s.currentSubScene = 0;
    // GPU textures go before the renderer that made them; each is made again at its next draw.
    // No decode may still be under way on a kit that is about to go.
    CKTexture::WaitForDecoding();
    CKTexture::UnloadAll();
    ReleaseKit();
    StopWatchingTermination();
    s.closing = false;
    EngineStarted = 0;
}

// --- The frame ---

bool CKEngine::FrameFunc() {
    EngineState& s = State();
    if (!EngineStarted || s.kit == nullptr) return false;
    if (s.currentScene == 0) return true;
    Kit& kit = *s.kit;

    int next = CurrentScene().GetNextScene();
    if (next != 0 && next != SceneIdExit && RefuseUnknown(s.scenes, next, u"scene", s.refusedScene))
        next = 0;
    if (next != 0) {
        Note(u"CKEngine::FrameFunc: Closing scene - %d", s.currentScene);
        s.sceneSwitched = true;
        CloseScene(CurrentScene());
        if (s.currentSubScene != 0) {
            Note(u"CKEngine::FrameFunc: Closing subscene - %d", s.currentSubScene);
            CloseScene(CurrentSubScene());
            s.currentSubScene = 0;
            Note(u"CKEngine::FrameFunc: Opening null subscene");
            OpenScene(NullScene());
        }
        // What the kit still keeps of the next scene's pictures is taken back before this
        // scene's pictures go to it (and might push them out), and the rest decodes meanwhile.
        const int nextSet =
            next == SceneIdExit ? CKTexture::kNoPictureSet : PictureSetOfScene(next);
        CKTexture::DecodeSet(nextSet);
        CKTexture::UnloadAll(nextSet);
        if (next == SceneIdExit) {
            BeginClosing();
            Note(u"CKEngine::FrameFunc: Closing null subscene");
            CloseScene(NullScene());
            return true;
        }
        s.currentScene = next;
        Note(u"CKEngine::FrameFunc: Opening scene - %d", next);
        OpenScene(CurrentScene(), nextSet);
        DecodeOpened(nextSet);
    }

    CKScene& receiver = Receiver();
    PollInput(kit);
    SendPointerEvent(kit, receiver);
    SendButtonEvents(receiver);
    SendKeyEvents(kit, receiver);

    // A switch counts until the scene is updated again: a sub-scene opened by this frame's
    // events still gets its pointer event next frame.
    if (s.currentSubScene == 0) {
        CurrentScene().Update();
        s.sceneSwitched = false;
    }

    int nextSub = CurrentSubScene().GetNextScene();
    if (nextSub != 0 && nextSub != SceneIdExit &&
        RefuseUnknown(s.subScenes, nextSub, u"sub-scene", s.refusedSubScene))
        nextSub = 0;
    if (nextSub != 0) {
        Note(u"CKEngine::FrameFunc: Closing subscene - %d", s.currentSubScene);
        s.sceneSwitched = true;
        CloseScene(CurrentSubScene());
        if (nextSub == SceneIdExit) {
            s.currentSubScene = 0;
            Note(u"CKEngine::FrameFunc: Opening null subscene");
        } else {
            s.currentSubScene = nextSub;
            Note(u"CKEngine::FrameFunc: Opening subscene - %d", nextSub);
        }
        OpenScene(CurrentSubScene(), PictureSetOfSubScene(s.currentSubScene));
        DecodeOpened(PictureSetOfSubScene(s.currentSubScene));
    }
    CurrentSubScene().Update();
    return false;
}

bool CKEngine::RenderFunc() {
    EngineState& s = State();
    if (!EngineStarted || s.kit == nullptr) return false;
    s.kit->Gfx_BeginScene();
    s.kit->Gfx_Clear(0);
    CKTexture::SetDrawingSet(PictureSetOfScene(s.currentScene));
    CurrentScene().Render();
    CKTexture::SetDrawingSet(PictureSetOfSubScene(s.currentSubScene));
    CurrentSubScene().Render();
    CKTexture::SetDrawingSet(CKTexture::kNoPictureSet);
    if (s.overlay) s.overlay();
    // A frame whose pictures are still being decoded is not shown (the window keeps the last
    // one) rather than shown without them; never for long, should decoding lag.
    if (CKTexture::TakeIncompleteFrame() && s.heldFrames < kMaxHeldFrames) {
        ++s.heldFrames;
        s.kit->Gfx_DropScene();
    } else {
        s.heldFrames = 0;
        s.kit->Gfx_EndScene();
    }
    return false;
}

// --- Switching ---

void CKEngine::SetOverlay(std::function<void()> render) {
    State().overlay = std::move(render);
}

void CKEngine::RunScene(int id) {
    EngineState& s = State();
    if (id != SceneIdExit && RefuseUnknown(s.scenes, id, u"scene", s.refusedScene)) return;
    if (s.currentSubScene != 0) {
        Note(u"CKEngine::RunScene: Closing subscene - %d", s.currentSubScene);
        CloseScene(CurrentSubScene());
        s.currentSubScene = 0;
        Note(u"CKEngine::RunScene: Running null subscene");
        OpenScene(NullScene());
    }
    Note(u"CKEngine::RunScene: Closing scene - %d", s.currentScene);
    CloseScene(CurrentScene());
    s.sceneSwitched = true;
    if (id == SceneIdExit) {
        BeginClosing();
        s.currentScene = 0;  // the next frame ends the loop
        return;
    }
    s.currentScene = id;
    Note(u"CKEngine::RunScene: Opening scene - %d", id);
    OpenScene(CurrentScene(), PictureSetOfScene(id));
    DecodeOpened(PictureSetOfScene(id));
}

void CKEngine::RunSubScene(int id) {
    EngineState& s = State();
    if (RefuseUnknown(s.subScenes, id, u"sub-scene", s.refusedSubScene)) return;
    Note(u"CKEngine::RunSubScene: Closing subscene - %d", s.currentSubScene);
    CloseScene(CurrentSubScene());
    s.currentSubScene = id;
    s.sceneSwitched = true;
    Note(u"CKEngine::RunSubScene: Opening subscene - %d", id);
    OpenScene(CurrentSubScene(), PictureSetOfSubScene(id));
    DecodeOpened(PictureSetOfSubScene(id));
}

int CKEngine::GetCurrentScene() {
    return State().currentScene;
}
int CKEngine::GetCurrentSubScene() {
    return State().currentSubScene;
}
bool CKEngine::IsSceneSwitched() {
    return State().sceneSwitched;
}

// Scenes take the first half of the sets, sub-scenes the second; 0, the null scene, none.
int CKEngine::PictureSetOfScene(int id) {
    constexpr int half = CKTexture::kPictureSets / 2;
    return id > 0 && id < half ? id : CKTexture::kNoPictureSet;
}

int CKEngine::PictureSetOfSubScene(int id) {
    constexpr int half = CKTexture::kPictureSets / 2;
    return id > 0 && id < half ? half + id : CKTexture::kNoPictureSet;
}

void CKEngine::DecodeWithScene(int sceneId, int subSceneId) {
    const int scene = PictureSetOfScene(sceneId), panel = PictureSetOfSubScene(subSceneId);
    if (scene == CKTexture::kNoPictureSet || panel == CKTexture::kNoPictureSet) return;
    // Asked once however often the program sets its scenes up.
    auto [first, last] = State().decodedWith.equal_range(scene);
    for (auto it = first; it != last; ++it)
        if (it->second == panel) return;
    State().decodedWith.emplace(scene, panel);
}

// --- Window and callbacks ---

bool CKEngine::ExitFunc() {
    // A termination request is no close box: a scene may not keep the program alive.
    const bool terminate = TerminationRequested();
    ClearTerminationRequest();
    if (EngineStarted && (terminate || Receiver().CanExit())) RunScene(SceneIdExit);
    return false;  // the kit never closes the window by itself
}

bool CKEngine::LostFocusFunc() {
    if (!EngineStarted) return false;
    Note(u"CKEngine::LostFocusFunc: Focus lost");
    Receiver().OnFocusLost();
    CKSound::PauseAll();
    return false;
}

bool CKEngine::FocusGainFunc() {
    if (!EngineStarted) return false;
    Note(u"CKEngine::FocusGainFunc: Focus gained");
    CKSound::ResumeAll();
    Receiver().OnFocusGained();
    return false;
}

bool CKEngine::ToggleFullscreenFunc() {
    Kit* kit = State().kit;
    if (kit == nullptr) return false;
    if (ScreenFits())
        kit->System_SetStateBool(KitBoolState::Windowed,
                                 !kit->System_GetStateBool(KitBoolState::Windowed));
    else
        kit->System_SetStateBool(KitBoolState::Windowed, false);
    return false;
}

bool CKEngine::IsFullscreen() {
    if (Kit* kit = State().kit)
        FullScreenActive = kit->System_GetStateBool(KitBoolState::Windowed) ? 0 : 1;
    return FullScreenActive != 0;
}

bool CKEngine::SetFullscreen(bool on) {
    Kit* kit = State().kit;
    if (kit == nullptr || !ScreenFits()) return false;
    FullScreenActive = kit->System_GetStateBool(KitBoolState::Windowed) ? 0 : 1;
    if ((FullScreenActive != 0) == on) return false;
    kit->System_SetStateBool(KitBoolState::Windowed, !on);
    FullScreenActive = kit->System_GetStateBool(KitBoolState::Windowed) ? 0 : 1;
    return true;
}

bool CKEngine::WindowDoesNotFit() {
    return !ScreenFits();
}

void CKEngine::ShowCursor(bool show) {
    if (Kit* kit = State().kit) kit->System_SetStateBool(KitBoolState::HideMouse, !show);
}

bool CKEngine::IsMouseInScreen() {
    return Inside(MouseX, MouseY);
}
