#include "game/shared/Cups.h"

#include "engine/core/CKEngine.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"

constexpr int kCupCount = 12;

bool AwardCup(int cup) {
    if (cup < 0 || cup >= kCupCount) return false;
    if (!SubSceneIsBuilt(SubSceneIdCups)) return false;
    if (CupWon[cup] != 0 || CKEngine::GetCurrentSubScene() != SubSceneIdNone) return false;
    CupWon[cup] = 1;
    CupToShow = cup;
    CKEngine::RunSubScene(SubSceneIdCups);
    return true;
}
