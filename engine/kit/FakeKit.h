#pragma once
// A kit for tests: no window, no sound device. It records quads and channel calls, and its
// clock, input, desktop and video-mode answers are scripted by the test.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/kit/Kit.h"
#include "engine/kit/KitState.h"

enum class FakeChannelOp { Load, Free, Play, SetPanning, SetVolume, Pause, Resume, Stop, SlideTo };

struct FakeChannelCall {
    FakeChannelOp op;
    KitChannel channel = 0;
    int value = 0;               // volume for Play/SetVolume/SlideTo, pan for SetPanning
    bool loop = false;           // Play
    float seconds = 0;           // SlideTo
    std::size_t streamSize = 0;  // Play: the size of the stream's bytes, which names it
};

// What the fake's channel state says, as the real kit keeps it.
struct FakeChannelState {
    bool playing = false;
    bool paused = false;
    bool loop = false;
    int volume = 100;
    int pan = 0;
    float slideSeconds = 0;  // of the last slide
    int slideTarget = -1;    // -1: no slide asked
};

// The kit's state at one System_CheckVideoMode call.
struct FakeVideoModeCheck {
    int width = 0, height = 0;
    bool windowed = true;
};

class FakeKit : public KitState {
  public:
    FakeKit();
    ~FakeKit() override;

    // --- Kit ---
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

    // --- Script ---
    // Input read by the next frames, until changed.
    void ScriptMouse(float x, float y);
    // A change of a key's state also queues its KeyDown or KeyUp event (not for buttons).
    void ScriptKey(int virtualKey, bool held);  // 1, 2, 4 are the buttons
    void ScriptWheel(int notches);              // for the next frame only
    void ScriptChar(char16_t unit);             // for the next frame only; queued as well
    // The window gains or loses the focus: the callback is called as the real kit does, and
    // frames stop while inactive unless DontSuspend is set.
    void ScriptFocus(bool active);
    // Each call of System_CheckVideoMode takes the next answer; true once they run out.
    void ScriptVideoModeAnswers(std::vector<bool> answers);
    void ScriptDesktop(const KitDesktopMetrics& metrics);
    void ScriptRunningWindow(bool running);
    void ScriptInitiateResult(bool ok);
    void ScriptPreInitiateResult(bool ok);
    // Decoding fails while set; otherwise PNG and JPEG headers give the sizes.
    void ScriptDecodeFailure(bool fail);
    void ScriptSilent(bool silent);
    // System_Start runs at most this many frames (then returns as if the window closed).
    void ScriptFrameLimit(int frames);
    // Called before each frame of System_Start with the frame's number (0 first).
    void ScriptBeforeFrame(std::function<void(int frame)> hook);
    // Each frame's time step in milliseconds (16 by default).
    void ScriptFrameMilliseconds(int ms);
    // Every stream that plays once ends now, as if its sound had run out.
    void ScriptStreamsEnd();
    // Calls a stored callback as the real kit would (focus, close box, Alt+Enter).
    bool Fire(KitFuncState state);

    // --- Records ---
    std::vector<KitQuad> quads;  // every quad since the last ClearRecords
    std::vector<FakeChannelCall> channelCalls;
    std::vector<FakeVideoModeCheck> videoModeChecks;
    int beginSceneCount = 0, endSceneCount = 0, clearCount = 0, dropSceneCount = 0;
    int passesRun = 0;   // loop passes of System_Start, with or without a frame
    int framesRun = 0;   // frame callbacks called by System_Start
    int rendersRun = 0;  // render callbacks called by System_Start
    int bringToFrontCount = 0;
    int preInitiateCount = 0, initiateCount = 0, shutdownCount = 0;
    std::vector<std::pair<float, float>> mouseMoves;  // Input_SetMousePos calls
    std::vector<bool> windowedSets;                   // System_SetStateBool(Windowed) calls
    const KitWindowRegion* region = nullptr;
    WString title, icon;
    void ClearRecords();

    FakeChannelState ChannelState(KitChannel channel) const;
    bool TextureExists(KitTexture texture) const;
    int LiveTextureCount() const;
    bool TextureGreyscale(KitTexture texture) const;
    bool TextureBits32(KitTexture texture) const;
    bool StreamExists(KitStream stream) const;

  private:
    struct Texture {
        int width = 0, height = 0;
        bool bits32 = false, greyscale = false, masked = false;
    };
    struct Stream {
        const void* data = nullptr;
        std::size_t size = 0;
        FakeChannelState state;
    };
    Stream* FindStream(KitChannel channel);
    void Record(FakeChannelCall call);

    bool active_ = true;
    KitDesktopMetrics desktop_{1920, 1080, 3, 3, 22};
    bool runningWindow_ = false;
    bool initiateResult_ = true, preInitiateResult_ = true;
    bool initiated_ = false;
    std::deque<bool> videoModeAnswers_;

    float mouseX_ = 0, mouseY_ = 0;
    std::array<bool, 256> keys_{};
    int wheel_ = 0;
    char16_t char_ = 0;
    std::deque<KitInputEvent> events_;

    bool decodeFailure_ = false, silent_ = false;
    int frameLimit_ = 1000000;
    int frameMs_ = 16;
    std::function<void(int)> beforeFrame_;
    float time_ = 0, delta_ = 0;

    mutable std::mutex mutex_;  // textures may be made on the loading thread
    std::map<KitTexture, Texture> textures_;
    KitTexture nextTexture_ = 1;
    std::map<KitStream, Stream> streams_;
    KitStream nextStream_ = 1;
};
