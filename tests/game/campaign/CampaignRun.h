#pragma once
// One campaign from a fresh home folder: the generated content copied into a folder of its
// own, the program entry run on the fake kit with every scene and panel of the game, and the
// bot playing before each frame. After every passed level the saved profile is read back
// by the game's loader and must hold what the level end wrote.

#include <array>
#include <optional>
#include <string>

#include "game/save/ProfileFile.h"
#include "tests/game/campaign/CampaignBot.h"

struct CampaignOutcome {
    bool contentFound = false;
    std::string contentFolder;
    std::string failure;  // empty when the campaign went through
    int exitCode = -1;
    int levelsPassed = 0;
    int storiesSeen = 0, puzzlesSolved = 0, lessonsTaken = 0, lessonsWon = 0, shopVisits = 0,
        purchases = 0;
    int tipsClosed = 0, resultWindows = 0, paradeFrames = 0, cupsSeen = 0;
    bool endStorySeen = false, exitedThroughMenu = false;
    // The profile file the program left at its exit, as the game's loader decodes it.
    std::optional<ProfileRecord> savedProfile;
    long frames = 0;
    // Frames from the first level of each location to the end of its last.
    std::array<long, 3> locationFrames{};
    double seconds = 0;
};

// The content folder of the build the program was made in (FONDAREL_TEST_BINARY_DIR), or
// the one given by FONDAREL_CONTENT_DIR.
std::string CampaignContentFolder();

CampaignOutcome RunCampaign(const CampaignOptions& options);

// What a kitchen level, puzzle or lesson wrote, as the profile in memory holds it, then the
// saved profile file against the memory: decoded, and read back by CStorage's loader. Empty
// when all holds, else the first fault.
std::string CheckSavedProfile(const CampaignLevelRecord& level);
