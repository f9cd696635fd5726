#pragma once
// What the ovens, glazing machines, bottles and the glasses shelf share: frame lists read from
// consecutive pack entries, frames swapped without resizing their image, the hint asked for
// at the pointer, and the three-part dimming of the working objects.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/base/Text.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCObject.h"
#include "game/actors/TipRequest.h"

class CCOTip;

// Binds frames[0 .. count-1] to the entry at `firstPath` and the entries that follow it in
// its pack. A missing entry leaves the rest unbound.
void LoadFrameRun(CKTexture* frames, WStringView firstPath, int count);

// Shows another frame in the image without changing its size; the frame shown before gives
// up its GPU copy, so only the frame on screen holds one.
void ShowFrame(CKCImage& image, CKTexture* frame);

// Loads an effects sound as the kitchen objects do: default volume kept, one panning.
void LoadEffect(CKSound& sound, WStringView path, bool loop, int pan);

// How a refusing object asks for a hint; the playing scene hands it the bubble's ShowTip, or
// the bubble itself. Without one, refusals stay silent.
class TipSpeaker {
  public:
    void SetTipRequest(TipRequest request) { tip_ = std::move(request); }
    void SetTip(CCOTip* tip);

  protected:
    // A hint at the pointer: `first`, or one of the alternatives (first -1: any of them).
    void Hint(std::int32_t first, std::initializer_list<std::int32_t> alternatives = {});

  private:
    TipRequest tip_;
};

// The ovens, glazing machines and bottles: a body (the machine itself), a content (what it
// holds or signals) that dim apart, and sounds that pause with the game.
class CCOWorkingObject : public CCObject, public TipSpeaker {
  public:
    virtual void Dim() {
        DimBody();
        DimContent();
    }
    virtual void Undim() {
        UndimBody();
        UndimContent();
    }
    virtual void DimBody() { TintImages(BodyImages(), DimTint); }
    virtual void UndimBody() { TintImages(BodyImages(), NormalTint); }
    virtual void DimContent() { TintImages(ContentImages(), DimTint); }
    virtual void UndimContent() { TintImages(ContentImages(), NormalTint); }
    virtual void PauseSounds() { paused_.Pause(PausableSounds()); }
    virtual void ResumeSounds() { paused_.Resume(); }

  protected:
    // What a put of an addition or a spell on the dish held came to.
    enum PutResult { PutRefused, PutAlready, PutDone };
    // A busy object or an empty place refuses to be taken from or put on (the busy one with
    // its hint); true when it is free.
    bool FreeToUse();
    // An addition on the dish held, which `holdsDish` says is of the object's kind and
    // `additionFits` says the addition suits: refused with the hint, already there, or added.
    PutResult PutAddition(std::int32_t addition, bool holdsDish, bool additionFits);
    // A spell on the dish held: refused with the hint, already cast, or cast.
    PutResult PutSpell(std::int32_t spell, bool holdsDish);

    virtual std::vector<CKCImage*> BodyImages() = 0;
    virtual std::vector<CKCImage*> ContentImages() = 0;
    virtual std::vector<CKSound*> PausableSounds() = 0;

  private:
    PausedSounds paused_;
};
