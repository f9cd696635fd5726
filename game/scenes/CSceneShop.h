#pragma once
// The shop (scene 6): fifteen zones in five columns and three rows, fourteen kitchen
// upgrades and the dragon lesson, each with the price of its next step and a lamp per step.
// A zone whose level is still locked is grey and does not react. A press on a zone opens
// the purchase window (or the lesson's start panel); the bottom panel shows the money and
// leads back to the levels map.
//
// ShopGuidance.cpp holds what guides and animates: the recommended zone and its arrows,
// the hover animations and sounds, the shop's tips, cups 6 and 7 and the coin words.

#include <array>
#include <cstdint>

#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "game/panels/CCBottomPanel.h"
#include "game/rules/ShopZoneRules.h"
#include "game/shared/SceneIds.h"

constexpr int kShopFadeFrames = 25;
constexpr int kShopLeaveFrames = 25;
constexpr int kShopWordCheckFrames = 60;

enum ShopPanelElement : std::int32_t { ShopPanelMoney = 0, ShopPanelLeave = 1 };

// The tutorial overlay, as the shop needs it. The overlay registers itself here; until it
// does, the shop's tips wait.
struct ShopTutorialLink {
    // Marks the tip's hint as shown and opens the overlay over the shop.
    void (*showStep)(int step) = nullptr;
};
extern ShopTutorialLink ShopTutorial;

class CSceneShop : public CKScene {
  public:
    CSceneShop();
    ~CSceneShop() override;

    void Initialize() override;
    void Open() override;
    void Close() override;
    // Also called by the tutorial overlay while a shop tip is shown.
    void Update() override;
    void HandleEvent(CKEvent event) override;
    int GetId() override { return SceneIdShop; }
    int GetNextScene() override { return nextSceneId_; }

    virtual void DimAll();
    virtual void UndimAll();
    // Drawn by the tutorial overlay above its tip.
    virtual void RenderArrows();

    void OnPanelButton(std::int32_t id);

    std::int32_t GetRecommendedZone() const { return recommendedZone_; }
    std::uint32_t GetFrameCounter() const { return frameCounter_; }
    std::uint32_t GetLeaveCounter() const { return leaveCounter_; }
    std::uint32_t GetArrowPulse() const { return arrowPulse_; }
    bool IsZoneGated(int zone) const { return zoneGated_[zone]; }
    std::int32_t GetRefusedSubScene() const { return refusedSubScene_; }

    CKCImage& GetZoneImage(int zone) { return zoneImages_[zone]; }
    CKCLabel& GetPriceLabel(int zone) { return priceLabels_[zone]; }
    CKCImage& GetBlueLamp(int lamp) { return blueLamps_[lamp]; }
    CKCImage& GetGreenLamp(int lamp) { return greenLamps_[lamp]; }
    CKCImage& GetArrow(int arrow) { return arrows_[arrow]; }
    CKCImage& GetOverlay() { return overlay_; }
    CKCImage& GetCursorImage() { return cursorImage_; }
    CKCImage& GetBackImage() { return backImage_; }
    CCBottomPanel& GetBottomPanel() { return bottomPanel_; }
    CKSound& GetHoverSound() { return hoverSound_; }
    CKSound& GetDragonHoverSound() { return dragonHoverSound_; }
    CKSound& GetBuySound() { return buySound_; }
    CKTexture* GetItemFrame(int group, int frame) { return &itemFrames_[group][frame]; }

  private:
    void LayOutZones();
    void LayOutLampsAndLabels();
    void ApplyGates();
    bool OpenPanel(int subScene);
    float ShopX(float x) const;
    float ShopY(float y) const;

    // Guidance (ShopGuidance.cpp).
    void PlaceArrows();
    void MoveArrows();
    void StartDueTips();
    void AwardShopCups();
    void HoverStep();
    void CheckCoinWords();

    // Components, in the scene's list order.
    CKCImage backImage_;
    std::array<CKCImage, kShopZoneCount> zoneImages_;
    std::array<CKCImage, kUpgradePriceCount> blueLamps_;
    std::array<CKCImage, kUpgradePriceCount> greenLamps_;
    std::array<CKCLabel, kShopZoneCount> priceLabels_;
    CCBottomPanel bottomPanel_;
    std::array<CKCImage, kShopArrows> arrows_;
    CKCImage cursorImage_;
    CKCImage overlay_;

    // Pictures and sounds.
    CKTexture backTexture_, blackTexture_, blueTexture_, greenTexture_;
    CKTexture cursorTexture_, arrowTexture_;
    std::array<std::array<CKTexture, kShopItemFrames>, kShopItemGroups> itemFrames_;
    CKSound hoverSound_, dragonHoverSound_, buySound_;

    // State. A zone's lock is kept here; the grey picture only shows it.
    std::array<bool, kShopZoneCount> zoneGated_{};
    std::int32_t recommendedZone_ = ShopZoneNone;
    std::uint32_t arrowPulse_ = 0;
    std::uint32_t frameCounter_ = 0;
    std::uint32_t leaveCounter_ = 0;
    std::uint32_t additionsCycle_ = 0;
    std::uint32_t platesCycle_ = 0;
    std::int32_t nextSceneId_ = 0;
    std::int32_t refusedSubScene_ = 0;
};

// The one shop object that the program registers.
extern CSceneShop SceneShop;
