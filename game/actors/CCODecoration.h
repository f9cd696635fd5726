#pragma once
// The three bought decorations of the café: the aroma lamp, the bird in a cage and the neon
// logo. Each loops one animation while its level is not 0 and takes nothing; a level of 0
// hides it. The bird also pays its small bonus twice in every round of its song.

#include <cstdint>
#include <vector>

#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCObject.h"

// What tells one decoration from another.
struct DecorationLook {
    const char16_t* framesPath;  // the list resource of the animation
    int frames;
    std::uint32_t updatesPerFrame;
    float x, y, width, height;  // the frame, in the wide layout
    float narrowX;              // its x in the narrow one
    float imageX, imageY;       // the animated image inside the frame
};

// The three decorations' animations and places.
inline constexpr DecorationLook AromaLampLook{
    u"/Location/Objects/AromaLamp/Fire", 38, 15, 850, 0, 66, 181, 722, -4, 75};
inline constexpr DecorationLook BirdInCageLook{
    u"/Location/Objects/Bird", 45, 9, 910, 0, 187, 181, 782, 0, 0};
inline constexpr DecorationLook NeonLogoLook{
    u"/Location/Objects/Logo", 21, 20, 340, 0, 501, 153, 212, 0, 0};

class CCODecoration : public CCObject {
  public:
    explicit CCODecoration(const DecorationLook& look);

    void Initialize() override;
    bool Open() override;
    void Update() override;
    void Reset() override;
    // Shows the decoration for a level above 0, hides it for 0.
    void SetLevel(std::int32_t level) override;
    // A decoration takes nothing and gives nothing.
    bool PutContent(Dish) override { return false; }
    Dish GetContent() override { return Dish{}; }

    virtual void Dim();
    virtual void Undim();

    std::uint32_t GetCounter() const { return counter_; }
    CKCImage& Image() { return image_; }
    CKTexture* FrameTexture(int i) { return &frames_[static_cast<std::size_t>(i)]; }

  protected:
    // The images drawn behind the animation, and the ones the tint reaches.
    virtual void AddStillImages() {}
    virtual void LoadStillTextures() {}
    virtual void OpenStillImages() {}
    virtual void ShowImages(bool visible) { image_.SetVisible(visible); }
    virtual void TintImages(KColor tint) { image_.SetColor(tint); }
    // The animation has just moved to `frame`.
    virtual void OnFrame(int /*frame*/) {}

  private:
    const DecorationLook& look_;
    std::vector<CKTexture> frames_;
    CKCImage image_;
    std::uint32_t counter_ = 0;
    bool childrenAdded_ = false;
};

// The aroma lamp: a still lamp with its flame flickering above the wick.
class CCOAromaLamp : public CCODecoration {
  public:
    CCOAromaLamp();
    CKCImage& LampImage() { return lamp_; }

  protected:
    void AddStillImages() override { AddChild(&lamp_); }
    void LoadStillTextures() override;
    void OpenStillImages() override { lamp_.SetTexture(&lampTexture_); }
    void ShowImages(bool visible) override;
    // The flame keeps its own colours.
    void TintImages(KColor tint) override { lamp_.SetColor(tint); }

  private:
    CKTexture lampTexture_;
    CKCImage lamp_;
};

class CCOBirdInCage : public CCODecoration {
  public:
    CCOBirdInCage();

  protected:
    // Two moments of the song please the customers: LevelModel::BirdBonus.
    void OnFrame(int frame) override;
};

class CCONeonLogo : public CCODecoration {
  public:
    CCONeonLogo();
};
