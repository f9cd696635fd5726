/*
 * Keeps what the counter objects share at rest and the list of sounds stopped by a pause; a first
 * Open zeroes level, busy flag and tick, so the level has to be set after opening.
 */
#include "game/actors/CCObject.h"

#include <algorithm>

void CCObject::Initialize() {
    CKCFrame::Initialize();
}

void CCObject::Free() {
    CKCFrame::Free();
}

bool CCObject::Open() {
    const bool opened = CKCFrame::Open();
    if (opened) Reset();
    return opened;
}

bool CCObject::Close() {
    return CKCFrame::Close();
}

// content_ is not touched here, so a dish held before the reset is still there after it.
void CCObject::Reset() {
    level_ = 0;
    busy_ = 0;
    tick_ = 0;
}

void CCObject::SetLevel(std::int32_t level) {
    level_ = std::clamp(level, 0, 3);
}

void CCObject::TintImages(const std::vector<CKCImage*>& images, KColor tint) {
    for (CKCImage* image : images)
        if (image != nullptr) image->SetColor(tint);
}

void PausedSounds::Pause(const std::vector<CKSound*>& sounds) {
    paused_.clear();
    for (CKSound* sound : sounds) {
        if (sound != nullptr && sound->IsPlaying()) {
            sound->Pause();
            paused_.push_back(sound);
        }
    }
}

void PausedSounds::Resume() {
    for (CKSound* sound : paused_)
        sound->Resume();
    paused_.clear();
}
