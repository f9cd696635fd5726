#include "engine/kit/SdlKit.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/Log.h"
#include "engine/kit/FrameLoop.h"
#include "engine/kit/FrameTimeLog.h"
#include "engine/kit/SdlPointer.h"
#include "engine/kit/SdlWindowShape.h"

namespace {

// Decoration sizes cannot be asked before a window exists; these are a dialog frame and a
// caption of common desktops, so that a window that barely fits is treated as not fitting.
constexpr int kFrameBorder = 3;
constexpr int kCaptionHeight = 22;

}  // namespace

SdlKit::SdlKit() = default;

SdlKit::~SdlKit() {
    System_Shutdown();
}

// --- State ---

void SdlKit::System_SetStateBool(KitBoolState state, bool value) {
    if (state == KitBoolState::DontSuspend) {
        dontSuspend_ = value;
        return;
    }
    if (state == KitBoolState::HideMouse) {
        hideMouse_ = value;
        if (window_ != nullptr) SDL_ShowCursor(value ? SDL_DISABLE : SDL_ENABLE);
        return;
    }
    if (value == windowed_) return;
    if (window_ == nullptr) {
        windowed_ = value;
        return;
    }
    // Full screen needs a desktop at least as large as the picture.
    if (!value) {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &desktop) != 0 ||
            desktop.w < screenWidth_ || desktop.h < screenHeight_)
            return;
    }
    windowed_ = value;
    ApplyWindowMode();
}

void SdlKit::System_SetStateInt(KitIntState state, int value) {
    if (window_ != nullptr) return;  // taken only before the window exists
    StoreStateInt(state, value);
}

void SdlKit::System_SetStateString(KitStringState state, WStringView value) {
    // There are no icon resources here: the window keeps the desktop's default icon.
    if (state != KitStringState::Title) return;
    title_ = WString(value);
    if (window_ != nullptr) SDL_SetWindowTitle(window_, ToUtf8(title_).c_str());
}

std::string SdlKit::InstanceName() const {
    // The class becomes a file name: only plain characters pass.
    std::string name;
    for (char16_t c : windowClass_) {
        bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                     (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        name += plain ? char(c) : '_';
    }
    return name.empty() ? std::string("KORLUNE__WNDCLASS") : name;
}

bool SdlKit::System_FindRunningWindow() {
    // Asking the other copy to come forward is part of finding it here.
    return lock_.otherRunning && lock_.otherRunning(InstanceName());
}

void SdlKit::System_BringRunningWindowToFront() {
    // The request went out when the running copy was found.
}

void SdlKit::System_SetWindowRegion(const KitWindowRegion* region) {
    // Taken up when the window is next laid out for a mode.
    hasRegion_ = region != nullptr;
    region_ = region != nullptr ? *region : KitWindowRegion{};
}

KitDesktopMetrics SdlKit::System_GetDesktopMetrics() {
    KitDesktopMetrics metrics;
    if (!InitVideo()) return metrics;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        metrics.desktopWidth = desktop.w;
        metrics.desktopHeight = desktop.h;
    }
    metrics.frameBorderX = metrics.frameBorderY = kFrameBorder;
    metrics.captionHeight = kCaptionHeight;
    return metrics;
}

// --- Start-up ---

bool SdlKit::InitVideo() {
    if (videoInitialised_) return true;
    // The window class becomes the X11 class of the window; SDL reads it when video starts.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", InstanceName().c_str(), 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
    videoInitialised_ = true;
    return true;
}

bool SdlKit::System_PreInitiate() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!InitVideo()) {
        Log(LogError, u"Can't register window class");
        return false;
    }
    preInitiated_ = true;
    return true;
}

bool SdlKit::System_CheckVideoMode() {
    if (!preInitiated_) return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        Log(LogError, u"Can't determine desktop video mode");
        if (windowed_) return false;
        desktop = SDL_DisplayMode{};
    }
    // No mode of an empty size exists (the second mode may be withdrawn).
    if (screenWidth_ <= 0 || screenHeight_ <= 0) return false;
    if (!windowed_ && (desktop.w < screenWidth_ || desktop.h < screenHeight_)) {
        Log(LogError, u"Can't find appropriate full screen video mode");
        return false;
    }
    screenBpp_ = SDL_BITSPERPIXEL(desktop.format) > 16 ? 32 : 16;
    return true;
}

bool SdlKit::System_Initiate() {
    if (!preInitiated_ || window_ != nullptr) return window_ != nullptr;
    // Made as a window; full screen follows below, as a switch would make it. It shows only
    // once its renderer exists: a renderer may replace the window it is made for, and no
    // one should see (or hold on to) the one replaced.
    // The kit draws in two dimensions only: no depth buffer, which would also keep Mesa's
    // software GL off its fast paths.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ =
        SDL_CreateWindow(ToUtf8(title_).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         screenWidth_, screenHeight_, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        LogFormat(LogError, u"Can't create window: %s", WidenUtf8(SDL_GetError()));
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        LogFormat(LogError, u"Can't create renderer: %s", WidenUtf8(SDL_GetError()));
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        LogFormat(LogInfo, u"Renderer %s", WidenUtf8(info.name ? info.name : "?"));
    presentsOnRefresh_ = false;
    UpdatePresentPacing();
    SDL_RenderSetLogicalSize(renderer_, screenWidth_, screenHeight_);
    if (windowed_) ApplyWindowOutline();
    SDL_ShowWindow(window_);
    if (!windowed_) ApplyWindowMode();
    graphics_.AttachRenderer(renderer_);
    SDL_ShowCursor(hideMouse_ ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    input_.SetMousePosition(float(x), float(y));
    sound_.Start();
    active_ = true;
    windowGone_ = false;
    return true;
}

void SdlKit::ApplyWindowMode() {
    if (!windowed_) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        // The window covers its display before it asks for full screen, so that it does so
        // also where no window manager takes the request up.
        SDL_Rect bounds{0, 0, screenWidth_, screenHeight_};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        // SDL takes no stacking request from a full-screen window: this one goes first.
        ApplyWindowOutline(bounds.w, bounds.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, screenWidth_, screenHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        ApplyWindowOutline();
    }
    // The picture keeps its size: scaled to fit and letterboxed in full screen.
    SDL_RenderSetLogicalSize(renderer_, screenWidth_, screenHeight_);
    graphics_.Invalidate();
    UpdatePresentPacing();
}

void SdlKit::UpdatePresentPacing() {
    // Presents wait for the display's refresh only in full screen on a 60 Hz display; in a
    // window, or on a display of another rate, the timer paces the frames.
    // SDL_RENDER_VSYNC=0 in the environment keeps the timer everywhere.
    const char* vsync = SDL_getenv("SDL_RENDER_VSYNC");
    SDL_DisplayMode mode{};
    const bool want = !windowed_ && !(vsync != nullptr && SDL_strcmp(vsync, "0") == 0) &&
                      SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
                      mode.refresh_rate == 60;
    const bool took = SDL_RenderSetVSync(renderer_, want ? 1 : 0) == 0 && want;
    if (took != presentsOnRefresh_ || !pacingLogged_)
        LogFormat(LogInfo, u"Frames paced %s",
                  WString(took ? u"on the display's refresh" : u"by the timer"));
    presentsOnRefresh_ = took;
    pacingLogged_ = true;
}

void SdlKit::ApplyWindowOutline(int fullWidth, int fullHeight) {
    // In a window: the stored region, if any, and ordinary stacking. In full screen: a
    // rectangle of the full screen's size, kept above other windows.
    KitWindowRegion full;
    full.rects.push_back({0, 0, fullWidth, fullHeight});
    const KitWindowRegion* shape = !windowed_ ? &full : hasRegion_ ? &region_ : nullptr;
    if (!ShapeWindow(window_, shape) && hasRegion_ && windowed_ && !shapeMissingLogged_) {
        Log(LogError, u"Window region not applied: the window system has no window shapes");
        shapeMissingLogged_ = true;
    }
    SDL_SetWindowAlwaysOnTop(window_, windowed_ ? SDL_FALSE : SDL_TRUE);
}

void SdlKit::System_Shutdown() {
    sound_.Stop();
    graphics_.AttachRenderer(nullptr);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_ != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    videoInitialised_ = preInitiated_ = false;
}

// --- Loop ---

void SdlKit::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // The close box asks; the exit callback decides (the engine ends the loop itself).
            if (callbacks_.count(KitFuncState::Exit) == 0 || Call(KitFuncState::Exit))
                windowGone_ = true;
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            graphics_.Invalidate();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // The window's picture is gone or moved: the next frame draws it again.
                    graphics_.Invalidate();
                    break;
                default:
                    break;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && active_) {
                active_ = false;
                Call(KitFuncState::FocusLost);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !active_) {
                active_ = true;
                Call(KitFuncState::FocusGain);
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
                if (!event.key.repeat) {
                    if (callbacks_.count(KitFuncState::SwitchMode) != 0)
                        Call(KitFuncState::SwitchMode);
                    else
                        System_SetStateBool(KitBoolState::Windowed, !windowed_);
                }
                input_.SwallowAlt();
                return;  // Alt+Enter is not a key press of the game
            }
            break;
        default:
            break;
    }
    input_.HandleEvent(event);
}

bool SdlKit::PumpEvents() {
    // One pump, then the queue is emptied: each SDL_PollEvent would pump again.
    SDL_PumpEvents();
    SDL_Event event;
    while (!windowGone_ &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        HandleEvent(event);
    UpdatePointerOutside();
    return !windowGone_;
}

void SdlKit::UpdatePointerOutside() {
    if (window_ == nullptr) return;
    if (lock_.takeRaiseRequest && lock_.takeRaiseRequest()) {
        // To the front as the active window: raised, restored and given the keyboard.
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
        SDL_SetWindowInputFocus(window_);
    }
    if (input_.PointerInWindow() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_CAPTURE) != 0)
        return;
    int windowX = 0, windowY = 0;
    if (!PointerInWindowPixels(window_, &windowX, &windowY)) return;
    float x = 0, y = 0;
    SDL_RenderWindowToLogical(renderer_, windowX, windowY, &x, &y);
    input_.SetMousePosition(x, y);
}

// The loop's view of the SDL kit.
class SdlLoopHost : public FrameLoopHost {
  public:
    explicit SdlLoopHost(SdlKit& kit) : kit_(kit), epoch_(std::chrono::steady_clock::now()) {}
    std::uint64_t NowMs() override {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - epoch_)
                                 .count());
    }
    // One sleep on the monotonic clock to the deadline itself: it wakes within a fraction of
    // a millisecond of it, where polling the last milliseconds would keep a core busy.
    void WaitUntil(std::uint64_t deadlineMs) override {
        std::this_thread::sleep_until(epoch_ + std::chrono::milliseconds(deadlineMs));
    }
    bool HandleOneMessage() override {
        SDL_Event event;
        if (kit_.windowGone_ || !SDL_PollEvent(&event)) return false;
        kit_.HandleEvent(event);
        return true;
    }
    bool Finished() override { return kit_.windowGone_; }
    void Idle() override {
        kit_.UpdatePointerOutside();
        kit_.sound_.Update();
    }
    bool IsActive() override { return kit_.active_ || kit_.dontSuspend_; }
    void AdvanceClock(float step) override {
        kit_.delta_ = step;
        kit_.time_ += step;
        // Whole milliseconds, kept apart from the float clock that loses them in long runs.
        kit_.clockMs_ += std::uint64_t(std::lround(double(step) * 1000));
        kit_.sound_.SetClock(kit_.clockMs_);
    }
    bool Frame() override { return kit_.Call(KitFuncState::Frame); }
    void EndFrame() override { kit_.input_.EndFrame(); }
    FramePacer::Pacing PacingNow(FramePacer::Pacing) override {
        return kit_.presentsOnRefresh_ ? FramePacer::Pacing::Display : FramePacer::Pacing::Timer;
    }
    void Render() override {
        kit_.Call(KitFuncState::Render);
        frameTimes_.Record();
    }

  private:
    SdlKit& kit_;
    std::chrono::steady_clock::time_point epoch_;
    FrameTimeLog frameTimes_;
};

bool SdlKit::System_Start() {
    if (window_ == nullptr) return false;
    SdlLoopHost host(*this);
    RunFrameLoop(host, host.PacingNow(FramePacer::Pacing::Timer));
    return true;
}

// --- Input ---

void SdlKit::Input_GetMousePos(float* x, float* y) {
    *x = input_.MouseX();
    *y = input_.MouseY();
}

void SdlKit::Input_SetMousePos(float x, float y) {
    if (window_ == nullptr) return;
    int windowX = 0, windowY = 0;
    SDL_RenderLogicalToWindow(renderer_, x, y, &windowX, &windowY);
    SDL_WarpMouseInWindow(window_, windowX, windowY);
}

int SdlKit::Input_GetMouseWheel() {
    return input_.Wheel();
}
bool SdlKit::Input_GetKeyState(int virtualKey) {
    return input_.KeyHeld(virtualKey);
}
char16_t SdlKit::Input_GetChar() {
    return input_.Char();
}
bool SdlKit::Input_GetEvent(KitInputEvent* event) {
    return input_.TakeEvent(event);
}

// --- Graphics and textures ---

bool SdlKit::Gfx_BeginScene() {
    return graphics_.BeginScene();
}
void SdlKit::Gfx_Clear(std::uint32_t colour) {
    graphics_.Clear(colour);
}
void SdlKit::Gfx_EndScene() {
    graphics_.EndScene();
}
void SdlKit::Gfx_DropScene() {
    graphics_.DropScene();
}

void SdlKit::Gfx_RenderQuad(const KitQuad& quad) {
    graphics_.RenderQuad(quad);
}

KitTexture SdlKit::Texture_LoadFromMemory(const void* data, std::size_t size, bool bits32,
                                          bool greyscale, bool) {
    return graphics_.LoadFromMemory(data, size, bits32, greyscale);
}

KitTexture SdlKit::Texture_LoadWithMaskFromMemory(const void* colourData, std::size_t colourSize,
                                                  const void* maskData, std::size_t maskSize,
                                                  bool greyscale, bool) {
    return graphics_.LoadWithMaskFromMemory(colourData, colourSize, maskData, maskSize, greyscale);
}

KitTexture SdlKit::Texture_TakeReleased(const void* data, std::size_t size, const void* maskData,
                                        std::size_t maskSize, bool bits32, bool greyscale) {
    return graphics_.TakeReleased(data, size, maskData, maskSize, bits32, greyscale);
}

void SdlKit::Texture_Free(KitTexture texture) {
    graphics_.Free(texture);
}
int SdlKit::Texture_GetWidth(KitTexture texture) {
    return graphics_.Width(texture);
}
int SdlKit::Texture_GetHeight(KitTexture texture) {
    return graphics_.Height(texture);
}

// --- Sound ---

bool SdlKit::Sound_IsSilent() {
    return sound_.IsSilent();
}

KitStream SdlKit::Stream_LoadFromMemory(const void* data, std::size_t size) {
    return sound_.Load(data, size);
}

void SdlKit::Stream_Free(KitStream stream) {
    sound_.Free(stream);
}

KitChannel SdlKit::Stream_Play(KitStream stream, bool loop, int volume) {
    return sound_.Play(stream, loop, volume);
}

void SdlKit::Channel_SetPanning(KitChannel channel, int pan) {
    sound_.SetPanning(channel, pan);
}
void SdlKit::Channel_SetVolume(KitChannel channel, int volume) {
    sound_.SetVolume(channel, volume);
}
void SdlKit::Channel_Pause(KitChannel channel) {
    sound_.Pause(channel);
}
void SdlKit::Channel_Resume(KitChannel channel) {
    sound_.Resume(channel);
}
void SdlKit::Channel_Stop(KitChannel channel) {
    sound_.StopChannel(channel);
}
bool SdlKit::Channel_IsPlaying(KitChannel channel) {
    return sound_.IsPlaying(channel);
}

void SdlKit::Channel_SlideTo(KitChannel channel, float seconds, int volume, int pan, float) {
    sound_.SlideTo(channel, seconds, volume, pan);
}

float SdlKit::Timer_GetTime() {
    return time_;
}
float SdlKit::Timer_GetDelta() {
    return delta_;
}
