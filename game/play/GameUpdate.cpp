// The playing scene's step of one frame: the location intro and the parade, the model's
// tick, the fade-in, the panel's clock and money, the scenery, and the end of the level.

#include "engine/base/Log.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/play/CSceneGame.h"
#include "game/play/ResultWindowLines.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/Cups.h"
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

    if (CKEngine::IsMouseInScreen()) {
        cursor_.Show();
        cursor_.SetPosition(MouseX, MouseY);
    } else {
        cursor_.Hide();
    }
    ResumeAfterPause();

    if (fadeInCounter_ < kFadeInFrames) {
        fade_.SetAlpha(static_cast<std::uint8_t>(255 - 5 * fadeInCounter_));
        ++fadeInCounter_;
    } else {
        fade_.SetAlpha(0);
        if (SceneMode == SceneModeLevel) {
            if (tutorialShower_) {
                const std::int32_t step = DueTutorialStep(TakeTutorialSnapshot());
                if (step >= 0) {
                    // At most one step a frame, and nothing else of the frame after it.
                    ShowTutorialStep(step);
                    return;
                }
            }
            CheckCupSeven();
            UpdateDragon();
        }
    }

    if (SceneMode != SceneModeParade) UpdatePanelValues();
    scenery_.Update(LocationOfLevel(LevelModel::CurrentLevel, SceneMode));
    if (SceneMode == SceneModeLevel) {
        UpdateSeats();
        CheckLevelEnd();
    }

    if (cursorUpdated_ == 0) UpdateCursor();
    cursorUpdated_ = 0;
    CKScene::Update();
}

// Cup 7: the whole kitchen bought, every machine at its top level.
void CSceneGame::ShowCredit(std::int32_t k) {
    credits_.push_back(k);
    if (creditShower_) creditShower_(k);
}

void CSceneGame::CheckCupSeven() {
    constexpr int kCup = 7;
    if (CupWon[kCup] != 0 || CKEngine::GetCurrentSubScene() != SubSceneIdNone) return;
    for (int k = ObjectRingForm; k <= ObjectChampagneBottle; ++k) {
        if (UpgradeLevels[k] != 3) return;
    }
    for (int k = ObjectCherry; k <= ObjectParasol; ++k) {
        if (UpgradeLevels[k] == 0) return;
    }
    for (int k : {ObjectNeonLogo, ObjectBird, ObjectAromaLamp, ObjectLeftPlate, ObjectRightPlate}) {
        if (UpgradeLevels[k] == 0) return;
    }
    AwardCup(kCup);
}

TutorialSnapshot CSceneGame::TakeTutorialSnapshot() {
    TutorialSnapshot s;
    s.hintShown = HintShown;
    s.subSceneOpen = CKEngine::GetCurrentSubScene() != SubSceneIdNone;
    s.hand = sceneHand_;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        s.seats[seat].figure = seats_[seat] != nullptr;
        s.seats[seat].ready = seats_[seat] != nullptr && seats_[seat]->IsReady();
        s.seats[seat].order = LevelModel::Seats[seat];
    }
    for (int kind = 0; kind < kObjectKindCount; ++kind) {
        CCObject* o = ObjectOf(kind);
        if (o != nullptr && kind != ObjectDragon &&
            !(kind >= ObjectCherry && kind <= ObjectParasol) &&
            !(kind >= ObjectLightingSpell && kind <= ObjectSparklingSpell)) {
            s.content[kind] = o->PeekContent();
            s.busy[kind] = o->IsBusy();
        }
        s.slotLevel[kind] = LevelModel::ObjectSlots[kind].level;
    }
    s.upgrades = UpgradeLevels;
    s.currentLevel = LevelModel::CurrentLevel;
    s.levelMoney = LevelModel::LevelMoney;
    s.customersSpawned = LevelModel::CustomersSpawned;
    s.timeLeft = LevelModel::TimeLeft;
    s.starGoal = LevelModel::StarGoal;
    s.cupGoal = LevelModel::CupGoal;
    s.panelMoney = panel_.GetValue(GamePanelProgress);
    s.dragonEating = dragon_.IsEating();
    return s;
}

// The dragon takes one addition at a time to a dish that a waiting customer wants with it;
// the addition reaches the dish and the model only when the object still takes it.
void CSceneGame::UpdateDragon() {
    if (dragonSent_ == 0) {
        dragonTask_ = LevelModel::FindDragonTask();
        if (dragonTask_.found != 0) {
            dragon_.GoTo(dragonTask_.addition, dragonTask_.target);
            dragonSent_ = 1;
        }
        return;
    }
    if (dragon_.IsOnErrand()) return;
    dragonSent_ = 0;
    const Dish item = AdditionDish(dragonTask_.addition);
    const std::int32_t kind = dragonTask_.target;
    CCObject* target = ObjectOf(kind);
    if (target == nullptr) return;
    auto offer = [&] {
        if (target->PutContent(item)) LevelModel::AddAddition(dragonTask_.addition, kind);
    };
    const Dish content = target->PeekContent();
    if (kind == ObjectLeftPlate || kind == ObjectRightPlate) {
        // A thrown addition that the plate refuses shows no hint: the player did nothing.
        auto* plate = static_cast<CCOAssemblyPlate*>(target);
        const std::int32_t a = dragonTask_.addition;
        if (content.IsCake() && IsCakeAddition(a) && plate->PutThrown(item))
            LevelModel::AddAddition(a, kind);
        if (plate->PeekContent().IsDrink() && IsDrinkAddition(a) && plate->PutThrown(item))
            LevelModel::AddAddition(a, kind);
    } else if (kind >= ObjectChocolateMachine && kind <= ObjectMilkMachine) {
        if (content.IsCake() && !target->IsBusy()) offer();
    } else if (kind >= ObjectWaterBottle && kind <= ObjectChampagneBottle) {
        if (content.IsDrink() && !target->IsBusy()) offer();
    }
}

// The model decides who sits where; the figures show it.
void CSceneGame::UpdateSeats() {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        CCClient* figure = seats_[seat];
        if (figure != nullptr && figure->IsGone()) {
            LevelModel::ClearSeat(seat);
            figure->SetActive(false);
            seats_[seat] = nullptr;
        }
    }
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const SeatOrder& order = LevelModel::Seats[seat];
        if (order.customer == CustomerNone) {
            seats_[seat] = nullptr;
            continue;
        }
        if (seats_[seat] != nullptr) {
            seats_[seat]->SetPatience(order.patience);
            continue;
        }
        if (order.customer == CustomerTwinsSecond) continue;
        CCClient* figure = FigureOf(order.customer);
        if (figure == nullptr) {
            // A customer whose figure this build lacks waits unseen and goes when the model
            // lets it, so the level still ends.
            LevelModel::ClearSeat(seat);
            continue;
        }
        seats_[seat] = figure;
        figure->SetActive(true);
        figure->SetSeat(seat);
        figure->ShowOrder(order.cakeServed ? Dish{} : order.cake,
                          order.drinkServed ? Dish{} : order.drink, false);
        figure->ShowTray(Dish{}, Dish{}, false);
        figure->SetPatience(order.patience);
    }
}

// The credits after the end story: every customer comes once to the middle seat and
// leaves content, then the captions run on their own, then back to the map. A character
// this build has no figure for is passed over.
void CSceneGame::UpdateParade() {
    if (seats_[1] != nullptr) {
        if (seats_[1]->IsGone()) {
            seats_[1]->SetActive(false);
            seats_[1] = nullptr;
        }
        return;
    }
    static constexpr std::int32_t kParade[8] = {CustomerMage,    CustomerWitch, CustomerWerewolf,
                                                CustomerElfGirl, CustomerGhost, CustomerTwins,
                                                CustomerStudent, CustomerNeila};
    if (paradeStep_ <= 7) {
        const std::int32_t kind = kParade[paradeStep_];
        CCClient* figure = FigureOf(kind);
        if (figure != nullptr) {
            seats_[1] = figure;
            figure->SetSeat(kind == CustomerTwins ? 3 : 1);
            figure->SetActive(true);
            figure->OnServed();
            ShowCredit(paradeStep_);
        }
        ++paradeStep_;
        if (paradeStep_ == 8) paradeTimer_ = 0;
        return;
    }
    if (paradeStep_ == 8) {
        paradeStep_ = 9;
        paradeTimer_ = 0;
        return;
    }
    if (paradeTimer_ == 0)
        ShowCredit(paradeStep_ == 13 ? 14 : paradeStep_ == 14 ? 15 : paradeStep_);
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
        // The level end comes again once the cup has been shown, now without the cup.
        if (ApplyLevelResult(result, level).cupAwarded) return;
        // No popup can announce it now: the level is settled as any gold pass, paid once.
        result = ComputeLevelResult(CurrentLevelEndInput(true));
    }
    const LevelEndOutcome outcome = ApplyLevelResult(result, level);
    levelEnded_ = true;
    lastResult_ = result;
    LogFormat(LogInfo,
              u"CSceneGame: level %d ended: rating %d, reward %d, best %d, wallet %d, saved %d",
              level, result.rating, result.reward, result.best, result.walletAfter,
              outcome.saved ? 1 : 0);
    if (SubSceneIsBuilt(SubSceneIdLevelComplete)) {
        FillLevelResultWindow(SubSceneComplete, result);
        CKEngine::RunSubScene(SubSceneIdLevelComplete);
    } else {
        // Without the result window the player goes back to choose the next level.
        nextScene_ = SceneIsBuilt(SceneIdLevelsMap) ? SceneIdLevelsMap : SceneIdMenu;
    }
}
