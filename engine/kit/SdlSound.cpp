/*
 * Plays decoded sounds through SDL_mixer, with one number serving as both stream handle and
 * channel handle. Load decodes a sound and reserves a mixer channel. The playback calls then look
 * the stream up through Find, which first brings its recorded state up to date with the mixer, and
 * each start or restart goes through StartOn. A byte counter raised by the mixer as it plays gives
 * the position that StopChannel saves and Resume continues from. Slides move when Update or Volume
 * is called, by the clock set from outside, so their pace depends on that clock being advanced.
 */
#include "engine/kit/SdlSound.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace {

// Mixer effect that leaves the samples alone and just adds up their length. It runs on the audio
// thread while the other methods read the sum, hence the atomic.
void CountMixedBytes(int, void*, int length, void* counter) {
    static_cast<std::atomic<std::uint64_t>*>(counter)->fetch_add(std::uint64_t(length));
}

// Bytes in one sample for all channels together: 16-bit stereo gives 16 / 8 * 2 = 4, which is also
// the answer when no device is open. The floor of 1 keeps the modulo in Resume from dividing by
// zero.
int FrameBytes() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return 4;
    return std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * channels);
}

}  // namespace

SdlSound::~SdlSound() {
    Stop();
}

bool SdlSound::Start() {
    // A failed start is remembered too: further calls return false without trying the device again
    // until Stop clears started_.
    if (started_) return !silent_;
    started_ = true;
    silent_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(LogError, u"Sound device init failed, using no sound");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log(LogError, u"Sound device init failed, using no sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    silent_ = false;
    return true;
}

void SdlSound::Stop() {
    if (!started_) return;
    // Streams go first, while the mixer is still open, since Free halts their channels and
    // releases their chunks. nextHandle_ is not reset, so a handle from before a Stop does not
    // name a stream loaded after it.
    while (!streams_.empty())
        Free(streams_.begin()->first);
    if (!silent_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    freeChannels_.clear();
    channelCount_ = 0;
    started_ = false;
    silent_ = true;
}

// Looks up a stream and settles its state, so a call may start playback or mark the stream
// stopped. Returns null when silent or when the handle is unknown, and callers treat that as
// nothing to do.
SdlSound::Stream* SdlSound::Find(KitChannel channel) {
    if (silent_) return nullptr;
    auto it = streams_.find(channel);
    if (it == streams_.end()) return nullptr;
    Stream& stream = it->second;
    // Settle a channel that ended by itself since the last look.
    if (stream.state == State::Playing && !ChannelActive(stream)) {
        // A looped stream resumed mid-way plays its tail once. When that runs out, the whole chunk
        // takes over with endless looping, and StartOn releases the tail.
        if (stream.tail != nullptr && stream.loop) {
            StartOn(stream, stream.chunk, -1, 0);
        } else {
            stream.state = State::Stopped;
            stream.stoppedAt = 0;
        }
    }
    return &stream;
}

bool SdlSound::ChannelActive(const Stream& stream) const {
    return Mix_Playing(stream.channel) != 0;
}

KitStream SdlSound::Load(const void* data, std::size_t size) {
    // SDL takes the size as an int, so larger blocks are refused. Handle 0 means failure; real
    // handles start at 1.
    if (silent_ || data == nullptr || size == 0 || size > std::size_t(INT32_MAX)) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    // The 1 makes the mixer close rw, also when decoding fails. The chunk comes out in the
    // device's format, so its length and all positions here count device bytes.
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        Log(LogError, u"Can't load sound stream");
        return 0;
    }
    int channel;
    if (!freeChannels_.empty()) {
        channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        channel = channelCount_++;
        int allocated = Mix_AllocateChannels(-1);
        // Channel numbers start at 0, so number 16 does not fit in 16 channels and the pool grows
        // to max(16, 32) = 32. The call with -1 above just asks for the present count.
        if (channel >= allocated) Mix_AllocateChannels(std::max(16, allocated * 2));
    }
    KitStream handle = nextHandle_++;
    Stream& stream = streams_[handle];
    stream.chunk = chunk;
    stream.channel = channel;
    // A reused channel may still carry the volume of the stream that had it before.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return handle;
}

void SdlSound::Free(KitStream handle) {
    auto it = streams_.find(handle);
    if (it == streams_.end()) return;
    Stream& stream = it->second;
    Mix_HaltChannel(stream.channel);
    Mix_UnregisterAllEffects(stream.channel);
    // The tail borrows the chunk's sample memory, so it is released before the chunk.
    if (stream.tail != nullptr) Mix_FreeChunk(stream.tail);
    Mix_FreeChunk(stream.chunk);
    freeChannels_.push_back(stream.channel);
    streams_.erase(it);
}

// Restarts the stream's channel with the given chunk, which is the whole sound or the tail already
// stored in the stream. The channel is halted before the counter is reset, and the effect is
// registered before playing, so the count covers this run from its first byte. offset is where the
// chunk begins within the whole sound.
void SdlSound::StartOn(Stream& stream, Mix_Chunk* chunk, int loops, std::uint32_t offset) {
    Mix_HaltChannel(stream.channel);
    Mix_UnregisterAllEffects(stream.channel);
    if (chunk != stream.tail && stream.tail != nullptr) {
        Mix_FreeChunk(stream.tail);
        stream.tail = nullptr;
    }
    stream.tailOffset = offset;
    stream.counter->bytes = 0;
    Mix_RegisterEffect(stream.channel, CountMixedBytes, nullptr, &stream.counter->bytes);
    ApplyPanning(stream);
    ApplyVolume(stream, stream.volume);
    Mix_PlayChannel(stream.channel, chunk, loops);
    stream.state = State::Playing;
}

void SdlSound::ApplyVolume(Stream& stream, int volume) {
    // Maps 0..100 to the mixer's 0..128: 50 gives 50 * 128 / 100 = 64.
    Mix_Volume(stream.channel, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
}

// Panning lowers the far side and leaves the near one full: pan 40 gives left 255 * 60 / 100 = 153
// and right 255.
void SdlSound::ApplyPanning(Stream& stream) {
    int left = 255, right = 255;
    if (stream.pan > 0) left = 255 * (100 - stream.pan) / 100;
    if (stream.pan < 0) right = 255 * (100 + stream.pan) / 100;
    Mix_SetPanning(stream.channel, Uint8(left), Uint8(right));
}

std::uint32_t SdlSound::Position(const Stream& stream) const {
    std::uint64_t length = stream.chunk->alen;
    if (length == 0) return 0;
    std::uint64_t at = stream.tailOffset + stream.counter->bytes.load();
    // With 1000 bytes of sound and 2300 mixed, a looped stream is at 300, while an unlooped one is
    // held at 1000, the end.
    return std::uint32_t(stream.loop ? at % length : std::min(at, length));
}

// Each stream has one channel, so playing it again cuts off its current run instead of overlapping
// it. Pan, slide and stop position start afresh.
KitChannel SdlSound::Play(KitStream handle, bool loop, int volume) {
    Stream* stream = Find(handle);
    if (stream == nullptr) return 0;
    stream->loop = loop;
    stream->volume = std::clamp(volume, 0, 100);
    stream->pan = 0;
    stream->sliding = false;
    stream->stoppedAt = 0;
    StartOn(*stream, stream->chunk, loop ? -1 : 0, 0);
    return handle;
}

void SdlSound::SetPanning(KitChannel channel, int pan) {
    Stream* stream = Find(channel);
    if (stream == nullptr) return;
    stream->pan = std::clamp(pan, -100, 100);
    ApplyPanning(*stream);
}

void SdlSound::SetVolume(KitChannel channel, int volume) {
    Stream* stream = Find(channel);
    if (stream == nullptr) return;
    // Without this the next slide step would overwrite the volume set here.
    stream->sliding = false;
    stream->volume = std::clamp(volume, 0, 100);
    ApplyVolume(*stream, stream->volume);
}

void SdlSound::Pause(KitChannel channel) {
    Stream* stream = Find(channel);
    if (stream == nullptr || stream->state != State::Playing) return;
    Mix_Pause(stream->channel);
    stream->state = State::Paused;
}

void SdlSound::Resume(KitChannel channel) {
    Stream* stream = Find(channel);
    if (stream == nullptr) return;
    if (stream->state == State::Paused) {
        Mix_Resume(stream->channel);
        stream->state = State::Playing;
        return;
    }
    if (stream->state == State::Playing) return;
    // A stopped stream plays on from where it stopped; an ended or new one from the start.
    std::uint32_t at = stream->stoppedAt;
    int frame = FrameBytes();
    // Cuts back to a whole frame so that left and right samples don't swap: with 4-byte frames,
    // 1003 becomes 1000.
    at -= at % std::uint32_t(frame);
    if (at == 0 || at >= stream->chunk->alen) {
        StartOn(*stream, stream->chunk, stream->loop ? -1 : 0, 0);
        return;
    }
    Mix_Chunk* tail = Mix_QuickLoad_RAW(stream->chunk->abuf + at, stream->chunk->alen - at);
    if (tail == nullptr) {
        StartOn(*stream, stream->chunk, stream->loop ? -1 : 0, 0);
        return;
    }
    // StartOn keeps a tail it is asked to play, so the previous one has to be released here before
    // it is replaced.
    if (stream->tail != nullptr) Mix_FreeChunk(stream->tail);
    stream->tail = tail;
    StartOn(*stream, tail, 0, at);
}

void SdlSound::StopChannel(KitChannel channel) {
    Stream* stream = Find(channel);
    // Leaving early on a stopped stream keeps the position saved by the first stop.
    if (stream == nullptr || stream->state == State::Stopped) return;
    stream->stoppedAt = Position(*stream);
    Mix_HaltChannel(stream->channel);
    stream->state = State::Stopped;
}

bool SdlSound::IsPlaying(KitChannel channel) {
    Stream* stream = Find(channel);
    return stream != nullptr && stream->state == State::Playing;
}

void SdlSound::SlideTo(KitChannel channel, float seconds, int volume, int pan) {
    Stream* stream = Find(channel);
    if (stream == nullptr) return;
    // A pan below -100 means leave the pan as it is; otherwise it jumps there at once, since just
    // the volume slides. A negative volume likewise leaves the volume and any running slide alone.
    if (pan >= -100) {
        stream->pan = std::clamp(pan, -100, 100);
        ApplyPanning(*stream);
    }
    if (volume < 0) return;
    volume = std::clamp(volume, 0, 100);
    if (seconds <= 0) {
        stream->sliding = false;
        stream->volume = volume;
        ApplyVolume(*stream, volume);
        return;
    }
    stream->sliding = true;
    stream->slideFrom = stream->volume;
    stream->slideTo = volume;
    stream->slideStart = clockMs_;
    stream->slideLength = std::uint64_t(seconds * 1000.0f);
    if (stream->slideLength == 0) stream->slideLength = 1;
}

// Sets the volume for time now by linear interpolation: from 100 to 40 over 2000 ms, at 500 ms it
// is 100 - 60 * 500 / 2000 = 85. A clock behind the start counts as no time elapsed. The playing
// state is not looked at, so a slide also runs on while paused.
void SdlSound::StepSlide(Stream& stream, std::uint64_t now) {
    if (!stream.sliding) return;
    std::uint64_t elapsed = now > stream.slideStart ? now - stream.slideStart : 0;
    if (elapsed >= stream.slideLength) {
        stream.volume = stream.slideTo;
        stream.sliding = false;
    } else {
        stream.volume =
            stream.slideFrom + int(std::int64_t(stream.slideTo - stream.slideFrom) *
                                   std::int64_t(elapsed) / std::int64_t(stream.slideLength));
    }
    ApplyVolume(stream, stream.volume);
}

void SdlSound::Update() {
    if (silent_) return;
    for (auto& [handle, stream] : streams_) {
        // Called for its settling alone; it neither adds nor removes entries, so the loop over the
        // map stays valid.
        Find(handle);
        StepSlide(stream, clockMs_);
    }
}

int SdlSound::Volume(KitChannel channel) {
    Stream* stream = Find(channel);
    if (stream == nullptr) return 0;
    StepSlide(*stream, clockMs_);
    return stream->volume;
}

std::uint64_t SdlSound::MixedBytes(KitChannel channel) {
    Stream* stream = Find(channel);
    return stream != nullptr ? stream->counter->bytes.load() : 0;
}

std::uint32_t SdlSound::LengthBytes(KitChannel channel) {
    Stream* stream = Find(channel);
    return stream != nullptr ? stream->chunk->alen : 0;
}
