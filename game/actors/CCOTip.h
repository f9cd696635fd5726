#pragma once
// The short hint that floats up from the pointer when the kitchen refuses a click. Callers
// pass a preferred text id and a few alternatives; the bubble avoids showing the same text
// twice in a row. The texts come from the "Tip" section of the configuration.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "game/actors/CCObject.h"

inline constexpr KColor TipTextColor{0xFA, 0xC8, 0x32};
inline constexpr KColor TipDimColor{0x62, 0x75, 0x2E};
inline constexpr KColor TipOutlineColor{0x00, 0x00, 0xFF};
// Life of a hint: 600 when shown, 5 less per update; it fades once below 255.
inline constexpr std::uint32_t kTipLife = 600;

class CCOTip : public CCObject {
  public:
    CCOTip() = default;

    void Initialize() override;
    bool Open() override;
    void Update() override;
    void Reset() override;
    // The hint holds nothing and takes nothing.
    bool PutContent(Dish) override { return false; }
    Dish GetContent() override;

    virtual void Dim();
    virtual void Undim();
    // Shows one hint near (x, y): `first`, or one of the candidates while `first` is -1 or
    // was shown last. Without candidates the first id is shown whatever came before.
    virtual void ShowTip(float x, float y, std::int32_t first,
                         std::span<const std::int32_t> candidates);
    void ShowTip(float x, float y, std::int32_t first,
                 std::initializer_list<std::int32_t> candidates = {}) {
        ShowTip(x, y, first, std::span<const std::int32_t>(candidates.begin(), candidates.size()));
    }

    std::int32_t GetLastShown() const { return lastShown_; }
    std::uint32_t GetTimer() const { return timer_; }
    CKCLabel& Text() { return text_; }
    CKCImage& LeftPiece() { return left_; }
    CKCImage& CentrePiece() { return centre_; }
    CKCImage& RightPiece() { return right_; }

  private:
    // -1 when the limits callers keep are broken and nothing sensible can be shown.
    std::int32_t ChooseText(std::int32_t first, std::span<const std::int32_t> candidates);
    void SetPartsVisible(bool visible);

    CKCLabel text_;
    std::int32_t lastShown_ = -1;
    CKTexture leftTexture_;
    CKTexture centreTexture_;
    CKTexture rightTexture_;
    CKCImage left_;
    CKCImage centre_;
    CKCImage right_;
    std::uint32_t timer_ = 0;
    bool childrenAdded_ = false;
};
