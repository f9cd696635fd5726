#pragma once
// A piece of sound or music from a pack resource, played as a kit stream. The bytes are
// copied out of the pack at load (so the pack may close); the stream is made from them at
// the first play, resume, fade or playing query. Every sound belongs to a volume group:
// its effective volume is min(100, groupVolume x volume / 100). All loaded sounds are
// listed, so losing the window's focus pauses them and regaining it resumes those that
// were playing. While the kit runs silent every playing operation does nothing.

#include <cstdint>
#include <memory>

#include "engine/base/Text.h"
#include "engine/kit/Kit.h"

class CKResource;

enum SoundGroup : std::uint8_t {
    SoundGroupDefault = 0,
    SoundGroupEffects = 1,
    SoundGroupMusic = 2
};

class CKSound {
  public:
    CKSound();
    virtual ~CKSound();
    CKSound(const CKSound&) = delete;
    CKSound& operator=(const CKSound&) = delete;

    // Looks the path up in the open packs and loads it; a missing path is logged and the
    // sound stays as it was. A volume above 100 keeps the present one (callers pass 255).
    void Initialize(WStringView path, int group, bool loop, int volume, bool copy);
    // With `copy` false the bytes are used in place when the source can hand them out;
    // pack resources cannot, so their bytes are always copied.
    void LoadFromResource(int group, bool loop, int volume, CKResource* resource, bool copy);
    // Releases stream and bytes; with `unregister` the sound leaves the sound list.
    void Free(bool unregister = true);

    void CreateStream();
    // Releases the kit stream but keeps the bytes: the next play starts from the beginning.
    void FreeStream();

    void Play();
    // Resumes a paused channel, or starts a stopped one; does not look at wasPlaying.
    void Resume();
    void Stop();
    // Remembers whether it was playing, then pauses.
    void Pause();
    // False while paused, stopped or silent.
    bool IsPlaying();
    // Volume 0 now, sliding to the effective volume; does not start playing.
    void FadeIn(float seconds);
    // From the effective volume to 0; the channel keeps playing at volume 0.
    void FadeOut(float seconds);

    // Stores min(volume, 100) and applies it at once.
    void SetVolume(int volume);
    std::uint8_t GetVolume() const { return volume_; }
    // -100 (left) .. 100 (right).
    void SetPanning(int pan);
    int GetPanning() const { return pan_; }
    int GetGroup() const { return group_; }
    bool IsLoaded() const { return loaded_; }
    bool IsLooped() const { return loop_; }
    std::uint32_t GetSize() const { return size_; }
    // min(100, groupVolume x volume / 100).
    int GetEffectiveVolume() const;

    // Stores min(volume, 100) for the group and applies it to its playing sounds at once.
    static void SetGroupVolume(int group, int volume);
    static int GetGroupVolume(int group);
    // Focus loss and gain of the window.
    static void PauseAll();
    static void ResumeAll();

  private:
    bool IsPlayable() const;

    std::uint8_t group_ = SoundGroupDefault;
    std::uint8_t volume_ = 100;
    bool loop_ = false;
    bool loaded_ = false;
    bool ownsCopy_ = false;
    bool wasPlaying_ = false;
    bool streamCreated_ = false;
    std::int8_t pan_ = 0;
    KitStream stream_ = 0;
    std::uint32_t size_ = 0;
    const std::uint8_t* data_ = nullptr;
    std::unique_ptr<std::uint8_t[]> copy_;  // data_ points into it when ownsCopy_
};
