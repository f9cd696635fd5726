/*
 * Gives the shared values their starting state: a level to play, the cup gallery, the story's
 * beginning, and otherwise zero.
 */
#include "game/shared/SceneExchange.h"

std::int32_t SplashPhase = 0;
std::int32_t SceneMode = SceneModeLevel;
std::uint8_t LastLevelExcellent = 0;
std::uint8_t LastLevelFailed = 0;
std::int32_t CupToShow = CupGallery;
std::int32_t StoryPart = StoryBeginning;
std::int32_t SpellIndex = 0;
std::int32_t QuitConfirmTargetScene = 0;
std::uint8_t QuitConfirmFadeIn = 0;
std::uint8_t QuitConfirmFadeOutOnStay = 0;
