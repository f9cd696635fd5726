#include "game/shared/Cups.h"

#include "engine/core/CKEngine.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"

bool AwardCup(int cup) {
    if (cup < 0 || cup >= static_cast<int>(CupWon.size())) return false;
    if (CupWon[static_cast<std::size_t>(cup)] != 0) return false;
    if (CKEngine::GetCurrentSubScene() != SubSceneIdNone) return false;
    CupWon[static_cast<std::size_t>(cup)] = 1;
    CupToShow = cup;
    CKEngine::RunSubScene(SubSceneIdCups);
    return true;
}
