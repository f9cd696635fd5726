/*
 * Turns the bytes of a pack resource into a kit stream and drives its channel, with volumes scaled
 * by group. LoadFromResource secures the bytes and lists the sound, CreateStream decodes them when
 * a stream is first needed, and Free undoes both. The playing calls reach the kit through the
 * stream handle, where 0 means no stream. Group volumes and the sound list are shared by all
 * sounds; SetGroupVolume, PauseAll and ResumeAll walk the list under its mutex. PauseAll comes
 * before ResumeAll, as it records which sounds to resume.
 */
#include "engine/media/CKSound.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/CKResourceFile.h"
#include "engine/data/DataSource.h"

namespace {

// The loaded sounds in loading order. Made on first use and never destroyed, so sounds of
// static objects can still unregister at exit. The loading thread loads sounds while the
// main thread may walk the list on a focus change.
struct SoundList {
    std::mutex mutex;
    std::vector<CKSound*> sounds;
};

SoundList& Listed() {
    static SoundList* list = new SoundList;
    return *list;
}

// Group volumes: group 0 plays at full volume, every other group is silent until set.
struct GroupVolumeTable {
    GroupVolumeTable() {
        for (auto& entry : volumes)
            entry.store(0);
        volumes[SoundGroupDefault].store(100);
    }
    // One entry for each value of the 8-bit group_, so a sound can index it without a range check.
    std::array<std::atomic<std::uint8_t>, 256> volumes;
};

std::array<std::atomic<std::uint8_t>, 256>& GroupVolumes() {
    static GroupVolumeTable* table = new GroupVolumeTable;
    return table->volumes;
}

// The kit is there exactly while the engine runs; without one, sound is silent.
Kit* StartedKit() {
    return GetKit();
}

// A missing kit counts as silent, so callers that pass this test use StartedKit() without a null
// check.
bool IsSilent() {
    Kit* kit = StartedKit();
    return kit == nullptr || kit->Sound_IsSilent();
}

}  // namespace

CKSound::CKSound() = default;

CKSound::~CKSound() {
    Free(true);
}

// Integer division drops the fraction: group 33 and volume 50 give 1650 / 100 = 16. A group that
// was never set gives 0 whatever the sound's own volume.
int CKSound::GetEffectiveVolume() const {
    const int scaled = GroupVolumes()[group_].load() * volume_ / 100;
    return std::min(100, scaled);
}

// True also when decoding failed, so callers test stream_ != 0 as well.
bool CKSound::IsPlayable() const {
    return !IsSilent() && loaded_ && streamCreated_;
}

void CKSound::Initialize(WStringView path, int group, bool loop, int volume, bool copy) {
    CKResource* resource = FindResource(path);
    if (resource == nullptr) {
        LogFormat(LogError, u"CKSound::Initialize: resource %s doesn't exist", path);
        return;
    }
    LoadFromResource(group, loop, volume, resource, copy);
}

void CKSound::LoadFromResource(int group, bool loop, int volume, CKResource* resource, bool copy) {
    // Takes the sound off the list too, so loading again cannot list it twice. A null resource
    // therefore leaves the sound empty.
    Free(true);
    if (resource == nullptr) {
        Log(LogError, u"CKSound::LoadFromResource: resource doesn't exist");
        return;
    }
    KDataSource* source = resource->GetSource();
    const std::uint32_t size = source->GetSize();
    const std::uint8_t* bytes = copy ? nullptr : source->GetPointer(0, size);
    if (bytes == nullptr) {
        auto buffer = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
        if (!source->Read(buffer.get(), 0, size)) {
            LogFormat(LogError, u"CKSound::LoadFromResource: Can't read %u bytes of %s", size,
                      resource->PathRef());
            return;
        }
        copy_ = std::move(buffer);
        bytes = copy_.get();
    }
    data_ = bytes;
    size_ = size;
    // Free has reset copy_, so it is set here only if this load filled a buffer.
    ownsCopy_ = copy_ != nullptr;
    // A volume outside 0 to 100 is ignored, whereas SetVolume clamps it.
    if (volume >= 0 && volume <= 100) volume_ = static_cast<std::uint8_t>(volume);
    group_ = static_cast<std::uint8_t>(std::clamp(group, 0, 255));
    loop_ = loop;
    loaded_ = true;
    wasPlaying_ = false;
    SoundList& list = Listed();
    std::lock_guard lock(list.mutex);
    // Listed last, so a walk of the list meets the sound only with its fields filled in.
    list.sounds.push_back(this);
}

void CKSound::Free(bool unregister) {
    // The stream goes before the bytes it was made from, and before loaded_ is cleared, because
    // FreeStream stops the channel only while IsPlayable holds.
    if (loaded_) FreeStream();
    if (unregister) {
        SoundList& list = Listed();
        std::lock_guard lock(list.mutex);
        std::erase(list.sounds, this);
    }
    copy_.reset();
    data_ = nullptr;
    size_ = 0;
    ownsCopy_ = false;
    loaded_ = false;
    // A stream left over from a kit that is gone means nothing any more.
    streamCreated_ = false;
    stream_ = 0;
}

void CKSound::CreateStream() {
    Kit* kit = StartedKit();
    // Repeated calls return here, so each playing method can call this first.
    if (streamCreated_ || kit == nullptr || !loaded_) return;
    stream_ = kit->Stream_LoadFromMemory(data_, size_);
    // Set even when the bytes did not decode: every channel call then does nothing, and the
    // sound is not decoded again at every play.
    streamCreated_ = true;
    if (stream_ == 0 && !kit->Sound_IsSilent()) {
        LogFormat(LogError, u"CKSound::CreateStream: Can't decode the sound (%u bytes)", size_);
    }
}

void CKSound::FreeStream() {
    Kit* kit = StartedKit();
    if (!streamCreated_ || kit == nullptr) return;
    if (IsPlayable() && stream_ != 0) kit->Channel_Stop(stream_);
    if (stream_ != 0) kit->Stream_Free(stream_);
    stream_ = 0;
    streamCreated_ = false;
}

void CKSound::Play() {
    if (IsSilent() || !loaded_) return;
    CreateStream();
    if (stream_ == 0) return;
    Kit* kit = StartedKit();
    kit->Stream_Play(stream_, loop_, GetEffectiveVolume());
    // SetPanning only stores the value while there is no stream, so it is applied here.
    kit->Channel_SetPanning(stream_, pan_);
}

void CKSound::Resume() {
    if (IsSilent() || !loaded_) return;
    CreateStream();
    if (stream_ != 0) StartedKit()->Channel_Resume(stream_);
}

void CKSound::Stop() {
    if (IsPlayable() && stream_ != 0) StartedKit()->Channel_Stop(stream_);
}

void CKSound::Pause() {
    if (IsSilent() || !loaded_) return;
    // Without a stream nothing can be playing, and asking IsPlaying would decode the sound just to
    // find out.
    if (!streamCreated_) {
        wasPlaying_ = false;
        return;
    }
    // Asked before pausing, since a paused channel no longer counts as playing.
    wasPlaying_ = IsPlaying();
    if (stream_ != 0) StartedKit()->Channel_Pause(stream_);
}

bool CKSound::IsPlaying() {
    if (IsSilent() || !loaded_) return false;
    CreateStream();
    return stream_ != 0 && StartedKit()->Channel_IsPlaying(stream_);
}

void CKSound::FadeIn(float seconds) {
    if (IsSilent() || !loaded_) return;
    CreateStream();
    if (stream_ == 0) return;
    Kit* kit = StartedKit();
    kit->Channel_SetVolume(stream_, 0);
    kit->Channel_SlideTo(stream_, seconds, GetEffectiveVolume());
}

void CKSound::FadeOut(float seconds) {
    if (IsSilent() || !loaded_) return;
    CreateStream();
    if (stream_ == 0) return;
    Kit* kit = StartedKit();
    // Set first so that the slide starts from the effective volume even if an earlier fade left
    // the channel elsewhere.
    kit->Channel_SetVolume(stream_, GetEffectiveVolume());
    kit->Channel_SlideTo(stream_, seconds, 0);
}

void CKSound::SetVolume(int volume) {
    volume_ = static_cast<std::uint8_t>(std::clamp(volume, 0, 100));
    if (IsPlayable() && stream_ != 0)
        StartedKit()->Channel_SetVolume(stream_, GetEffectiveVolume());
}

void CKSound::SetPanning(int pan) {
    pan_ = static_cast<std::int8_t>(std::clamp(pan, -100, 100));
    if (IsPlayable() && stream_ != 0) StartedKit()->Channel_SetPanning(stream_, pan_);
}

void CKSound::SetGroupVolume(int group, int volume) {
    if (group < 0 || group > 255) return;
    // Stored before the walk, because GetEffectiveVolume reads it back from the table. Sounds
    // without a stream pick it up in Play.
    GroupVolumes()[group].store(static_cast<std::uint8_t>(std::clamp(volume, 0, 100)));
    SoundList& list = Listed();
    std::lock_guard lock(list.mutex);
    for (CKSound* sound : list.sounds) {
        if (sound->group_ == group && sound->IsPlayable() && sound->stream_ != 0) {
            StartedKit()->Channel_SetVolume(sound->stream_, sound->GetEffectiveVolume());
        }
    }
}

int CKSound::GetGroupVolume(int group) {
    if (group < 0 || group > 255) return 0;
    return GroupVolumes()[group].load();
}

void CKSound::PauseAll() {
    if (IsSilent()) return;
    Kit* kit = StartedKit();
    SoundList& list = Listed();
    std::lock_guard lock(list.mutex);
    for (CKSound* sound : list.sounds) {
        if (!sound->loaded_) continue;
        if (!sound->streamCreated_ || sound->stream_ == 0) {
            // Clears a mark left by an earlier pause, so that ResumeAll does not act on it.
            sound->wasPlaying_ = false;
            continue;
        }
        // Replaces what Pause stored: a sound already paused by itself reads as not playing and
        // stays paused after ResumeAll.
        sound->wasPlaying_ = kit->Channel_IsPlaying(sound->stream_);
        kit->Channel_Pause(sound->stream_);
    }
}

void CKSound::ResumeAll() {
    if (IsSilent()) return;
    Kit* kit = StartedKit();
    SoundList& list = Listed();
    std::lock_guard lock(list.mutex);
    for (CKSound* sound : list.sounds) {
        // Resuming would also start a stopped channel, so the wasPlaying_ test keeps finished and
        // stopped sounds quiet.
        if (sound->IsPlayable() && sound->stream_ != 0 && sound->wasPlaying_) {
            kit->Channel_Resume(sound->stream_);
        }
    }
}
