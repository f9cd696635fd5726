#pragma once
// The upgrade purchase window (panel 8): opened by the shop over itself for one zone, it
// shows the item's animated picture, what it does, its price against the money owned, the
// steps owned now and after buying, and a buy and a close button. Buying pays, raises the
// upgrade and saves; once the window has folded away the shop is opened again so that it
// shows what was bought.
//
// The window borrows the shop's item pictures, lamps and sounds: the shop hands them over
// through BuyUpgradeArt before opening it.

#include <array>
#include <cstdint>

#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "game/panels/ShopWindowFrame.h"
#include "game/rules/ShopZoneRules.h"
#include "game/shared/SceneIds.h"

// What the shop lends the window; null members are simply not used.
struct BuyUpgradeArtLink {
    std::array<std::array<CKTexture, kShopItemFrames>, kShopItemGroups>* itemFrames = nullptr;
    CKTexture* blueLamp = nullptr;
    CKTexture* greenLamp = nullptr;
    CKSound* buySound = nullptr;
    CKSound* hoverSound = nullptr;
};
extern BuyUpgradeArtLink BuyUpgradeArt;

// The zone 0..13 to offer; written by the shop before it opens the window.
extern std::int32_t SelectedUpgrade;

enum BuyUpgradeState : std::int32_t {
    BuyUpgradeOpening = 0,
    BuyUpgradeFadingIn = 1,
    BuyUpgradeShown = 2,
    BuyUpgradeFadingOut = 3,
    BuyUpgradeClosing = 4,
};

constexpr int kDescriptionLines = 4;

class CSubSceneBuyUpgrade : public CKScene {
  public:
    CSubSceneBuyUpgrade();
    ~CSubSceneBuyUpgrade() override;

    void Initialize() override;
    void Open() override;
    void Update() override;
    void HandleEvent(CKEvent event) override;
    int GetId() override { return SubSceneIdUpgrade; }
    int GetNextScene() override { return nextSceneId_; }

    void OnButton(CKCBlinkButton* button);

    std::int32_t GetPanelState() const { return panelState_; }
    std::uint32_t GetAnimCounter() const { return animCounter_; }
    std::int32_t GetOfferPrice() const { return offer_.price; }
    bool GetPurchaseMade() const { return purchaseMade_ != 0; }
    CKCBlinkButton& GetBuyButton() { return buyButton_; }
    CKCBlinkButton& GetCloseButton() { return closeButton_; }
    CKCLabel& GetPriceLine() { return priceLine_; }
    CKCLabel& GetPriceCaption() { return priceCaption_; }
    CKCLabel& GetOwnedCaption() { return ownedCaption_; }
    CKCLabel& GetAfterCaption() { return afterCaption_; }
    CKCLabel& GetDescriptionLine(int line) { return descriptionLines_[line]; }
    CKCImage& GetOwnedLamp(int lamp) { return ownedLamps_[lamp]; }
    CKCImage& GetAfterLamp(int lamp) { return afterLamps_[lamp]; }
    CKCImage& GetItemPicture() { return itemPicture_; }
    CKCImage& GetDimming() { return window_.dimming; }
    CKCFrame& GetFrame() { return window_.frame; }
    int GetDescriptionId() const { return offer_.descriptionId; }
    std::int32_t GetZone() const { return zone_; }

  private:
    void BuildOffer();
    void SetContentsAlpha(std::uint8_t alpha);
    void StartLeaving();
    CKTexture* ItemTexture(ItemFrame frame);

    ShopWindowFrame window_;
    CKCImage itemPicture_;
    CKCImage border_;
    std::array<CKCLabel, kDescriptionLines> descriptionLines_;
    CKCLabel priceCaption_, priceLine_, ownedCaption_, afterCaption_;
    std::array<CKCImage, kWindowLamps> ownedLamps_;
    std::array<CKCImage, kWindowLamps> afterLamps_;
    CKCBlinkButton buyButton_, closeButton_;

    CKTexture borderTexture_;

    UpgradeOffer offer_;
    std::int32_t zone_ = 0;  // SelectedUpgrade as it was at Open
    std::int32_t nextSceneId_ = 0;
    std::uint32_t animCounter_ = 0;
    std::int32_t panelState_ = BuyUpgradeOpening;
    std::uint8_t purchaseMade_ = 0;
};

extern CSubSceneBuyUpgrade SubSceneBuyUpgrade;
