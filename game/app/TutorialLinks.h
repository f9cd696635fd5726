#pragma once
// Connects the tip overlay to the scenes it teaches: the playing scene, the levels map,
// the shop, the new-spell puzzle and the dragon lesson. Each host opens a step through its
// link; the step marks its hint as shown, so a player sees it once per profile.

#include <cstdint>
#include <vector>

#include "game/panels/CSubSceneTutorial.h"
#include "game/play/TutorialTriggers.h"

// The seats and kitchen objects lit by steps 22 to 27, from a snapshot of the kitchen.
std::vector<TutorialGameHooks::SeatLight> TutorialSeatLights(std::int32_t step,
                                                             const TutorialSnapshot& s);

void ConnectTutorial();
