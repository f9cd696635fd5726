// What guides the player in the shop and what makes it lively: the arrows around the
// recommended zone, the hover animations and sounds, the shop's tips, cups 6 and 7 and the
// coin words.

#include "engine/base/Screen.h"
#include "engine/core/CKEngine.h"
#include "engine/core/TypedText.h"
#include "game/rules/ProfileVariables.h"
#include "game/scenes/CSceneShop.h"
#include "game/shared/Cups.h"
#include "game/shared/SceneAvailability.h"

namespace {

constexpr std::uint32_t ArrowPulsePeriod = 200;
constexpr std::uint32_t ArrowPulseTurn = 100;

bool LessonLevelPassed() {
    return LevelState[3] == LevelPassed || LevelState[3] == LevelPassedGold;
}

bool NoPanelOpen() {
    return CKEngine::GetCurrentSubScene() == SubSceneIdNone;
}

}  // namespace

void CSceneShop::PlaceArrows() {
    recommendedZone_ =
        RecommendedShopZone(LevelState, UpgradeLevels, ShopHintShown[1] != 0, !NoPanelOpen());
    for (CKCImage& arrow : arrows_)
        arrow.Hide();
    if (recommendedZone_ < 0 || recommendedZone_ >= kShopZoneCount) return;
    const std::uint8_t mask = ZoneArrowMask(recommendedZone_);
    for (int a = 0; a < kShopArrows; ++a) {
        const MapPoint at = ArrowPosition(recommendedZone_, a, WideMode);
        arrows_[a].SetPosition(at.x, at.y);
        if (mask & (1u << a)) arrows_[a].Show();
    }
}

void CSceneShop::MoveArrows() {
    ++arrowPulse_;
    if (arrowPulse_ > ArrowPulseTurn) ++arrowPulse_;
    if (arrowPulse_ == ArrowPulsePeriod) arrowPulse_ = 0;
    // Toward the zone one pixel a frame, then back two.
    const float step = arrowPulse_ < ArrowPulseTurn ? 1.0f : -2.0f;
    static constexpr float towardX[kShopArrows] = {0, 1, 0, -1};
    static constexpr float towardY[kShopArrows] = {1, 0, -1, 0};
    for (int a = 0; a < kShopArrows; ++a) {
        CKCImage& arrow = arrows_[a];
        arrow.SetPosition(arrow.GetX() + towardX[a] * step, arrow.GetY() + towardY[a] * step);
    }
}

void CSceneShop::StartDueTips() {
    if (ShopTutorial.showStep == nullptr || !SubSceneIsBuilt(SubSceneIdTutorial)) return;
    if (NoPanelOpen() && ShopHintShown[0] == 0 && recommendedZone_ == ShopZoneWater)
        ShopTutorial.showStep(0);
    if (NoPanelOpen() && ShopHintShown[2] == 0 && recommendedZone_ == ShopZoneNone)
        ShopTutorial.showStep(2);
    if (NoPanelOpen() && ShopHintShown[1] == 0 && recommendedZone_ == ShopZoneTeachBeasty &&
        LessonLevelPassed())
        ShopTutorial.showStep(1);
}

void CSceneShop::AwardShopCups() {
    // The award opens the cups panel, so the second cup waits for a later frame.
    if (NoPanelOpen() && !IsCupWon(6) && ShopCup6Earned(DragonAdditions)) AwardCup(6);
    if (NoPanelOpen() && !IsCupWon(7) && ShopCup7Earned(UpgradeLevels)) AwardCup(7);
}

void CSceneShop::HoverStep() {
    if (hoverSound_.GetVolume() != 0) hoverSound_.SetVolume(hoverSound_.GetVolume() - 10);
    if (dragonHoverSound_.GetVolume() != 0)
        dragonHoverSound_.SetVolume(dragonHoverSound_.GetVolume() - 10);
    const std::uint32_t c = frameCounter_;
    for (int z = 0; z < kShopZoneCount; ++z) {
        CKCImage& zone = zoneImages_[z];
        if (zoneGated_[z] || !zone.HitTestMouse()) continue;
        CKSound& sound = z == ShopZoneTeachBeasty ? dragonHoverSound_ : hoverSound_;
        if (sound.GetVolume() < 100) sound.SetVolume(sound.GetVolume() + 20);
        const int f = static_cast<int>((c / 10) % 10);
        if (z == ShopZoneNeonLogo) {
            zone.ReplaceTexture(&itemFrames_[z][c % 200 < 100 ? f : 9 - f]);
        } else if (z == ShopZoneAdditions || z == ShopZonePlates) {
            std::uint32_t& cycle = z == ShopZoneAdditions ? additionsCycle_ : platesCycle_;
            cycle = (cycle + 1) % 60;
            zone.SetAlpha(HoverPulseAlpha(cycle));
            const int group =
                z == ShopZoneAdditions ? AdditionsCycleGroup(cycle) : PlatesCycleGroup(cycle);
            zone.ReplaceTexture(&itemFrames_[group][cycle % 10]);
        } else {
            zone.ReplaceTexture(&itemFrames_[z][f]);
        }
    }
}

void CSceneShop::CheckCoinWords() {
    // A word typed while the shop fades out toward the map would re-open the shop and lose
    // the way out; one typed under a panel would close it from inside its own frame. The
    // words wait for the shop to be idle.
    if (leaveCounter_ != 0 || !NoPanelOpen()) return;
    const int found = FindShopWord(CopyTypedText());
    if (found < 0) return;
    ClearTypedText();
    Wallet = AddToWalletSaturating(Wallet, ShopWordAmounts[found]);
    CKEngine::RunScene(SceneIdShop);
}

void CSceneShop::DimAll() {
    backImage_.EnableGrayscale();
    overlay_.EnableGrayscale();
    for (int k = 0; k < kUpgradePriceCount; ++k) {
        blueLamps_[k].EnableGrayscale();
        greenLamps_[k].EnableGrayscale();
    }
    for (int z = 0; z < kShopZoneCount; ++z) {
        zoneImages_[z].EnableGrayscale();
        priceLabels_[z].EnableGrayscale();
    }
    bottomPanel_.Dim();
}

void CSceneShop::UndimAll() {
    backImage_.DisableGrayscale();
    overlay_.DisableGrayscale();
    for (int k = 0; k < kUpgradePriceCount; ++k) {
        blueLamps_[k].DisableGrayscale();
        greenLamps_[k].DisableGrayscale();
    }
    for (int z = 0; z < kShopZoneCount; ++z) {
        // A locked zone stays grey: the lock itself is kept apart from the picture.
        if (!zoneGated_[z]) zoneImages_[z].DisableGrayscale();
        priceLabels_[z].DisableGrayscale();
    }
    bottomPanel_.Undim();
}

void CSceneShop::RenderArrows() {
    for (CKCImage& arrow : arrows_) {
        if (arrow.IsVisible()) arrow.Render();
    }
}
