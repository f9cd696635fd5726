#pragma once
// The list of the three learned spells: pulsing runes on an animated scroll. A click near a
// rune chooses its spell (GetContentAt), which stays chosen, its rune glowing, until the
// scene clears the choice with PutContent.

#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "game/actors/CCObject.h"

constexpr int kSpellListFrames = 15;
constexpr int kRuneCount = 3;

class CCOSpellList : public CCObject {
  public:
    void Initialize() override;
    bool Open() override;
    bool Close() override;
    void Update() override;

    void Reset() override;
    // Shows the list and the learned runes while `level` is not 0; hides them otherwise.
    void SetLevel(std::int32_t level) override;
    // Takes nothing; clears the chosen spell and its glow.
    bool PutContent(Dish dish) override;
    // A misuse: the list needs the pointer's place. Logs and gives nothing.
    Dish GetContent() override;

    virtual void Dim();
    virtual void Undim();
    // The spell of the learned rune nearest the screen point when it lies within 150
    // pixels of its centre (the lower rune on a tie), which becomes the chosen one; the
    // empty dish, with the choice unchanged, when every learned rune is farther.
    virtual Dish GetContentAt(float x, float y);
    virtual void PauseSounds();
    virtual void ResumeSounds();

    // Rune r (1..3) where the list's frame `frame` draws it, inside the list.
    static KRect RuneRect(int rune, int frame);

    std::uint32_t GetCounter() const { return counter_; }
    CKCImage& ListImage() { return listImage_; }
    CKCImage& RuneImage(int rune) { return runeImages_[rune - 1]; }
    CKCImage& HighlightImage(int rune) { return highlightImages_[rune - 1]; }
    CKSound& LoopSound() { return listSound_; }
    CKSound& ChooseSound() { return chooseSound_; }
    int GetListFrame() const { return listFrame_; }

  private:
    static bool IsLearned(int rune);
    void PlaceRunes(int frame);
    void RestAlphas();

    std::uint32_t counter_ = 0;
    std::array<CKTexture, kSpellListFrames> listTextures_;
    CKCImage listImage_;
    std::array<CKTexture, kRuneCount> runeTextures_;
    std::array<CKCImage, kRuneCount> runeImages_;
    std::array<CKTexture, kRuneCount> highlightTextures_;
    std::array<CKCImage, kRuneCount> highlightImages_;
    CKSound listSound_;
    CKSound chooseSound_;
    int listFrame_ = 0;
};
