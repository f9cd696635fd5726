// The playing scene's step of one frame: the location intro and the parade, the model's
// tick, the fade-in, the panel's clock and money, the scenery, and the end of the level.

#include "engine/base/Log.h"
#include "engine/core/CKEngine.h"
#include "game/play/CSceneGame.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"

namespace {

constexpr std::int32_t kIntroVoiceStart = 10;
constexpr std::int32_t kIntroFadeStart = 50;
constexpr std::int32_t kIntroLast = 177;
constexpr std::int32_t kCreditFrames = 300;
constexpr std::int32_t kLastCreditFrames = 180;
constexpr float kParadeMusicFade = 3.0f;
constexpr int kFullVolume = 255;

}  // namespace

void CSceneGame::Update() {
    if (SceneMode == SceneModeLocationIntro) {
        ++introTick_;
        const bool firstLocation = LevelModel::CurrentLevel == 20;
        if (introTick_ == kIntroVoiceStart) {
            introVoiceStage_ = 0;
            voice_.Initialize(firstLocation ? u"/Story/Voice/09" : u"/Story/Voice/11",
                              SoundGroupEffects, false, kFullVolume, false);
            voice_.Play();
        }
        if (introTick_ >= kIntroVoiceStart) {
            if (introVoiceStage_ == 0 && !voice_.IsPlaying()) {
                introVoiceStage_ = 1;
                voice_.Initialize(firstLocation ? u"/Story/Voice/10" : u"/Story/Voice/12",
                                  SoundGroupEffects, false, kFullVolume, false);
                voice_.Play();
            } else if (introVoiceStage_ == 1 && !voice_.IsPlaying()) {
                introVoiceStage_ = 2;
                panel_.SlideIn();
            }
        }
        if (introTick_ > kIntroLast) {
            intro_.SetAlpha(0);
            if (introVoiceStage_ == 2) SceneMode = SceneModeLevel;
        } else if (introTick_ > kIntroFadeStart) {
            intro_.SetAlpha(static_cast<std::uint8_t>(255 - 2 * (introTick_ - kIntroFadeStart)));
        }
    }
    if (SceneMode == SceneModeLevel) LevelModel::Tick();
    if (SceneMode == SceneModeParade) UpdateParade();

    ResumeAfterPause();

    if (fadeInCounter_ < kFadeInFrames) {
        fade_.SetAlpha(static_cast<std::uint8_t>(255 - 5 * fadeInCounter_));
        ++fadeInCounter_;
    } else {
        fade_.SetAlpha(0);
    }

    if (SceneMode != SceneModeParade) UpdatePanelValues();
    UpdateScenery();
    if (SceneMode == SceneModeLevel) CheckLevelEnd();

    cursorUpdated_ = 0;
    CKScene::Update();
}

// The credits after the end story, then back to the map. The customers' walk-on joins
// the first eight steps once the figures are in the scene; until then those steps pass.
void CSceneGame::UpdateParade() {
    if (paradeStep_ <= 7) {
        ++paradeStep_;
        if (paradeStep_ == 8) paradeTimer_ = 0;
        return;
    }
    if (paradeStep_ == 8) {
        paradeStep_ = 9;
        paradeTimer_ = 0;
        return;
    }
    ++paradeTimer_;
    if (paradeStep_ <= 12) {
        if (paradeTimer_ >= kCreditFrames) {
            ++paradeStep_;
            paradeTimer_ = 0;
        }
    } else if (paradeStep_ == 13) {
        if (paradeTimer_ >= kLastCreditFrames) {
            paradeStep_ = 14;
            paradeTimer_ = 0;
        }
    } else {
        if (paradeTimer_ == 1) MainMusic.FadeOut(kParadeMusicFade);
        if (paradeTimer_ >= kLastCreditFrames) nextScene_ = SceneIdLevelsMap;
    }
}

void CSceneGame::UpdatePanelValues() {
    const std::int32_t total = LevelModel::TimeTotal / 60;
    if (LevelModel::TimeLeft < 0) {
        panel_.SetValue(GamePanelTimer, 0, total);
    } else {
        if (LevelModel::TimeLeft == 0) timeHasGoneSound_.Play();
        panel_.SetValue(GamePanelTimer, LevelModel::TimeLeft / 60, total);
    }
    panel_.SetValue(GamePanelProgress, LevelModel::LevelMoney, 0);
    panel_.SetTarget(GamePanelMoney, LevelModel::LevelMoney);
}

void CSceneGame::CheckLevelEnd() {
    if (levelEnded_ || LevelModel::TimeLeft > 0) return;
    for (const SeatOrder& seat : LevelModel::Seats) {
        if (seat.customer != CustomerNone) return;
    }
    if (panel_.IsAnimating(GamePanelMoney)) return;

    const std::int32_t level = LevelModel::CurrentLevel;
    LevelResult result = ComputeLevelResult(CurrentLevelEndInput(false));
    if (result.awardsCup11) {
        ApplyLevelResult(result, level);
        if (SubSceneIsBuilt(SubSceneIdCups)) {
            // The level end comes again once the cup has been shown, now without the cup.
            CKEngine::RunSubScene(SubSceneIdCups);
            return;
        }
        result = ComputeLevelResult(CurrentLevelEndInput(false));
    }
    const LevelEndOutcome outcome = ApplyLevelResult(result, level);
    levelEnded_ = true;
    lastResult_ = result;
    LogFormat(LogInfo,
              u"CSceneGame: level %d ended: rating %d, reward %d, best %d, wallet %d, saved %d",
              level, result.rating, result.reward, result.best, result.walletAfter,
              outcome.saved ? 1 : 0);
    if (SubSceneIsBuilt(SubSceneIdLevelComplete)) {
        CKEngine::RunSubScene(SubSceneIdLevelComplete);
    } else {
        // Without the result window the player goes back to choose the next level.
        nextScene_ = SceneIsBuilt(SceneIdLevelsMap) ? SceneIdLevelsMap : SceneIdMenu;
    }
}
