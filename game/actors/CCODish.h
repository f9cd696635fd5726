#pragma once
// The picture of one dish: a cake of one or two glazed layers with its additions, a glass
// with its drink and additions, a single addition carried in the hand, or a burnt cake, with
// the animated effects of the Lighting, Trembling and Sparkling spells. Machines, plates,
// the hand, the dragon, the order cloud and the tray each own one as a child; it never
// refuses a dish and knows no rules. The frame is fitted to the visible images after every
// new dish, so an owner can centre it.

#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCObject.h"

// The Trembling wobble, one entry per tick, repeating after the last without a jump. The
// bottles wobble their glass with it too.
inline constexpr int kTremblingLength = 280;
const std::array<float, kTremblingLength>& TremblingTable();

// Binds the pictures a filled glass is drawn with (its additions by liquid, the sparkle and
// the rainbow) unless bound already; the dish views and the bottles draw with them.
void LoadGlassDecorations();

// The five tints the sparkle takes in turn, by the random draw 0..4.
inline constexpr std::array<KColor, 5> SparkleTints{{{0xC8, 0xFF, 0xC8},
                                                     {0xFF, 0xC8, 0xC8},
                                                     {0xC8, 0xC8, 0xFF},
                                                     {0xFF, 0xC8, 0xFF},
                                                     {0xC8, 0xFF, 0xFF}}};

class CCODish : public CCObject {
  public:
    CCODish() = default;

    // Adds the images, then loads every shared dish picture that has no source yet.
    void Initialize() override;
    bool Open() override;
    void Reset() override;
    void Update() override;

    // Lays the dish out and fits the frame to it; always true.
    bool PutContent(Dish dish) override;
    // The dish shown; the view is emptied (frame size and position stay).
    Dish GetContent() override;

    virtual void Dim();
    virtual void Undim();
    // Moves the frame so that the centre of the dish's main image lies at (x, y) in the
    // owner's coordinates, on whole pixels.
    virtual void CenterAt(float x, float y);
    // Where the glass stands inside the frame.
    virtual KPoint GetGlassPosition();

    std::uint32_t GetCounter() const { return counter_; }

    // The images, for owners that place things by them and for tests.
    CKCImage& BottomLayer() { return bottom_; }
    CKCImage& TopLayer() { return top_; }
    CKCImage& SeasameImage() { return seasame_; }
    CKCImage& CherryImage() { return cherry_; }
    CKCImage& StrawberryImage() { return strawberry_; }
    CKCImage& ParasolImage() { return parasol_; }
    CKCImage& LemonImage() { return lemon_; }
    CKCImage& NutImage() { return nut_; }
    CKCImage& GlassImage() { return glass_; }
    CKCImage& RainbowImage() { return rainbow_; }
    CKCImage& SparkleImage() { return sparkle_; }

  private:
    std::array<CKCImage*, 11> Images();
    void HideAll();
    // Places an image with a texture and shows it.
    static void Place(CKCImage& image, CKTexture* texture, float x, float y);
    void LayOutCake(const Dish& dish);
    void LayOutDrink(const Dish& dish);
    void LayOutAddition(std::int32_t addition);
    void LayOutSpell(std::int32_t spell);
    CKCImage* AdditionImage(std::int32_t addition);
    void FitFrame();

    CKCImage bottom_;
    CKCImage top_;
    CKCImage seasame_;
    CKCImage cherry_;
    CKCImage strawberry_;
    CKCImage parasol_;
    CKCImage lemon_;
    CKCImage nut_;
    CKCImage glass_;
    CKCImage rainbow_;
    CKCImage sparkle_;
    std::uint32_t counter_ = 0;
    bool childrenAdded_ = false;
};
