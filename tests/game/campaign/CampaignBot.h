#pragma once
// A scripted player for the whole game: called before every frame of the fake kit's loop,
// it looks at the scene and panel that are open and answers with the pointer and keys a
// player would use there. It names a profile, sits through the stories, picks the next
// level on the map, plays it from the customers' orders, reads the tips, closes the
// result windows, buys what the wallet allows in the shop, solves the spell puzzles with
// the solver's moves and takes the dragon's lesson.
//
// Inputs are queued: one change of the pointer or a key a frame, so every press and
// release is its own event, as real input is.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/Dish.h"
#include "game/rules/ObjectKind.h"
#include "game/rules/SpellHintSolver.h"

class FakeKit;
class CSceneGame;
class CCBottomPanel;

struct CampaignLevelRecord {
    // What ended: a level played in the kitchen, a spell puzzle or the dragon's lesson.
    enum Kind { Kitchen, Puzzle, Lesson } kind = Kitchen;
    int level = 0;  // -1 for the lesson
    int attempts = 0;
    int rating = 0;
    // What the level end wrote, as its result says.
    std::int32_t walletAfter = 0;
    std::int32_t state = 0;
    std::int32_t best = 0;
};

struct CampaignOptions {
    int lastLevel = 59;          // the campaign ends once this level is passed
    int attemptsPerLevel = 6;    // a level failed this often stops the campaign
    int frameBudget = 40000000;  // frames for the whole run
    bool verbose = false;        // progress on standard error
    bool traceClicks = false;    // and every click in the kitchen, with the hand
    std::uint32_t seed = 777;    // of the generator, and of every level's start
    bool wide = true;            // the 1280 x 800 mode; false keeps to 1024 x 768
    // Called before the first frame that a tip of the kitchen shows, with its step, while the
    // level stands as the tip found it. A non-empty answer is a fault, and ends the campaign.
    std::function<std::string(int step)> onKitchenTip;
    // The same for the tips of the other scenes, with the overlay's mode.
    std::function<std::string(int mode, int step)> onSceneTip;
};

class CampaignBot {
  public:
    CampaignBot(FakeKit& kit, CampaignOptions options);

    // The kit's before-frame hook.
    void OnFrame(int frame);

    // Called once the map or the shop opens after a level, a puzzle or the lesson was won;
    // a test checks the saved profile there. A non-empty answer is a fault, and ends the
    // campaign.
    std::function<std::string(const CampaignLevelRecord&)> afterLevel;

    bool Finished() const { return finished_; }
    const std::string& Failure() const { return failure_; }
    const std::vector<CampaignLevelRecord>& Levels() const { return levels_; }
    int LevelsPassed() const { return passed_; }
    long FramesRun() const { return frames_; }
    // Frames spent from the first level of each location to the end of its last.
    std::array<long, 3> LocationFrames() const { return locationFrames_; }
    // What the campaign went through, for the test to check.
    int storiesSeen = 0, puzzlesSolved = 0, lessonsTaken = 0, lessonsWon = 0, shopVisits = 0,
        purchases = 0;
    int tipsClosed = 0, resultWindows = 0, paradeFrames = 0, cupsSeen = 0;
    bool endStorySeen = false, exitedThroughMenu = false;

  private:
    enum class Input { Move, LeftDown, LeftUp, RightDown, RightUp, KeyDown, KeyUp, Char, Wait };
    struct Step {
        Input input;
        float x = 0, y = 0;
        int code = 0;
    };
    void Click(float x, float y, int settle = 2);
    void RightClick(int settle = 2);
    void Key(int code, int settle = 2);
    void Type(const std::u16string& text);
    void Wait(int frames);
    // Blocks the frame until `done` holds: for work that other threads do in real time.
    void WaitFor(const std::function<bool()>& done, const char* what);
    void RunQueue();
    void Fail(const std::string& why);
    void Note(const std::string& what);

    // Bookkeeping when a scene or panel opens.
    void Arrive(int scene, int subScene);
    void OnMenu();
    void OnStory();
    void OnMap();
    void OnGame();
    void CheckNewKitchenTips();
    void OnTutorial();
    void OnResult();
    void OnNeedShop();
    void OnShop();
    void OnNewSpell();
    void OnLesson();
    void OnLessonStart();
    void OnOtherPanel(int subScene);
    void OnUpgrade();
    void Drag(float x0, float y0, float x1, float y1);
    void ClickPanelButton(CCBottomPanel& panel, std::int32_t id, int settle);

    // The level bot.
    void PlayStep(CSceneGame& game);
    bool ClickKind(CSceneGame& game, int kind);
    bool ServeSeat(CSceneGame& game, int seat);
    void Discard(CSceneGame& game);

    FakeKit& kit_;
    CampaignOptions options_;
    std::deque<Step> queue_;
    long frames_ = 0;
    int scene_ = 0, subScene_ = 0;
    int sceneFrames_ = 0;  // frames since the scene or panel last changed
    int idleFrames_ = 0;   // frames since the bot last acted in this scene
    bool finished_ = false;
    std::string failure_;

    int currentLevel_ = -1;  // the level being played, -1 on none
    int attempts_ = 0;
    int passed_ = 0;
    bool levelEnded_ = false;
    CampaignLevelRecord last_;
    std::array<std::uint8_t, kObjectKindCount> upgradesBefore_{};
    bool sideCheck_ = false;  // a puzzle or lesson was won: the profile is checked
    CampaignLevelRecord side_;
    bool CheckAfterSideScene();
    std::vector<CampaignLevelRecord> levels_;
    bool quitting_ = false;
    int storyStarts_ = 0;
    int target_ = -1;  // seat the bot is serving
    int shopClicks_ = 0;
    int puzzleMoves_ = 0;
    int stalledSteps_ = 0;
    int lessonsStarted_ = 0;
    std::array<long, 3> locationFrames_{};
    long locationStart_ = -1;
    bool lessonHolding_ = false;
    int levelOpenings_ = 0, shelfLevel_ = -1;
    std::size_t tipsChecked_ = 0;  // of the kitchen's tips asked for since the level opened
    int tipSeen_ = -1;             // mode x 100 + step of the tip open, -1 for none
    std::array<std::vector<std::pair<float, float>>, kAdditionKindCount> shelfPoints_;
    SpellHintSolver solver_;
};
