/*
 * Stands in for the kit in memory: calls are counted or appended to public records, and answers
 * come from values set through the Script methods. System_Start drives the stored callbacks for a
 * scripted number of frames, and those callbacks read the scripted input back through the Input
 * methods. Textures and streams are map entries under handles counted up from 1, which leaves 0 to
 * mean failure. A stream's handle is also its channel, so each stream has a single playback state.
 * Methods that take mutex_ must not be called with it already held.
 */
#include "engine/kit/FakeKit.h"

#include <algorithm>

#include "engine/kit/ImageSize.h"

FakeKit::FakeKit() = default;
FakeKit::~FakeKit() = default;

// --- System ---

void FakeKit::System_SetStateBool(KitBoolState state, bool value) {
    if (state == KitBoolState::Windowed) {
        windowedSets.push_back(value);
        windowed_ = value;
    } else if (state == KitBoolState::HideMouse) {
        hideMouse_ = value;
    } else {
        dontSuspend_ = value;
    }
}

void FakeKit::System_SetStateInt(KitIntState state, int value) {
    if (initiated_) return;  // sizes are taken only before the window exists
    StoreStateInt(state, value);
}

void FakeKit::System_SetStateString(KitStringState state, WStringView value) {
    (state == KitStringState::Title ? title : icon) = WString(value);
}

bool FakeKit::System_FindRunningWindow() {
    return runningWindow_;
}
void FakeKit::System_BringRunningWindowToFront() {
    ++bringToFrontCount;
}
void FakeKit::System_SetWindowRegion(const KitWindowRegion* r) {
    // Only the pointer is kept, so the caller's region must outlive any reading of it.
    region = r;
}
KitDesktopMetrics FakeKit::System_GetDesktopMetrics() {
    return desktop_;
}

bool FakeKit::System_PreInitiate() {
    ++preInitiateCount;
    return preInitiateResult_;
}

bool FakeKit::System_CheckVideoMode() {
    // Recorded before the answer is chosen, so a test sees every setting tried, in order. With
    // answers {false, true} the first call fails and the second and all later ones succeed.
    videoModeChecks.push_back({screenWidth_, screenHeight_, windowed_});
    if (videoModeAnswers_.empty()) return true;
    bool answer = videoModeAnswers_.front();
    videoModeAnswers_.pop_front();
    return answer;
}

bool FakeKit::System_Initiate() {
    ++initiateCount;
    // A failed start leaves the flag false, so sizes can still be set before another attempt.
    initiated_ = initiateResult_;
    return initiateResult_;
}

bool FakeKit::System_Start() {
    for (int frame = 0; frame < frameLimit_; ++frame) {
        // The hook comes before the callback, so input scripted in it is seen by the same frame.
        if (beforeFrame_) beforeFrame_(frame);
        ++passesRun;
        // The clock moves on every pass, also while the game stands still: at 16 ms, three passes
        // bring it to about 0.048 s.
        delta_ = float(frameMs_) / 1000.0f;
        time_ += delta_;
        // As the real loop: an inactive window draws, but its game stands still.
        const bool runs = active_ || dontSuspend_;
        if (runs) ++framesRun;
        // A pass that does not run skips the callback and leaves done false, so an inactive window
        // cannot end the loop here.
        bool done = runs && Call(KitFuncState::Frame);
        // The input queue is cleared after every frame.
        wheel_ = 0;
        // Held keys and the pointer's position are not reset; they last until the script changes
        // them.
        char_ = 0;
        events_.clear();
        // The last frame is not drawn, so framesRun can end one higher than rendersRun.
        if (done) return true;
        ++rendersRun;
        Call(KitFuncState::Render);
    }
    return true;
}

void FakeKit::System_Shutdown() {
    ++shutdownCount;
    // Sizes are accepted again from here on. Textures, streams and records stay as they are.
    initiated_ = false;
}

void FakeKit::ScriptFocus(bool active) {
    // Asking for the present state fires no callback; only a real change does.
    if (active == active_) return;
    active_ = active;
    Fire(active ? KitFuncState::FocusGain : KitFuncState::FocusLost);
}

bool FakeKit::Fire(KitFuncState state) {
    return Call(state);
}

// --- Input ---

void FakeKit::Input_GetMousePos(float* x, float* y) {
    *x = mouseX_;
    *y = mouseY_;
}

void FakeKit::Input_SetMousePos(float x, float y) {
    // The move is only recorded: Input_GetMousePos goes on giving the position set by ScriptMouse.
    mouseMoves.emplace_back(x, y);
}
int FakeKit::Input_GetMouseWheel() {
    return wheel_;
}

bool FakeKit::Input_GetKeyState(int virtualKey) {
    // Codes outside 0 to 255 read as not held instead of indexing past the array.
    return virtualKey >= 0 && virtualKey < 256 && keys_[std::size_t(virtualKey)];
}

char16_t FakeKit::Input_GetChar() {
    return char_;
}

bool FakeKit::Input_GetEvent(KitInputEvent* event) {
    // Events come out oldest first; with none left, *event is not written.
    if (events_.empty()) return false;
    *event = events_.front();
    events_.pop_front();
    return true;
}

// --- Graphics ---

bool FakeKit::Gfx_BeginScene() {
    ++beginSceneCount;
    return true;
}

void FakeKit::Gfx_Clear(std::uint32_t) {
    ++clearCount;
}
void FakeKit::Gfx_EndScene() {
    ++endSceneCount;
}
void FakeKit::Gfx_DropScene() {
    ++dropSceneCount;
}

void FakeKit::Gfx_RenderQuad(const KitQuad& quad) {
    quads.push_back(quad);
}

// --- Textures ---

KitTexture FakeKit::Texture_LoadFromMemory(const void* data, std::size_t size, bool bits32,
                                           bool greyscale, bool) {
    Texture texture;
    // Only the picture's size is read, no pixels. A failure returns before a handle is taken, so
    // it uses up no number.
    if (decodeFailure_ || !ReadImageSize(data, size, &texture.width, &texture.height)) return 0;
    texture.bits32 = bits32;
    texture.greyscale = greyscale;
    std::lock_guard lock(mutex_);
    KitTexture handle = nextTexture_++;
    textures_[handle] = texture;
    return handle;
}

KitTexture FakeKit::Texture_LoadWithMaskFromMemory(const void* colourData, std::size_t colourSize,
                                                   const void* maskData, std::size_t maskSize,
                                                   bool greyscale, bool) {
    Texture texture, mask;
    // Both pictures must be readable, but their sizes are not compared; the colour picture's size
    // becomes the texture's.
    if (decodeFailure_ || !ReadImageSize(colourData, colourSize, &texture.width, &texture.height) ||
        !ReadImageSize(maskData, maskSize, &mask.width, &mask.height))
        return 0;
    texture.bits32 = true;
    texture.greyscale = greyscale;
    texture.masked = true;
    std::lock_guard lock(mutex_);
    KitTexture handle = nextTexture_++;
    textures_[handle] = texture;
    return handle;
}

void FakeKit::Texture_Free(KitTexture texture) {
    std::lock_guard lock(mutex_);
    textures_.erase(texture);
}

int FakeKit::Texture_GetWidth(KitTexture texture) {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(texture);
    return it == textures_.end() ? 0 : it->second.width;
}

int FakeKit::Texture_GetHeight(KitTexture texture) {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(texture);
    return it == textures_.end() ? 0 : it->second.height;
}

// --- Sound ---

bool FakeKit::Sound_IsSilent() {
    return silent_;
}

// The pointer leads into the map and stays good while other streams come and go, until this one is
// freed. Null for an unknown handle.
FakeKit::Stream* FakeKit::FindStream(KitChannel channel) {
    auto it = streams_.find(channel);
    return it == streams_.end() ? nullptr : &it->second;
}

void FakeKit::Record(FakeChannelCall call) {
    // The mutex is not recursive, so callers must have released it, or not yet taken it, when they
    // record.
    std::lock_guard lock(mutex_);
    channelCalls.push_back(call);
}

KitStream FakeKit::Stream_LoadFromMemory(const void* data, std::size_t size) {
    if (silent_ || decodeFailure_ || data == nullptr || size == 0) return 0;
    KitStream handle;
    {
        std::lock_guard lock(mutex_);
        handle = nextStream_++;
        // The bytes are not copied. The new state is the default one: not playing, volume 100, pan
        // 0.
        streams_[handle] = Stream{data, size, {}};
    }
    Record({FakeChannelOp::Load, handle});
    return handle;
}

void FakeKit::Stream_Free(KitStream stream) {
    Record({FakeChannelOp::Free, stream});
    std::lock_guard lock(mutex_);
    streams_.erase(stream);
}

KitChannel FakeKit::Stream_Play(KitStream stream, bool loop, int volume) {
    Stream* s = FindStream(stream);
    // The record keeps the volume as asked while the state is clamped: 130 is logged as 130 but
    // held as 100.
    FakeChannelCall call{FakeChannelOp::Play, stream, volume, loop};
    if (s != nullptr) call.streamSize = s->size;
    Record(call);
    // An unknown stream is still recorded, with streamSize 0, before the call fails.
    if (s == nullptr) return 0;
    s->state.playing = true;
    s->state.paused = false;
    s->state.loop = loop;
    s->state.volume = std::clamp(volume, 0, 100);
    // Playing again reuses the same state, so an earlier panning must be undone here.
    s->state.pan = 0;
    return stream;
}

void FakeKit::Channel_SetPanning(KitChannel channel, int pan) {
    Record({FakeChannelOp::SetPanning, channel, pan});
    if (Stream* s = FindStream(channel)) s->state.pan = std::clamp(pan, -100, 100);
}

void FakeKit::Channel_SetVolume(KitChannel channel, int volume) {
    Record({FakeChannelOp::SetVolume, channel, volume});
    if (Stream* s = FindStream(channel)) s->state.volume = std::clamp(volume, 0, 100);
}

void FakeKit::Channel_Pause(KitChannel channel) {
    Record({FakeChannelOp::Pause, channel});
    // A channel that is stopped or never played is not marked paused.
    if (Stream* s = FindStream(channel); s != nullptr && s->state.playing) {
        s->state.playing = false;
        s->state.paused = true;
    }
}

void FakeKit::Channel_Resume(KitChannel channel) {
    Record({FakeChannelOp::Resume, channel});
    if (Stream* s = FindStream(channel)) {
        s->state.playing = true;
        s->state.paused = false;
    }
}

void FakeKit::Channel_Stop(KitChannel channel) {
    Record({FakeChannelOp::Stop, channel});
    if (Stream* s = FindStream(channel)) s->state.playing = s->state.paused = false;
}

void FakeKit::ScriptStreamsEnd() {
    std::lock_guard lock(mutex_);
    for (auto& [handle, stream] : streams_) {
        // A paused stream keeps its paused flag, as only playing is cleared.
        if (!stream.state.loop) stream.state.playing = false;
    }
}

bool FakeKit::Channel_IsPlaying(KitChannel channel) {
    Stream* s = FindStream(channel);
    return s != nullptr && s->state.playing;
}

void FakeKit::Channel_SlideTo(KitChannel channel, float seconds, int volume, int pan, float) {
    FakeChannelCall call{FakeChannelOp::SlideTo, channel, volume};
    call.seconds = seconds;
    Record(call);
    if (Stream* s = FindStream(channel)) {
        // The fake completes slides at once; the channel keeps playing even at volume 0.
        s->state.slideSeconds = seconds;
        // The target is stored unclamped. A negative volume or a pan below -100, such as the
        // default -101, leaves the present value alone.
        s->state.slideTarget = volume;
        if (volume >= 0) s->state.volume = std::clamp(volume, 0, 100);
        if (pan >= -100) s->state.pan = std::clamp(pan, -100, 100);
    }
}

float FakeKit::Timer_GetTime() {
    return time_;
}
float FakeKit::Timer_GetDelta() {
    return delta_;
}

// --- Script ---

void FakeKit::ScriptMouse(float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
}

void FakeKit::ScriptKey(int virtualKey, bool held) {
    if (virtualKey < 0 || virtualKey >= 256) return;
    // Codes below 5 are the pointer's buttons, which come as pointer events.
    if (virtualKey >= 5 && keys_[std::size_t(virtualKey)] != held)
        events_.push_back({held ? KitInputKind::KeyDown : KitInputKind::KeyUp, virtualKey, 0});
    // Set last, because the test above compares with the old state: pressing a held key again
    // queues nothing.
    keys_[std::size_t(virtualKey)] = held;
}

void FakeKit::ScriptWheel(int notches) {
    wheel_ = notches;
}
void FakeKit::ScriptChar(char16_t unit) {
    // A second character before the frame replaces this one, though both stay queued. Zero clears
    // it and queues nothing.
    char_ = unit;
    if (unit != 0) events_.push_back({KitInputKind::Char, 0, unit});
}

void FakeKit::ScriptVideoModeAnswers(std::vector<bool> answers) {
    // Answers left over from an earlier script are dropped.
    videoModeAnswers_.assign(answers.begin(), answers.end());
}

void FakeKit::ScriptDesktop(const KitDesktopMetrics& metrics) {
    desktop_ = metrics;
}
void FakeKit::ScriptRunningWindow(bool running) {
    runningWindow_ = running;
}
void FakeKit::ScriptInitiateResult(bool ok) {
    initiateResult_ = ok;
}
void FakeKit::ScriptPreInitiateResult(bool ok) {
    preInitiateResult_ = ok;
}
void FakeKit::ScriptDecodeFailure(bool fail) {
    decodeFailure_ = fail;
}
void FakeKit::ScriptSilent(bool silent) {
    silent_ = silent;
}
void FakeKit::ScriptFrameLimit(int frames) {
    frameLimit_ = frames;
}
void FakeKit::ScriptBeforeFrame(std::function<void(int)> hook) {
    beforeFrame_ = std::move(hook);
}
void FakeKit::ScriptFrameMilliseconds(int ms) {
    frameMs_ = ms;
}

// --- Records ---

void FakeKit::ClearRecords() {
    // Only the recorded calls and counts go; the script, the clock, title, icon, region and live
    // handles remain.
    std::lock_guard lock(mutex_);
    quads.clear();
    channelCalls.clear();
    videoModeChecks.clear();
    mouseMoves.clear();
    windowedSets.clear();
    beginSceneCount = endSceneCount = clearCount = dropSceneCount = 0;
    passesRun = framesRun = rendersRun = bringToFrontCount = 0;
    preInitiateCount = initiateCount = shutdownCount = 0;
}

FakeChannelState FakeKit::ChannelState(KitChannel channel) const {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(channel);
    // An unknown handle looks like a stream that was loaded but never played; StreamExists tells
    // them apart.
    return it == streams_.end() ? FakeChannelState{} : it->second.state;
}

bool FakeKit::TextureExists(KitTexture texture) const {
    std::lock_guard lock(mutex_);
    return textures_.count(texture) != 0;
}

int FakeKit::LiveTextureCount() const {
    std::lock_guard lock(mutex_);
    return int(textures_.size());
}

bool FakeKit::TextureGreyscale(KitTexture texture) const {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(texture);
    return it != textures_.end() && it->second.greyscale;
}

bool FakeKit::TextureBits32(KitTexture texture) const {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(texture);
    return it != textures_.end() && it->second.bits32;
}

bool FakeKit::StreamExists(KitStream stream) const {
    std::lock_guard lock(mutex_);
    return streams_.count(stream) != 0;
}
