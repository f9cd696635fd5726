/*
 * Gives the working objects their shared rules for frames, sounds, hints and puts. A refused put
 * goes through Hint to whatever request SetTip or SetTipRequest stored, placed at the mouse
 * position. PutAddition and PutSpell change content_ only when they return PutDone.
 */
#include "game/actors/KitchenParts.h"

#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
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
    // Showing the same frame again must stop here, or the next line would release the GPU copy of
    // the very frame on screen.
    if (shown == frame) return;
    if (shown != nullptr) shown->Unload(true);
    image.ReplaceTexture(frame);
}

void LoadEffect(CKSound& sound, WStringView path, bool loop, int pan) {
    sound.Initialize(path, SoundGroupEffects, loop, 255, false);
    sound.SetPanning(pan);
}

void TipSpeaker::SetTip(CCOTip* tip) {
    if (tip == nullptr) {
        tip_ = nullptr;
        return;
    }
    tip_ = [tip](float x, float y, std::int32_t first, std::span<const std::int32_t> candidates) {
        tip->ShowTip(x, y, first, candidates);
    };
}

void TipSpeaker::Hint(std::int32_t first, std::initializer_list<std::int32_t> alternatives) {
    RequestTip(tip_, MouseX, MouseY, first, alternatives);
}

bool CCOWorkingObject::FreeToUse() {
    // Level 0 refuses without a hint; only a busy object explains itself.
    if (level_ == 0) return false;
    if (busy_) {
        Hint(0, {55});
        return false;
    }
    return true;
}

CCOWorkingObject::PutResult CCOWorkingObject::PutAddition(std::int32_t addition, bool holdsDish,
                                                          bool additionFits) {
    if (!holdsDish) {
        Hint(19, {20, 21, 28, 43, 47});
        return PutRefused;
    }
    // This test comes before the fit and limit tests, so repeating an addition gives PutAlready
    // without a hint, even on a dish that already has kMaxAdditions.
    if (content_.HasAddition(addition)) return PutAlready;
    if (!additionFits) {
        Hint(41, {42});
        return PutRefused;
    }
    if (content_.Additions() >= kMaxAdditions) {
        Hint(56, {19, 20});
        return PutRefused;
    }
    content_.AppendAddition(addition);
    return PutDone;
}

CCOWorkingObject::PutResult CCOWorkingObject::PutSpell(std::int32_t spell, bool holdsDish) {
    if (!holdsDish) {
        Hint(-1, {19, 20, 21, 28});
        return PutRefused;
    }
    if (content_.spell == spell) return PutAlready;
    content_.spell = spell;
    return PutDone;
}
