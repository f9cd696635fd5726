#pragma once
// The kit over SDL2: one window of the screen size (windowed, shaped by the window region
// when one is set; or desktop full screen, kept on top, with the picture scaled to fit and
// letterboxed), an SDL_Renderer for the quads, SDL_image and the DDS reader for pictures,
// SDL_mixer for sound, and the 16 ms frame schedule of FramePacer: paced on the display's
// refresh when the renderer presents on vertical sync, else by the timer.

#include <SDL.h>

#include <map>
#include <memory>
#include <utility>

#include "engine/kit/CreateSdlKit.h"
#include "engine/kit/Kit.h"
#include "engine/kit/KitState.h"
#include "engine/kit/SdlGraphics.h"
#include "engine/kit/SdlInput.h"
#include "engine/kit/SdlSound.h"

class SdlLoopHost;

class SdlKit : public KitState {
  public:
    SdlKit();
    ~SdlKit() override;

    void System_SetStateBool(KitBoolState state, bool value) override;
    void System_SetStateInt(KitIntState state, int value) override;
    void System_SetStateString(KitStringState state, WStringView value) override;
    bool System_FindRunningWindow() override;
    void System_BringRunningWindowToFront() override;
    void System_SetWindowRegion(const KitWindowRegion* region) override;
    KitDesktopMetrics System_GetDesktopMetrics() override;
    bool System_PreInitiate() override;
    bool System_CheckVideoMode() override;
    bool System_Initiate() override;
    bool System_Start() override;
    void System_Shutdown() override;

    void Input_GetMousePos(float* x, float* y) override;
    void Input_SetMousePos(float x, float y) override;
    int Input_GetMouseWheel() override;
    bool Input_GetKeyState(int virtualKey) override;
    char16_t Input_GetChar() override;
    bool Input_GetEvent(KitInputEvent* event) override;

    bool Gfx_BeginScene() override;
    void Gfx_Clear(std::uint32_t colour) override;
    void Gfx_EndScene() override;
    void Gfx_DropScene() override;
    void Gfx_RenderQuad(const KitQuad& quad) override;

    KitTexture Texture_LoadFromMemory(const void* data, std::size_t size, bool bits32,
                                      bool greyscale, bool mipmap) override;
    KitTexture Texture_LoadWithMaskFromMemory(const void* colourData, std::size_t colourSize,
                                              const void* maskData, std::size_t maskSize,
                                              bool greyscale, bool mipmap) override;
    void Texture_Free(KitTexture texture) override;
    KitTexture Texture_TakeReleased(const void* data, std::size_t size, const void* maskData,
                                    std::size_t maskSize, bool bits32, bool greyscale) override;
    int Texture_GetWidth(KitTexture texture) override;
    int Texture_GetHeight(KitTexture texture) override;

    bool Sound_IsSilent() override;
    KitStream Stream_LoadFromMemory(const void* data, std::size_t size) override;
    void Stream_Free(KitStream stream) override;
    KitChannel Stream_Play(KitStream stream, bool loop, int volume) override;
    void Channel_SetPanning(KitChannel channel, int pan) override;
    void Channel_SetVolume(KitChannel channel, int volume) override;
    void Channel_Pause(KitChannel channel) override;
    void Channel_Resume(KitChannel channel) override;
    void Channel_Stop(KitChannel channel) override;
    bool Channel_IsPlaying(KitChannel channel) override;
    void Channel_SlideTo(KitChannel channel, float seconds, int volume, int pan = -101,
                         float pitch = -1) override;

    float Timer_GetTime() override;
    float Timer_GetDelta() override;

    // --- Beyond the kit: for tests, benchmarks and the loop itself ---
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    SdlGraphics& Graphics() { return graphics_; }
    SdlSound& Sound() { return sound_; }
    // Takes every pending SDL event as one loop pass does; false when the program should
    // stop (the window is gone).
    bool PumpEvents();
    // Ends a frame's input: the wheel and the character are those of one frame.
    void EndFrameInput() { input_.EndFrame(); }
    bool IsActive() const { return active_; }
    // Before System_FindRunningWindow: the lock the program took from the system.
    void SetInstanceLock(SdlInstanceLock lock) { lock_ = std::move(lock); }

  private:
    friend class SdlLoopHost;
    void HandleEvent(const SDL_Event& event);
    bool InitVideo();
    void ApplyWindowMode();
    void UpdatePresentPacing();
    // The window's shape and stacking for the present mode; in full screen the window is a
    // rectangle of fullWidth x fullHeight.
    void ApplyWindowOutline(int fullWidth = 0, int fullHeight = 0);
    void UpdatePointerOutside();
    std::string InstanceName() const;

    WString title_ = u"Fondarel";
    KitWindowRegion region_;
    bool hasRegion_ = false;
    bool shapeMissingLogged_ = false;

    bool videoInitialised_ = false, preInitiated_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool presentsOnRefresh_ = false;  // the renderer's presents wait for vertical sync
    bool pacingLogged_ = false;
    int windowedX_ = SDL_WINDOWPOS_CENTERED, windowedY_ = SDL_WINDOWPOS_CENTERED;
    bool active_ = true;  // a window that never gets a focus event counts as active
    bool windowGone_ = false;

    SdlInput input_;
    SdlGraphics graphics_;
    SdlSound sound_;
    SdlInstanceLock lock_;
    float time_ = 0, delta_ = 0;
    std::uint64_t clockMs_ = 0;
};
