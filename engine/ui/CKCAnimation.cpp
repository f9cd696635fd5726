/*
 * Plays a list of textures by counting Update calls and swapping the base image's texture when a
 * frame's time is up. The list holds plain pointers and clearing it deletes no texture. Reset
 * stops playback and shows the first frame, which is also how a run without looping ends.
 */
#include "engine/ui/CKCAnimation.h"

#include "engine/media/CKTexture.h"

void CKCAnimation::Initialize() {
    InitializeBase();
    ClearFrames();
}

void CKCAnimation::InitializeWithTexture(CKTexture* texture) {
    SetTexture(texture);
    InitializeBase();
    ClearFrames();
}

void CKCAnimation::Free() {
    CKCImage::Free();
    ClearFrames();
}

bool CKCAnimation::Pause() {
    if (!PauseBase()) return false;
    if (GetTexture() != nullptr) GetTexture()->Unload(true);
    for (const Frame& frame : frames_) {
        if (frame.texture != nullptr) frame.texture->Unload(true);
    }
    return true;
}

void CKCAnimation::ClearFrames() {
    frames_.clear();
    playing_ = false;
    current_ = 0;
    tick_ = 0;
}

void CKCAnimation::AddFrame(CKTexture* texture, std::uint32_t ticks) {
    frames_.push_back(Frame{texture, ticks});
}

void CKCAnimation::Reset() {
    playing_ = false;
    current_ = 0;
    tick_ = 0;
    if (!frames_.empty()) SetTexture(frames_[0].texture);
}

void CKCAnimation::Update() {
    if (frames_.empty() || !playing_) return;
    const std::uint32_t previous = current_;
    if (current_ >= frames_.size()) {
        // The list changed under the current index.
        current_ = 0;
        tick_ = 0;
        // When looping, the changed index makes the last line of Update set the texture; a stopped
        // animation skips that line, so it is set here.
        if (!looping_) {
            playing_ = false;
            SetTexture(frames_[0].texture);
        }
    }
    ++tick_;
    const std::uint32_t ticks = frames_[current_].ticks;
    // Zero ticks hold a frame indefinitely. With looping frames of 3 and 2 ticks, the third Update
    // shows frame 1 and the fifth returns to frame 0.
    if (ticks != 0 && tick_ >= ticks) {
        tick_ = 0;
        ++current_;
        if (current_ >= frames_.size()) {
            if (looping_) {
                current_ = 0;
            } else {
                Reset();
            }
        }
    }
    if (playing_ && current_ != previous) SetTexture(frames_[current_].texture);
}

void CKCAnimation::Render() {
    // Two zeros leave the current size alone.
    if (drawWidth_ != 0 || drawHeight_ != 0) SetSize(drawWidth_, drawHeight_);
    CKCImage::Render();
}
