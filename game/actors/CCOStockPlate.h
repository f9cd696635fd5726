#pragma once
// The three stock plates, where baked plain cakes of one form wait, at most five, drawn as
// a small pile. Each takes only a plain unglazed one-layer cake of its own form; every
// cake taken back is a copy of the last one put there.

#include <array>
#include <cstdint>

#include "engine/media/CKTexture.h"
#include "game/actors/CCObject.h"
#include "game/actors/TipRequest.h"

constexpr int kStockPileSize = 5;

// What tells the three plates apart.
struct StockPlateLook {
    std::int32_t kind;  // ObjectKind
    std::int32_t form;  // the cakes it takes
    float wideX, narrowX, y, width, height;
    const char16_t* cakePath;
    float plateX, plateY;
    float cakeX;
    std::array<float, kStockPileSize> cakeY;  // bottom of the pile first
    const char16_t* logPrefix;
};

class CCOStockPlate : public CCObject {
  public:
    explicit CCOStockPlate(const StockPlateLook& look) : look_(look) {}

    void Initialize() override;
    bool Open() override;
    // Level 0 and an empty pile; the pictures keep their visibility until Open.
    void Reset() override;
    void SetLevel(std::int32_t level) override;
    // Takes a plain one-layer unglazed cake of the plate's form that is not burnt, has no
    // additions, while the pile has room; its spell is kept with it.
    bool PutContent(Dish dish) override;
    // The top cake of the pile (a copy of the last one put), or the empty dish and a hint.
    Dish GetContent() override;
    // The empty dish while nothing is stocked.
    Dish PeekContent() override;

    virtual void Dim();
    virtual void Undim();
    virtual void DimBody();
    virtual void UndimBody();
    virtual void DimContent();
    virtual void UndimContent();
    virtual std::int32_t GetCount() { return count_; }

    void SetTipRequest(TipRequest request) { tip_ = std::move(request); }
    const StockPlateLook& Look() const { return look_; }
    CKCImage& PlateImage() { return plateImage_; }
    CKCImage& CakeImage(int i) { return cakeImages_[i]; }

  private:
    const StockPlateLook& look_;
    std::int32_t count_ = 0;
    CKTexture plateTexture_;
    CKTexture cakeTexture_;
    CKCImage plateImage_;
    std::array<CKCImage, kStockPileSize> cakeImages_;
    TipRequest tip_;
};

extern const StockPlateLook PlateCircleLook;
extern const StockPlateLook PlateStarLook;
extern const StockPlateLook PlateWaveLook;

class CCOPlateCircle : public CCOStockPlate {
  public:
    CCOPlateCircle() : CCOStockPlate(PlateCircleLook) {}
};

class CCOPlateStar : public CCOStockPlate {
  public:
    CCOPlateStar() : CCOStockPlate(PlateStarLook) {}
};

class CCOPlateWave : public CCOStockPlate {
  public:
    CCOPlateWave() : CCOStockPlate(PlateWaveLook) {}
};
