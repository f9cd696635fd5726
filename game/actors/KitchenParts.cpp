#include "game/actors/KitchenParts.h"

#include "engine/core/MouseState.h"
#include "engine/data/ResourceFile.h"
#include "game/actors/CCOTip.h"

void LoadFrameRun(CKTexture* frames, WStringView firstPath, int count) {
    CKResource* resource = FindResource(firstPath);
    for (int i = 0; i < count && resource != nullptr; ++i) {
        frames[i].LoadFromResource(resource);
        resource = resource->GetNeighbour(1);
    }
}

void ShowFrame(CKCImage& image, CKTexture* frame) {
    CKTexture* shown = image.GetTexture();
    if (shown == frame) return;
    if (shown != nullptr) shown->Unload(true);
    image.ReplaceTexture(frame);
}

void LoadEffect(CKSound& sound, WStringView path, bool loop, int pan) {
    sound.Initialize(path, SoundGroupEffects, loop, 255, false);
    sound.SetPanning(pan);
}

void TipSpeaker::Hint(std::int32_t first, std::initializer_list<std::int32_t> alternatives) {
    if (tip_ != nullptr) tip_->ShowTip(MouseX, MouseY, first, alternatives);
}
