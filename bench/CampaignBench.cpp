// The whole game played through by the campaign test's scripted player, on the fake kit and
// the generated content: a new profile, the story, levels 0 to 59 through the map, the shop,
// the spell puzzles, the dragon's lesson, the end story and the parade. Prints the time the
// run took, its frames and the frames a second, and the frames each location took.
//
// Run from anywhere: the content folder is the build's (make the `content` target), or the
// one named by FONDAREL_CONTENT_DIR. FONDAREL_CAMPAIGN_SEED chooses the generator's seed,
// FONDAREL_CAMPAIGN_VERBOSE prints the player's progress, FONDAREL_CAMPAIGN_CLICKS besides
// each of its clicks in the kitchen. It prints no ratio: no bare program plays the game, and
// the game's logic on the fake kit has no other form to compare it with.

#include <cstdio>
#include <cstdlib>

#include "tests/game/campaign/CampaignRun.h"

int main() {
    setenv("FONDAREL_CONTENT_DIR", FONDAREL_BENCH_CONTENT_DIR, 0);
    CampaignOptions options;
    options.verbose = std::getenv("FONDAREL_CAMPAIGN_VERBOSE") != nullptr;
    options.traceClicks = options.verbose && std::getenv("FONDAREL_CAMPAIGN_CLICKS") != nullptr;
    // Another seed plays another campaign.
    if (const char* seed = std::getenv("FONDAREL_CAMPAIGN_SEED"))
        options.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    const CampaignOutcome outcome = RunCampaign(options);
    if (!outcome.contentFound) {
        std::fprintf(stderr, "campaign_bench: no generated content in %s\n",
                     outcome.contentFolder.c_str());
        return 1;
    }
    std::printf(
        "campaign: %s, %d levels passed, %d puzzles, %d lessons, %d purchases in %d "
        "shop visits, %d tips, exit code %d\n",
        outcome.failure.empty() ? "went through" : outcome.failure.c_str(), outcome.levelsPassed,
        outcome.puzzlesSolved, outcome.lessonsTaken, outcome.purchases, outcome.shopVisits,
        outcome.tipsClosed, outcome.exitCode);
    std::printf("campaign: %.1f s for %ld frames, %.0f frames a second (%.1f hours of play)\n",
                outcome.seconds, outcome.frames,
                outcome.seconds > 0 ? double(outcome.frames) / outcome.seconds : 0.0,
                double(outcome.frames) / 60.0 / 3600.0);
    for (std::size_t location = 0; location < outcome.locationFrames.size(); ++location)
        std::printf("campaign: location %zu took %ld frames\n", location,
                    outcome.locationFrames[location]);
    std::printf("campaign: no ratio: no other program plays the game to compare with\n");
    return outcome.failure.empty() && outcome.exitCode == 0 ? 0 : 1;
}
