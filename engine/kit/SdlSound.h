#pragma once
// The kit's sound channels on SDL_mixer. Every stream is one decoded chunk with a mixer
// channel of its own. The kit keeps its own channel state, since SDL_mixer's differs: a
// paused channel is not playing here, a slide to volume 0 keeps the channel playing, and
// resuming a stopped stream plays it on from where it stopped.

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/kit/Kit.h"

class SdlSound {
  public:
    SdlSound() = default;
    ~SdlSound();

    // Opens the sound device; without one the kit runs silent. Returns !silent.
    bool Start();
    void Stop();
    bool IsSilent() const { return silent_; }

    KitStream Load(const void* data, std::size_t size);
    void Free(KitStream stream);
    KitChannel Play(KitStream stream, bool loop, int volume);
    void SetPanning(KitChannel channel, int pan);
    void SetVolume(KitChannel channel, int volume);
    void Pause(KitChannel channel);
    void Resume(KitChannel channel);
    void StopChannel(KitChannel channel);
    bool IsPlaying(KitChannel channel);
    // Slides run on the clock set here (the kit's frame clock), so that they follow the
    // game's time and tests can step them.
    void SlideTo(KitChannel channel, float seconds, int volume, int pan);
    void SetClock(std::uint64_t ms) { clockMs_ = ms; }
    std::uint64_t Clock() const { return clockMs_; }
    // Steps the volume slides and restarts looped streams resumed mid-way; once per loop pass.
    void Update();

    // The volume the channel has now (0..100), for tests.
    int Volume(KitChannel channel);
    // Bytes mixed since the channel last started, and the length of its sound, for tests.
    std::uint64_t MixedBytes(KitChannel channel);
    std::uint32_t LengthBytes(KitChannel channel);

  private:
    enum class State { Stopped, Playing, Paused };
    struct Counter {
        std::atomic<std::uint64_t> bytes{0};  // bytes mixed since the last start
    };
    struct Stream {
        Mix_Chunk* chunk = nullptr;
        Mix_Chunk* tail = nullptr;  // a view of the chunk from tailOffset, for resuming
        std::uint32_t tailOffset = 0;
        int channel = -1;
        State state = State::Stopped;
        bool loop = false;
        std::uint32_t stoppedAt = 0;  // byte position where a Stop left it
        int volume = 100, pan = 0;
        bool sliding = false;
        int slideFrom = 0, slideTo = 0;
        std::uint64_t slideStart = 0, slideLength = 0;  // ms
        std::unique_ptr<Counter> counter = std::make_unique<Counter>();
    };
    Stream* Find(KitChannel channel);
    void StartOn(Stream& stream, Mix_Chunk* chunk, int loops, std::uint32_t offset);
    void ApplyVolume(Stream& stream, int volume);
    void ApplyPanning(Stream& stream);
    std::uint32_t Position(const Stream& stream) const;
    void StepSlide(Stream& stream, std::uint64_t now);
    bool ChannelActive(const Stream& stream) const;

    bool started_ = false, silent_ = true;
    std::map<KitStream, Stream> streams_;
    KitStream nextHandle_ = 1;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    std::uint64_t clockMs_ = 0;
};
