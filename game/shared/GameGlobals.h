#pragma once
// The game's long-lived shared objects: the picture sets that every instance of a class
// shares, the font of every game text and the four sounds used everywhere. They are built
// before main and destroyed after it; main loads and frees the font and the sounds, the
// classes that use a picture set load it at their first Initialize.

#include <array>

#include "engine/media/CKFont.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"

// The seven mood animations of the order cloud, in the order of its moods.
struct CloudTextureSet {
    std::array<CKTexture, 30> sunny;
    std::array<CKTexture, 8> sunnyToWhite;
    std::array<CKTexture, 30> white;
    std::array<CKTexture, 8> whiteToGray;
    std::array<CKTexture, 30> gray;
    std::array<CKTexture, 8> grayToStormy;
    std::array<CKTexture, 30> stormy;
};

// The coin and the pictures of its amount.
struct MoneyTextureSet {
    std::array<CKTexture, 38> coin;
    std::array<CKTexture, 11> digits;  // 0..9, then the plus sign
};

// What the dish view draws a dish from.
struct DishTextureSet {
    std::array<CKTexture, 15> cakeLayers;      // form x 5 + glaze 0..3, form x 5 + 4 burnt
    std::array<CKTexture, 3> seasameOnCake;    // by form
    std::array<CKTexture, 2> cherriesOnCake;   // red, dark
    std::array<CKTexture, 6> additionsInHand;  // by addition kind
    std::array<CKTexture, 3> parasolsOnGlass;  // by liquid 1..3
    std::array<CKTexture, 3> cherriesOnGlass;
    std::array<CKTexture, 3> lemonsOnGlass;
    std::array<CKTexture, 4> glasses;  // by liquid 0..3
    std::array<CKTexture, 17> sparkleFrames;
    std::array<CKTexture, 25> rainbowFrames;
};

extern CloudTextureSet CloudTextures;
extern MoneyTextureSet MoneyTextures;
extern CKTexture TrayTexture;
extern CKFont GameFont;
extern CKSound MainMusic;
extern CKSound ClickSound;
extern CKSound PanelAppearSound;
extern CKSound PanelDisappearSound;
extern DishTextureSet DishTextures;

// Resource paths of the font and the four sounds.
inline constexpr char16_t GameFontPath[] = u"/Fonts/ParmaPetit";
inline constexpr char16_t MainMusicPath[] = u"/Sounds/Music/Main";
inline constexpr char16_t ClickSoundPath[] = u"/Sounds/Common/Click";
inline constexpr char16_t PanelAppearSoundPath[] = u"/Sounds/Common/PanelAppear";
inline constexpr char16_t PanelDisappearSoundPath[] = u"/Sounds/Common/PanelDisappear";
