/*
 * Runs the shop screen from its opening fade to the fade back to the map. Open loads pictures and
 * sounds, places the zones, then the lamps and price labels measured from them, and closes the
 * zones that are gated. Clicks on open zones start a panel through OpenPanel, while the bottom
 * panel's button sets leaveCounter_. Update then drives everything by frame counts: frameCounter_
 * times the fade in and the periodic checks, and leaveCounter_ times the fade out until
 * nextSceneId_ names the map.
 */
#include "game/scenes/CSceneShop.h"

#include "engine/base/FormatString.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "game/panels/CSubSceneBuyUpgrade.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/DrawnPointer.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneAvailability.h"

CSceneShop SceneShop;
ShopTutorialLink ShopTutorial;

namespace {

constexpr KColor PriceColor{255, 180, 80};
constexpr KColor OutlineBlack{0, 0, 0};

constexpr std::int32_t ShopMainSubFile = 5;

// The shop's own pictures and sounds. They stay open once opened: the pictures and sounds
// bound from them must not outlive their bytes, and re-opening a listed pack costs nothing.
// The shop has no texts of its own in a locale pack, so none is opened for it. A pack that
// cannot be read only leaves its resources out.
void OpenShopPacks() {
    try {
        OpenResourceFile(MainResourceFile, ShopMainSubFile);
    } catch (const std::exception& error) {
        LogFormat(LogError, u"CSceneShop: sub-file %d: %s", ShopMainSubFile, error.what());
    }
}

// A negative price means there is nothing to show and gives an empty label; zero is still printed
// as a number.
WString PriceText(std::int32_t price) {
    return price < 0 ? WString() : FormatText(u"\u00AA%d ", price);
}

}  // namespace

CSceneShop::CSceneShop() = default;
CSceneShop::~CSceneShop() = default;

// Zone coordinates are written for the wide layout. The narrow one shifts them 128 left and 16 up,
// so a zone at (200, 100) lands at (72, 84).
float CSceneShop::ShopX(float x) const {
    return WideMode ? x : x - 128;
}
float CSceneShop::ShopY(float y) const {
    return WideMode ? y : y - 16;
}

// --- Initialize ----------------------------------------------------------------------------

void CSceneShop::Initialize() {
    bottomPanel_.AddMoney(0, 0, 0, 0.8f);
    bottomPanel_.AddButton(CKXMLConfig::GetTranslation("Shop", 0));
    AddComponent(&backImage_);
    for (CKCImage& zone : zoneImages_)
        AddComponent(&zone);
    for (int k = 0; k < kUpgradePriceCount; ++k) {
        AddComponent(&blueLamps_[k]);
        AddComponent(&greenLamps_[k]);
    }
    for (CKCLabel& label : priceLabels_)
        AddComponent(&label);
    AddComponent(&bottomPanel_);
    for (CKCImage& arrow : arrows_)
        AddComponent(&arrow);
    AddComponent(&cursorImage_);
    AddComponent(&overlay_);
    CKScene::Initialize();

    cursorTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    blackTexture_.LoadFromResourcePath(u"/Black");
    arrowTexture_.LoadFromResourcePath(u"/Tutorial/Arrow");
    overlay_.SetTexture(&blackTexture_);
    overlay_.SetRect(
        KRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight)));
    for (CKCLabel& label : priceLabels_) {
        label.SetAlign(AlignRight);
        label.SetColor(PriceColor);
        label.SetOutline(OutlineOneCopy, OutlineBlack, 2.0f);
        label.SetFont(&GameFont);
        label.SetScale(0.6f);
    }
    for (int a = 0; a < kShopArrows; ++a) {
        CKCImage& arrow = arrows_[a];
        arrow.SetTexture(&arrowTexture_);
        arrow.SetHotSpot(arrow.GetWidth() / 2, arrow.GetHeight() / 2);
        arrow.SetAngle(ArrowAngles[a]);
        arrow.Hide();
    }
    // The handler keeps a pointer to this scene, which is sound because the panel is a member and
    // cannot outlive it.
    bottomPanel_.SetClickHandler([this](std::int32_t id) { OnPanelButton(id); });
}

// --- Open and Close ------------------------------------------------------------------------

void CSceneShop::Open() {
    CKScene::Open();
    // Must come before the loads below, whose shop paths are found in this pack.
    OpenShopPacks();
    backTexture_.LoadFromResourcePath(u"/Shop/Back");
    for (int g = 0; g < kShopItemGroups; ++g)
        CKTexture::LoadFromMultiResourcePath(itemFrames_[g].data(), ShopItemGroupPaths[g],
                                             kShopItemFrames);
    blueTexture_.LoadFromResourcePath(u"/Shop/Blue");
    greenTexture_.LoadFromResourcePath(u"/Shop/Green");
    for (int k = 0; k < kUpgradePriceCount; ++k) {
        blueLamps_[k].SetTexture(&blueTexture_);
        greenLamps_[k].SetTexture(&greenTexture_);
    }
    hoverSound_.Initialize(u"/Sounds/Shop/MouseOver", SoundGroupEffects, true, 100, false);
    dragonHoverSound_.Initialize(u"/Sounds/Shop/DragonMouseOver", SoundGroupEffects, true, 100,
                                 false);
    buySound_.Initialize(u"/Sounds/Shop/Buy", SoundGroupEffects, true, 100, false);
    // Both hover sounds are started and at once turned down to zero, so they run unheard from the
    // opening; Close stops them.
    hoverSound_.Play();
    dragonHoverSound_.Play();
    hoverSound_.SetVolume(0);
    dragonHoverSound_.SetVolume(0);
    // Lends the upgrade panel pointers to this scene's own pictures and sounds. They are valid
    // only between Open and Close, which empties the struct again.
    BuyUpgradeArt = {&itemFrames_, &blueTexture_, &greenTexture_, &buySound_, &hoverSound_};

    bottomPanel_.SetMoney(ShopPanelMoney, Wallet, 0, 0);
    bottomPanel_.EnableButton(ShopPanelLeave);
    // Starts fully covered; the first Update brings this to 240.
    overlay_.SetAlpha(255);
    overlay_.Show();
    backImage_.SetTexture(&backTexture_);
    LayOutZones();

    cursorImage_.SetTexture(&cursorTexture_);
    cursorImage_.SetPosition(MouseX, MouseY);
    // The right and bottom edges are exclusive. With a custom cursor and the pointer outside,
    // neither cursor is drawn, since the system one depends on CustomCursor alone.
    const bool inside = MouseX >= 0 && MouseX < ScreenWidth && MouseY >= 0 && MouseY < ScreenHeight;
    cursorImage_.SetVisible(inside && CustomCursor);
    CKEngine::ShowCursor(!CustomCursor);
    bottomPanel_.Show();
    bottomPanel_.SlideIn();

    LayOutLampsAndLabels();
    additionsCycle_ = 0;
    platesCycle_ = 0;
    leaveCounter_ = 0;
    frameCounter_ = 0;
    // Must return to 0 on each opening: Update advances the fade out only while no next scene is
    // set.
    nextSceneId_ = 0;
    refusedSubScene_ = 0;
    PlaceArrows();
    arrowPulse_ = 0;
    ApplyGates();
    if (!MainMusic.IsPlaying()) {
        MainMusic.Play();
        MainMusic.FadeIn(1);
    }
    LogFormat(LogInfo, u"CSceneShop: Open with %d on the panel, water at level %d",
              bottomPanel_.GetValue(ShopPanelMoney), UpgradeLevels[ObjectWaterBottle]);
}

void CSceneShop::LayOutZones() {
    backImage_.SetPosition(ShopX(0), ShopY(0));
    for (int z = 0; z < kShopZoneCount; ++z) {
        const ShopZoneInfo& info = ShopZones[z];
        // Apart from the plates, a zone's number is also its picture group, so the two orders have
        // to stay in step.
        const int group = z == ShopZonePlates ? ShopGroupLeftPlate0 : z;
        CKCImage& zone = zoneImages_[z];
        zone.SetTexture(&itemFrames_[group][info.restFrame]);
        zone.SetAlpha(255);
        zone.SetPosition(ShopX(info.x), ShopY(info.y));
    }
}

// Needs LayOutZones to have run, as lamps and labels take their places from the zone images.
void CSceneShop::LayOutLampsAndLabels() {
    for (int k = 0; k < kUpgradePriceCount; ++k) {
        blueLamps_[k].Show();
        greenLamps_[k].Hide();
    }
    for (int z = 0; z < ShopZoneTeachBeasty; ++z) {
        const ShopZoneInfo& info = ShopZones[z];
        priceLabels_[z].SetText(PriceText(ZoneLabelPrice(z, UpgradeLevels)));
        for (int step = 0; step < info.steps; ++step) {
            // Lamps of all zones share one flat array, in which each zone owns the run starting at
            // firstEntry. Steps 0, 1 and 2 sit 8, 33 and 58 to the right of the zone's left edge.
            const int k = info.firstEntry + step;
            // The blue lamp stays visible beneath; an owned step shows green at the same spot.
            if (ZoneStepOwned(z, step, UpgradeLevels)) greenLamps_[k].Show();
            const KPoint at = zoneImages_[z].GetPosition();
            blueLamps_[k].SetPosition(at.x + 8 + 25.0f * step, at.y + info.lampDy);
            greenLamps_[k].SetPosition(at.x + 8 + 25.0f * step, at.y + info.lampDy);
        }
    }
    priceLabels_[ShopZoneTeachBeasty].SetText(PriceText(LessonPrice));
    for (int z = 0; z < kShopZoneCount; ++z)
        priceLabels_[z].SetRect(zoneImages_[z].GetRect());
}

// Sets both states of every zone, so it can be run again after levels change. HandleEvent relies
// on zoneGated_ to ignore clicks on grey zones.
void CSceneShop::ApplyGates() {
    for (int z = 0; z < kShopZoneCount; ++z) {
        zoneGated_[z] = ZoneGated(z, LevelState, UpgradeLevels);
        if (zoneGated_[z]) {
            zoneImages_[z].EnableGrayscale();
            priceLabels_[z].Hide();
        } else {
            zoneImages_[z].DisableGrayscale();
            priceLabels_[z].Show();
        }
    }
}

void CSceneShop::Close() {
    hoverSound_.Stop();
    dragonHoverSound_.Stop();
    buySound_.Stop();
    BuyUpgradeArt = {};
    CKScene::Close();
}

// --- Input -----------------------------------------------------------------------------------

bool CSceneShop::OpenPanel(int subScene) {
    if (!SubSceneIsBuilt(subScene)) {
        // Keeps the refused id and leaves the cursor visible, since no panel takes over.
        refusedSubScene_ = subScene;
        LogFormat(LogInfo, u"CSceneShop: panel %d is not in this build", subScene);
        return false;
    }
    cursorImage_.Hide();
    CKEngine::RunSubScene(subScene);
    return true;
}

void CSceneShop::HandleEvent(CKEvent event) {
    // Nothing is bought once the shop fades out toward the map.
    if (event.type == EventMouseDown && leaveCounter_ == 0) {
        // Where pictures overlap, the last zone hit is the one chosen.
        int chosen = -1;
        for (int z = 0; z < ShopZoneTeachBeasty; ++z) {
            if (!zoneGated_[z] && zoneImages_[z].HitTestMouse()) chosen = z;
        }
        if (chosen >= 0) {
            // Stored before the panel starts, so the choice is already in place when it opens.
            SelectedUpgrade = chosen;
            OpenPanel(SubSceneIdUpgrade);
        }
        if (!zoneGated_[ShopZoneTeachBeasty] && zoneImages_[ShopZoneTeachBeasty].HitTestMouse())
            OpenPanel(SubSceneIdStartBeasty);
    }
    CKScene::HandleEvent(event);
}

void CSceneShop::OnPanelButton(std::int32_t id) {
    // A second click while leaving would set the counter back to 1 and restart the fade.
    if (id != ShopPanelLeave || leaveCounter_ != 0) return;
    leaveCounter_ = 1;
    bottomPanel_.SlideOut();
    bottomPanel_.DisableButton(ShopPanelLeave);
}

// --- Update ------------------------------------------------------------------------------------

void CSceneShop::Update() {
    MoveArrows();
    ++frameCounter_;
    if (leaveCounter_ != 0 && nextSceneId_ == 0) {
        ++leaveCounter_;
        // The product has to fit a byte: 25 gives 250, but 26 would give 260 and wrap to 4, so
        // kShopLeaveFrames must not exceed 25.
        overlay_.SetAlpha(static_cast<std::uint8_t>(10 * leaveCounter_));
        if (leaveCounter_ >= kShopLeaveFrames) nextSceneId_ = SceneIdLevelsMap;
    }
    UpdateDrawnPointer(cursorImage_, CKEngine::GetCurrentSubScene() == SubSceneIdNone);
    if (frameCounter_ <= kShopFadeFrames) {
        // Frame 1 gives 240 and frame 25 gives 0; a longer kShopFadeFrames would go negative and
        // wrap to nearly opaque.
        overlay_.SetAlpha(static_cast<std::uint8_t>(250 - 10 * frameCounter_));
    } else if (leaveCounter_ == 0) {
        // Tips and cups wait until the fade in is over and stop once the player is leaving.
        overlay_.SetAlpha(0);
        StartDueTips();
        AwardShopCups();
    }
    if (frameCounter_ % 10 == 0) HoverStep();
    CKScene::Update();
    if (frameCounter_ % kShopWordCheckFrames == 0) CheckCoinWords();
}
