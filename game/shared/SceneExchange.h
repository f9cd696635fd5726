#pragma once
// Values that pass between the game core and the scenes and panels: each is written by
// one side before the other looks at it. The scene that a value belongs to reads and
// writes it here, so the core does not need that scene's class.

#include <cstdint>

// The splash scene's phase: 1 start logos, 2 product logo, 3 exit logos, 0 done. The
// program entry writes 3 before it runs the loop a second time for the exit logos.
extern std::int32_t SplashPhase;

// How the playing scene opens: 0 the selected level, 1 the location intro of levels 20
// and 40, 2 the parade of all customers after the end story.
enum GameSceneMode : std::int32_t {
    SceneModeLevel = 0,
    SceneModeLocationIntro = 1,
    SceneModeParade = 2
};
extern std::int32_t SceneMode;

// Written by the playing scene at every level end, read and cleared by the levels map.
extern std::uint8_t LastLevelExcellent;
extern std::uint8_t LastLevelFailed;

// The cup that the cups panel announces when it opens (0..11), or -1 for the gallery.
constexpr std::int32_t CupGallery = -1;
extern std::int32_t CupToShow;

// Which part of the story the story scene tells when it opens: 0 the beginning (before
// level 0), 3 the end (after the last level is won).
enum StoryPartValue : std::int32_t { StoryBeginning = 0, StoryEnd = 3 };
extern std::int32_t StoryPart;

// The spell the new-spell scene teaches when it opens: 0..2, the location of its level.
extern std::int32_t SpellIndex;

// How the quit confirmation opens: the scene it goes to when the player stays (0: the
// scene under it), whether it fades the scene under it in, and whether staying fades out.
extern std::int32_t QuitConfirmTargetScene;
extern std::uint8_t QuitConfirmFadeIn;
extern std::uint8_t QuitConfirmFadeOutOnStay;
