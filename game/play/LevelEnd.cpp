#include "game/play/LevelEnd.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/rules/LevelModel.h"
#include "game/rules/LevelTable.h"
#include "game/rules/ProfileVariables.h"
#include "game/rules/ShopZoneRules.h"
#include "game/save/CStorage.h"
#include "game/shared/Cups.h"
#include "game/shared/SceneExchange.h"

namespace {

constexpr std::int32_t kCup11 = 11;
constexpr std::int32_t kLevelZeroMinimum = 100;

}  // namespace

LevelResult ComputeLevelResult(const LevelEndInput& in) {
    LevelResult r;
    r.customers = in.customers;
    r.money = in.levelMoney;
    r.secondsPlayed = (in.timeTotal - in.timeLeft) / 60;
    r.secondsTotal = in.timeTotal / 60;
    r.walletBefore = in.wallet;
    r.walletAfter = in.wallet;
    r.best = in.levelBest;
    r.state = in.levelState;
    if (in.levelMoney < in.starGoal) {
        r.rating = RatingFailed;
        return r;
    }
    r.rating = in.levelMoney < in.cupGoal ? RatingPassed : RatingGold;
    std::int32_t reward = in.timeLeft / 60 + in.levelMoney;
    if (r.rating == RatingGold) reward = reward * 3 / 2;
    reward = std::max(reward, 0);
    if (in.level == 0) reward = std::max(reward, kLevelZeroMinimum);
    r.reward = reward;

    if (r.rating == RatingGold && !in.cup11Won && in.levelState == LevelPassedGold &&
        reward > in.levelBest && !in.subSceneOpen) {
        r.awardsCup11 = true;
        r.reward = 0;
        return r;
    }
    if (r.rating == RatingGold) {
        // A cup goal of 0 has no ratio to exceed.
        r.excellent = in.cupGoal > 0 &&
                      static_cast<double>(in.levelMoney) / static_cast<double>(in.cupGoal) > 1.25;
        r.state = LevelPassedGold;
    } else if (r.state != LevelPassedGold) {
        r.state = LevelPassed;
    }
    r.best = std::max(in.levelBest, reward);
    r.walletAfter = AddToWalletSaturating(in.wallet, reward);
    r.unlocksNext = in.nextState == LevelLocked;
    return r;
}

LevelEndInput CurrentLevelEndInput(bool subSceneOpen) {
    LevelEndInput in;
    const std::int32_t level = std::min<std::int32_t>(LevelModel::CurrentLevel, kLevelCount - 1);
    in.level = level;
    in.timeLeft = LevelModel::TimeLeft;
    in.timeTotal = LevelModel::TimeTotal;
    in.levelMoney = LevelModel::LevelMoney;
    in.starGoal = LevelModel::StarGoal;
    in.cupGoal = LevelModel::CupGoal;
    in.customers = LevelModel::CustomersSpawned;
    in.levelState = LevelState[level];
    in.levelBest = LevelBest[level];
    in.nextState = level + 1 < kLevelCount ? LevelState[level + 1] : -1;
    in.wallet = Wallet;
    in.cup11Won = CupWon[kCup11] != 0;
    in.subSceneOpen = subSceneOpen;
    return in;
}

LevelEndOutcome ApplyLevelResult(const LevelResult& result, std::int32_t level) {
    LevelEndOutcome outcome;
    if (level < 0 || level >= kLevelCount) return outcome;
    if (result.awardsCup11) {
        outcome.cupAwarded = AwardCup(kCup11);
        return outcome;
    }
    LastLevelExcellent = result.excellent ? 1 : 0;
    LastLevelFailed = result.rating == RatingFailed ? 1 : 0;
    if (result.rating == RatingFailed) {
        // Whatever the level changed in the profile (hints marked as shown) is undone;
        // storage falls back on the last good copy in memory when the file is gone or
        // damaged, so a failed level never costs the player the profile itself.
        CStorage::LoadProfile(false);
        // Written back at once: cups won during the level would otherwise live in memory
        // only and be lost when another profile is chosen before the next save.
        CStorage::SaveProfile();
        outcome.restored = true;
        return outcome;
    }
    LevelBest[level] = result.best;
    Wallet = result.walletAfter;
    LevelState[level] = result.state;
    if (result.unlocksNext && level + 1 < kLevelCount) LevelState[level + 1] = LevelOpen;
    outcome.saved = CStorage::SaveProfile();
    if (!outcome.saved)
        LogFormat(LogError, u"CSceneGame: the result of level %d could not be saved", level);
    return outcome;
}
