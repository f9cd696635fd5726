#include "game/shared/Cups.h"

#include "engine/core/CKEngine.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"

namespace {

constexpr std::int32_t kCupCount = 12;

bool IsCup(std::int32_t cup) {
    return cup >= 0 && cup < kCupCount;
}

}  // namespace

bool IsCupWon(std::int32_t cup) {
    return IsCup(cup) && CupWon[cup] != 0;
}

bool AwardCup(std::int32_t cup) {
    if (!IsCup(cup) || CupWon[cup] != 0) return false;
    // A build without the cups panel awards nothing, so no cup is won unannounced.
    if (!SubSceneIsBuilt(SubSceneIdCups)) return false;
    if (CKEngine::GetCurrentSubScene() != SubSceneIdNone) return false;
    CupWon[cup] = 1;
    CupToShow = cup;
    CKEngine::RunSubScene(SubSceneIdCups);
    return true;
}
