#pragma once
// The progress element of the bottom panel: how far the level money has come towards the
// star goal and then the cup goal. The bar shows one stretch at a time (0 to the star goal,
// then the star goal to the cup goal); its value counts up by one a frame towards its
// target, and reaching a goal plays a sound and slides that goal's socket from the right
// end of the bar to the left (the star) or to the middle while the bar fades (the cup).
//
// Positions are relative to the panel; the element's left end L is its layout x and its
// right end R is x + 284.

#include "game/panels/CCBottomPanel.h"

// Travel of the fill across the bar, and its most drawn width and height.
constexpr float ProgressTravel = 242;
constexpr float ProgressFillWidth = 238;
constexpr float ProgressFillHeight = 38;
constexpr float ProgressRightEnd = 284;  // R - L

// The back picture plus two border pictures.
float ProgressElementWidth(const BottomPanelProgressArt& art);
// The share of the current stretch that the shown value fills, 0 when its goals cannot
// make one (goals of 0, or equal goals): the bar is then empty instead of dividing by 0.
float ProgressFraction(std::int32_t value, std::int32_t starGoal, std::int32_t cupGoal);

// Puts the element into the stretch its shown value belongs to, with no animation running.
void LayOutProgress(BottomPanelElement& element, float x, const BottomPanelProgressArt& art);
// One frame: counting, or one step of the star or cup animation.
void UpdateProgress(BottomPanelElement& element, const BottomPanelProgressArt& art);
