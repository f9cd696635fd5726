/*
 * Runs the modal window that offers one upgrade and takes the money for it. Open copies
 * SelectedUpgrade, asks the rules for the offer and lays everything out transparent; Update then
 * counts frames in animCounter_ and walks through unfolding, fading in, showing, fading out and
 * folding. A button, Escape or a right press only starts the leave, and a purchase changes Wallet
 * and UpgradeLevels at that moment. The last fold step saves, answers with the close id and reruns
 * the shop if something was bought. SelectedUpgrade and BuyUpgradeArt have to be filled before
 * Open.
 */
#include "game/panels/CSubSceneBuyUpgrade.h"

#include "engine/base/FormatString.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/panels/WordWrap.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/GameGlobals.h"

CSubSceneBuyUpgrade SubSceneBuyUpgrade;
BuyUpgradeArtLink BuyUpgradeArt;
// Read once, in Open; writing it while the window is up does not change the zone being sold.
std::int32_t SelectedUpgrade = 0;

namespace {

// Both the width of the description rows and the limit handed to the word wrap, so that a wrapped
// piece fits its label.
constexpr float LineWidth = 500;
constexpr std::int32_t KeyEscape = 27;
constexpr std::uint32_t ContentsFadeFrames = ShopWindowFrame::kContentsFadeFrames;

// Any look other than hidden or green falls through to the blue lamp.
void ShowLamp(CKCImage& lamp, std::int8_t look) {
    if (look == LampHidden) {
        lamp.Hide();
        return;
    }
    lamp.SetTexture(look == LampGreen ? BuyUpgradeArt.greenLamp : BuyUpgradeArt.blueLamp);
    lamp.Show();
}

}  // namespace

CSubSceneBuyUpgrade::CSubSceneBuyUpgrade() = default;
CSubSceneBuyUpgrade::~CSubSceneBuyUpgrade() = default;

// Runs once, while Open runs for every showing: the tree, the styles and the fixed captions are
// set here, and whatever depends on the zone or the wallet is left to Open.
void CSubSceneBuyUpgrade::Initialize() {
    window_.Attach(*this);
    CKCFrame& frame = window_.frame;
    frame.AddChild(&itemPicture_);
    frame.AddChild(&border_);
    for (CKCLabel& line : descriptionLines_)
        frame.AddChild(&line);
    frame.AddChild(&priceCaption_);
    frame.AddChild(&priceLine_);
    frame.AddChild(&ownedCaption_);
    frame.AddChild(&afterCaption_);
    for (int k = 0; k < kWindowLamps; ++k) {
        frame.AddChild(&ownedLamps_[k]);
        frame.AddChild(&afterLamps_[k]);
    }
    frame.AddChild(&buyButton_);
    frame.AddChild(&closeButton_);
    CKScene::Initialize();

    window_.LoadArt();
    // Both buttons share one callback; OnButton tells them apart by address.
    auto onClick = [this](CKCBlinkButton* clicked) { OnButton(clicked); };
    SetupWindowButton(buyButton_, "ShopWindow", 2, onClick);
    SetupWindowButton(closeButton_, "ShopWindow", 3, onClick);
    for (CKCLabel& line : descriptionLines_)
        StyleWindowLabel(line, 0.5f, AlignLeft);
    StyleWindowLabel(priceCaption_, 0.5f, AlignRight);
    StyleWindowLabel(ownedCaption_, 0.5f, AlignRight);
    StyleWindowLabel(afterCaption_, 0.5f, AlignRight);
    StyleWindowLabel(priceLine_, 0.5f, AlignLeft);
    priceCaption_.SetText(CKXMLConfig::GetTranslation("ShopWindow", 1));
    ownedCaption_.SetText(CKXMLConfig::GetTranslation("ShopWindow", 4));
    afterCaption_.SetText(CKXMLConfig::GetTranslation("ShopWindow", 5));
}

void CSubSceneBuyUpgrade::Open() {
    nextSceneId_ = 0;
    CKScene::Open();
    // The lesson has a panel of its own; anything outside the upgrades shows the first.
    zone_ = SelectedUpgrade >= 0 && SelectedUpgrade < ShopZoneTeachBeasty ? SelectedUpgrade : 0;

    borderTexture_.LoadFromResourcePath(u"/Shop/Border");
    window_.title.Show();
    window_.Open(CKXMLConfig::GetTranslation("ShopWindow", 0));
    border_.SetTexture(&borderTexture_);
    border_.SetPosition(150, 100);
    buyButton_.SetRect(KRect(20, 480, 920, 40));
    closeButton_.SetRect(KRect(20, 530, 920, 40));

    // Rows are 40 apart, so the four start at y 120, 160, 200 and 240.
    for (int i = 0; i < kDescriptionLines; ++i)
        descriptionLines_[i].SetRect(KRect(360, 120 + 40.0f * i, LineWidth, 40));
    priceCaption_.SetRect(KRect(20, 330, 450, 40));
    priceLine_.SetRect(KRect(490, 330, 450, 40));
    ownedCaption_.SetRect(KRect(20, 370, 450, 40));
    afterCaption_.SetRect(KRect(20, 410, 450, 40));
    // Lamps sit 12 below the top of their caption's row: 382 for the row at 370, 422 for the row
    // at 410. Their x runs 490, 515, 540 and so on, in line with the price.
    for (int k = 0; k < kWindowLamps; ++k) {
        ownedLamps_[k].SetPosition(490 + 25.0f * k, 382);
        afterLamps_[k].SetPosition(490 + 25.0f * k, 422);
    }

    // Has to come before the wrap and the buy button check below, which read the description id
    // and the price from offer_.
    BuildOffer();
    // Pieces are measured at scale 0.5, the scale Initialize gives these labels; changing one
    // without the other would make the rows overrun or break too early.
    const std::vector<WString> lines = WrapWords(
        CKXMLConfig::GetTranslation("UpgradeDescription", offer_.descriptionId), LineWidth,
        [](WStringView piece) { return GameFont.GetStringWidth(piece, 0.5f); }, kDescriptionLines);
    // Rows beyond the wrapped text are emptied, or a shorter description would leave words from
    // the previous opening.
    for (std::size_t i = 0; i < kDescriptionLines; ++i)
        descriptionLines_[i].SetText(i < lines.size() ? lines[i] : WString());

    // Takes over the border's rectangle, so the border must already have its texture and position.
    itemPicture_.SetRect(border_.GetRect());
    SetContentsAlpha(0);
    // A price of 0 means there is nothing to sell. Owning exactly the price is enough: with a
    // price of 300, a wallet of 300 shows the button and 299 hides it.
    if (offer_.price != 0 && offer_.price <= Wallet) {
        buyButton_.Show();
        buyButton_.Enable();
    } else {
        buyButton_.Hide();
        buyButton_.Disable();
    }
    closeButton_.Enable();
    panelState_ = BuyUpgradeOpening;
    animCounter_ = 0;
    // The object is reused for every opening; a flag left from an earlier purchase would rerun the
    // shop after a plain close.
    purchaseMade_ = 0;
    PanelAppearSound.Play();
}

// Turns the zone and the current levels into an offer and shows it. It is called only from Open,
// so after a purchase the window keeps the old price and lamps while it leaves.
void CSubSceneBuyUpgrade::BuildOffer() {
    offer_ = OfferForZone(zone_, UpgradeLevels);
    for (int k = 0; k < kWindowLamps; ++k) {
        ShowLamp(ownedLamps_[k], offer_.ownedLamps[k]);
        ShowLamp(afterLamps_[k], offer_.afterLamps[k]);
    }
    itemPicture_.SetTexture(ItemTexture({offer_.pictureGroup, 0}));
    // With nothing left to sell, the price and the after-buying caption go, and only the owned row
    // keeps its caption.
    if (offer_.price != 0) {
        priceLine_.SetText(FormatText(u"\u00AA%d / \u00AA%d", offer_.price, Wallet));
        priceLine_.Show();
        priceCaption_.Show();
        afterCaption_.Show();
    } else {
        priceLine_.SetText(u"");
        priceLine_.Hide();
        priceCaption_.Hide();
        afterCaption_.Hide();
    }
    ownedCaption_.Show();
}

// Points into the array lent by the shop, which must therefore outlive the window's use of it;
// group and frame have to lie within its bounds. Without a lent array the result is null.
CKTexture* CSubSceneBuyUpgrade::ItemTexture(ItemFrame frame) {
    if (BuyUpgradeArt.itemFrames == nullptr) return nullptr;
    return &(*BuyUpgradeArt.itemFrames)[frame.group][frame.frame];
}

// Every part that fades with the contents has to be set here; one left out would stand at full
// strength while the strip unrolls.
void CSubSceneBuyUpgrade::SetContentsAlpha(std::uint8_t alpha) {
    for (CKComponent* part : std::initializer_list<CKComponent*>{
             &window_.title, &window_.titleLine, &buyButton_, &closeButton_, &border_,
             &itemPicture_, &priceCaption_, &priceLine_, &ownedCaption_, &afterCaption_})
        part->SetAlpha(alpha);
    for (CKCLabel& line : descriptionLines_)
        line.SetAlpha(alpha);
    for (int k = 0; k < kWindowLamps; ++k) {
        ownedLamps_[k].SetAlpha(alpha);
        afterLamps_[k].SetAlpha(alpha);
    }
}

void CSubSceneBuyUpgrade::Update() {
    ++animCounter_;
    // Counted up before use, so the first update of a state sees 1. The copy keeps the value
    // steady when a case resets animCounter_ for the next state.
    const std::uint32_t c = animCounter_;
    window_.UpdatePointer(panelState_ == BuyUpgradeShown);
    // Brings the shop's hover sound back up by 10 an update while it is below 100; from silence
    // that takes ten updates.
    CKSound* hover = BuyUpgradeArt.hoverSound;
    if (hover != nullptr && CKEngine::GetCurrentScene() == SceneIdShop && hover->GetVolume() < 100)
        hover->SetVolume(hover->GetVolume() + 10);

    switch (panelState_) {
        case BuyUpgradeOpening:
            if (window_.StepUnfold(c)) {
                panelState_ = BuyUpgradeFadingIn;
                animCounter_ = 0;
            }
            break;
        case BuyUpgradeFadingIn:
            // The cast holds only while 25 * c stays within 255, so the fade may last ten frames
            // at most. No later step lifts the contents to 255; they keep the last value reached
            // here.
            if (c <= ContentsFadeFrames) SetContentsAlpha(static_cast<std::uint8_t>(25 * c));
            if (c > ContentsFadeFrames) {
                animCounter_ = 0;
                panelState_ = BuyUpgradeShown;
                if (!CustomCursor) CKEngine::ShowCursor(true);
            }
            break;
        case BuyUpgradeShown:
            // The counter is not reset while the window is shown, so it serves as the clock of the
            // picture animation, which is looked up at every tenth update.
            if (c % 10 == 0)
                itemPicture_.ReplaceTexture(
                    ItemTexture(WindowPictureFrame(zone_, UpgradeLevels, c)));
            break;
        case BuyUpgradeFadingOut:
            // Runs 230, 205 and so on; at c = 10 it would still be 5, which is why the step after
            // the fade sets a plain 0.
            if (c <= ContentsFadeFrames) SetContentsAlpha(static_cast<std::uint8_t>(255 - 25 * c));
            if (c > ContentsFadeFrames) {
                SetContentsAlpha(0);
                animCounter_ = 0;
                panelState_ = BuyUpgradeClosing;
                PanelDisappearSound.Play();
            }
            break;
        case BuyUpgradeClosing: {
            // After a purchase the dim deepens into the shop's refresh.
            if (c <= 25) {
                // Both formulas start from 100 at c = 0. A plain close falls from 96 to 0, while a
                // purchase climbs from 106 to 250, still within a byte.
                window_.dimming.SetAlpha(
                    static_cast<std::uint8_t>(purchaseMade_ ? 100 + 6 * c : 4 * (25 - c)));
            }
            // The state goes back to the start and the close id is set before the shop is rerun.
            // The profile is saved here even when nothing was bought.
            if (window_.StepFold(c)) {
                panelState_ = BuyUpgradeOpening;
                nextSceneId_ = SubSceneIdClose;
                CStorage::SaveProfile();
                if (purchaseMade_) CKEngine::RunScene(SceneIdShop);
                animCounter_ = 0;
            }
            break;
        }
        default:
            break;
    }
    CKScene::Update();
}

// Resetting the counter makes the fade start at its first frame. Callers check that the window is
// not already leaving.
void CSubSceneBuyUpgrade::StartLeaving() {
    animCounter_ = 0;
    panelState_ = BuyUpgradeFadingOut;
}

void CSubSceneBuyUpgrade::OnButton(CKCBlinkButton* button) {
    // One choice per opening: a press while the window folds away is not taken, as it would
    // pay the old price again for a step that may be at its cap.
    if (panelState_ > BuyUpgradeShown) return;
    if (button == &closeButton_) {
        StartLeaving();
        return;
    }
    // Buying waits until the offer can be read: the buy button lies, unseen yet, where the
    // second click of a double click on a zone of the shop's bottom row lands.
    if (panelState_ != BuyUpgradeShown) return;
    if (button != &buyButton_ || offer_.price == 0) return;
    if (BuyUpgradeArt.buySound != nullptr) BuyUpgradeArt.buySound->Play();
    // From here the window leaves whether or not the purchase goes through, and the changed state
    // keeps a second click from paying again.
    StartLeaving();
    if (offer_.price > Wallet) return;
    // Money is taken only after the level has really gone up; a refused raise leaves the wallet
    // and purchaseMade_ untouched.
    if (!RaiseUpgrade(zone_, UpgradeLevels)) return;
    Wallet -= offer_.price;
    // Saved at once, so the payment and the new level are stored together without waiting for the
    // closing animation.
    CStorage::SaveProfile();
    purchaseMade_ = 1;
}

void CSubSceneBuyUpgrade::HandleEvent(CKEvent event) {
    const bool escape = event.type == EventKeyPress && event.KeyCode() == KeyEscape;
    const bool rightDown = event.type == EventMouseDown && event.button == EventButtonRight;
    // Once leaving, a further Escape or right click would only start the leave again.
    if ((escape || rightDown) && panelState_ <= BuyUpgradeShown) StartLeaving();
    CKScene::HandleEvent(event);
}
