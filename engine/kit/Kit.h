#pragma once
// The kit: window, frame loop, input, quads, textures and sound channels, as the engine
// uses them. The engine is its only caller. One implementation runs over SDL2 (SdlKit.h),
// another records everything for tests (FakeKit.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Text.h"

// Handles: 0 is none. A stream is also its own channel.
using KitTexture = std::uint32_t;
using KitStream = std::uint32_t;
using KitChannel = std::uint32_t;

// Blend flags of a quad. The engine draws everything with KitBlendDefault:
// colour multiplied, alpha blended, no depth writes.
enum KitBlend : int {
    KitBlendColorMul = 0,
    KitBlendColorAdd = 1,
    KitBlendAlphaAdd = 0,
    KitBlendAlphaBlend = 2,
    KitBlendNoZWrite = 0,
    KitBlendZWrite = 4,
    KitBlendDefault = KitBlendColorMul | KitBlendAlphaBlend | KitBlendNoZWrite,
};

struct KitVertex {
    float x = 0, y = 0;  // screen pixels
    float z = 0.5f;
    std::uint32_t colour = 0xFFFFFFFF;  // ARGB
    float u = 0, v = 0;
};

// Corners in drawing order: top left, top right, bottom right, bottom left.
struct KitQuad {
    KitVertex v[4];
    KitTexture texture = 0;  // 0 draws the colours alone
    int blend = KitBlendDefault;
};

enum class KitFuncState { Frame, Render, FocusLost, FocusGain, Exit, SwitchMode };
// DontSuspend: frames run also while the window is inactive (a close under way must end).
enum class KitBoolState { Windowed, HideMouse, DontSuspend };
enum class KitIntState { Width, Height, Bpp };
enum class KitStringState { Title, Icon };

// A callback called from inside System_Start on the main thread. The frame callback ends
// the loop by returning true; the switch-mode callback's result is the Alt+Enter answer.
using KitCallback = std::function<bool()>;

// Desktop size and window decoration sizes, read before the window exists.
struct KitDesktopMetrics {
    int desktopWidth = 0, desktopHeight = 0;
    int frameBorderX = 0, frameBorderY = 0;
    int captionHeight = 0;
};

// A window outline, as rectangles in client pixels: the window's shape in windowed mode.
struct KitWindowRegion {
    struct Rect {
        int x, y, width, height;
    };
    std::vector<Rect> rects;
};

// A key going down or up, or a typed UTF-16 unit: the kit keeps every one of a frame in the
// order they came, so that fast typing and a key tapped within one frame are not lost.
enum class KitInputKind { KeyDown, KeyUp, Char };
struct KitInputEvent {
    KitInputKind kind = KitInputKind::Char;
    int key = 0;             // virtual-key code (KeyDown, KeyUp); never a mouse button
    char16_t character = 0;  // Char
};

// Virtual-key codes the game uses (the codes of the original platform).
enum KitKey : int {
    KitKeyLButton = 0x01,
    KitKeyRButton = 0x02,
    KitKeyMButton = 0x04,
    KitKeyXButton1 = 0x05,
    KitKeyXButton2 = 0x06,
    KitKeyBack = 0x08,
    KitKeyTab = 0x09,
    KitKeyReturn = 0x0D,
    KitKeyShift = 0x10,
    KitKeyControl = 0x11,
    KitKeyMenu = 0x12,
    KitKeyPause = 0x13,
    KitKeyCapital = 0x14,
    KitKeyEscape = 0x1B,
    KitKeySpace = 0x20,
    KitKeyPrior = 0x21,
    KitKeyNext = 0x22,
    KitKeyEnd = 0x23,
    KitKeyHome = 0x24,
    KitKeyLeft = 0x25,
    KitKeyUp = 0x26,
    KitKeyRight = 0x27,
    KitKeyDown = 0x28,
    KitKeyInsert = 0x2D,
    KitKeyDelete = 0x2E,
    KitKey0 = 0x30,  // '0'..'9' follow
    KitKeyA = 0x41,  // 'A'..'Z' follow
    KitKeyLWin = 0x5B,
    KitKeyRWin = 0x5C,
    KitKeyNumpad0 = 0x60,  // 0x60..0x69, then * + separator - . /
    KitKeyF1 = 0x70,       // F1..F24
    KitKeyNumLock = 0x90,
    KitKeyScroll = 0x91,
    KitKeyLShift = 0xA0,
    KitKeyRShift = 0xA1,
    KitKeyLControl = 0xA2,
    KitKeyRControl = 0xA3,
    KitKeyLMenu = 0xA4,
    KitKeyRMenu = 0xA5,
};

class Kit {
  public:
    virtual ~Kit() = default;

    // --- System state and start-up ---
    virtual void System_SetStateFunc(KitFuncState state, KitCallback callback) = 0;
    // Windowed switches the mode also after the window exists.
    virtual void System_SetStateBool(KitBoolState state, bool value) = 0;
    virtual bool System_GetStateBool(KitBoolState state) = 0;
    // Taken only before the window exists.
    virtual void System_SetStateInt(KitIntState state, int value) = 0;
    virtual int System_GetStateInt(KitIntState state) = 0;
    // Icon takes a resource id as text; 0 or empty means the default icon.
    virtual void System_SetStateString(KitStringState state, WStringView value) = 0;

    // At most 256 characters; "KORLUNE__WNDCLASS" until set.
    virtual void System_SetWindowClass(WStringView className) = 0;
    virtual WString System_GetWindowClass() = 0;
    // True when another running program holds the current window class.
    virtual bool System_FindRunningWindow() = 0;
    // Asks the running program found above to come to the front, restored.
    virtual void System_BringRunningWindowToFront() = 0;
    // Stores the region (nullptr clears it); it shapes the window whenever the window is laid
    // out for windowed mode. Full screen is a rectangle of the full screen's size.
    virtual void System_SetWindowRegion(const KitWindowRegion* region) = 0;
    virtual KitDesktopMetrics System_GetDesktopMetrics() = 0;

    // Start-up in three steps, called in this order; each false on failure.
    virtual bool System_PreInitiate() = 0;
    virtual bool System_CheckVideoMode() = 0;
    virtual bool System_Initiate() = 0;
    // The frame loop; returns when the frame callback returns true or the window is gone.
    virtual bool System_Start() = 0;
    virtual void System_Shutdown() = 0;

    // --- Input (state of the present frame) ---
    // Client-area pixels of the game picture; follows the pointer outside the window.
    virtual void Input_GetMousePos(float* x, float* y) = 0;
    virtual void Input_SetMousePos(float x, float y) = 0;
    // Signed notches of the last frame.
    virtual int Input_GetMouseWheel() = 0;
    virtual bool Input_GetKeyState(int virtualKey) = 0;
    // The UTF-16 unit the last key press of the frame produced, or 0.
    virtual char16_t Input_GetChar() = 0;
    // Takes the next key or character event that came before this frame; false when none
    // is left. The frame's end drops those not taken.
    virtual bool Input_GetEvent(KitInputEvent* event) = 0;

    // --- Graphics ---
    virtual bool Gfx_BeginScene() = 0;
    virtual void Gfx_Clear(std::uint32_t colour) = 0;
    virtual void Gfx_EndScene() = 0;
    // Ends the scene without showing it: the window keeps the picture it shows.
    virtual void Gfx_DropScene() = 0;
    virtual void Gfx_RenderQuad(const KitQuad& quad) = 0;

    // --- Textures ---
    // 32-bit keeps alpha (A8R8G8B8); otherwise the picture is reduced to R5G6B5.
    // May be called on any thread. None (0) when the bytes cannot be decoded.
    virtual KitTexture Texture_LoadFromMemory(const void* data, std::size_t size, bool bits32,
                                              bool greyscale, bool mipmap) = 0;
    // Alpha of each pixel comes from the blue channel of the mask at the same place.
    virtual KitTexture Texture_LoadWithMaskFromMemory(const void* colourData,
                                                      std::size_t colourSize, const void* maskData,
                                                      std::size_t maskSize, bool greyscale,
                                                      bool mipmap) = 0;
    virtual void Texture_Free(KitTexture texture) = 0;
    // The texture those bytes (and a mask's, or none) gave when loaded the same way, if it
    // was freed since and the kit still holds it: a new handle for it, at once. Otherwise
    // none (0), and the caller loads. May be called on any thread.
    virtual KitTexture Texture_TakeReleased(const void* /*data*/, std::size_t /*size*/,
                                            const void* /*maskData*/, std::size_t /*maskSize*/,
                                            bool /*bits32*/, bool /*greyscale*/) {
        return 0;
    }
    // Surface size; 0 for none.
    virtual int Texture_GetWidth(KitTexture texture) = 0;
    virtual int Texture_GetHeight(KitTexture texture) = 0;

    // --- Sound ---
    // True when sound failed to start; every stream call then does nothing.
    virtual bool Sound_IsSilent() = 0;
    // The bytes must stay valid while the stream lives. None (0) when undecodable.
    virtual KitStream Stream_LoadFromMemory(const void* data, std::size_t size) = 0;
    virtual void Stream_Free(KitStream stream) = 0;
    // Plays from the start, volume 0..100; gives the stream's channel.
    virtual KitChannel Stream_Play(KitStream stream, bool loop, int volume) = 0;
    virtual void Channel_SetPanning(KitChannel channel, int pan) = 0;    // -100..100
    virtual void Channel_SetVolume(KitChannel channel, int volume) = 0;  // 0..100
    virtual void Channel_Pause(KitChannel channel) = 0;
    // Continues where it was; also starts a stopped or never played stream.
    virtual void Channel_Resume(KitChannel channel) = 0;
    virtual void Channel_Stop(KitChannel channel) = 0;
    // False while paused.
    virtual bool Channel_IsPlaying(KitChannel channel) = 0;
    // Slides the volume over seconds; the channel keeps playing, also at volume 0.
    // pan -101 and pitch -1 leave those unchanged.
    virtual void Channel_SlideTo(KitChannel channel, float seconds, int volume, int pan = -101,
                                 float pitch = -1) = 0;

    // --- Clock ---
    // Seconds of frames since System_Start; the step of the last frame.
    virtual float Timer_GetTime() = 0;
    virtual float Timer_GetDelta() = 0;
};

// The kit the engine uses; nullptr until one is set. Not owned.
Kit* GetKit();
void SetKit(Kit* kit);
