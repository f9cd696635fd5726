/*
 * Drives the game from the menu to the last wanted level by feeding scripted mouse, key and
 * character input into the fake kit once per frame. Each frame first notices a change of scene or
 * panel, then either plays one queued input step or, with the queue empty, lets the handler for
 * the panel or scene in front read the live game state and queue the next steps. The handlers
 * share two counters: one counts frames since the scene or panel came up and catches a stuck run,
 * the other paces the clicks. The first failure ends the run, and results are gathered as the
 * windows appear, to be checked later on the map or in the shop. In the kitchen a planner picks at
 * most one action at a time from the orders, the hand and the machines.
 */
#include "tests/game/campaign/CampaignBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/base/Screen.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "game/actors/CCOAdditions.h"
#include "game/actors/CCOSpellList.h"
#include "game/actors/customers/CCClient.h"
#include "game/panels/CSubSceneBuyUpgrade.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/panels/CSubSceneNeedShop.h"
#include "game/panels/CSubSceneStartBeasty.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/play/CSceneGame.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/rules/ShopZoneRules.h"
#include "game/rules/SpellPaperRules.h"
#include "game/scenes/CSceneLevelsMap.h"
#include "game/scenes/CSceneMenu.h"
#include "game/scenes/CSceneNewSpell.h"
#include "game/scenes/CSceneShop.h"
#include "game/scenes/CSceneStory.h"
#include "game/scenes/CSceneTeachBeasty.h"
#include "game/scenes/LoadingThread.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"

namespace {

// Keys and mouse buttons go through the same ScriptKey call, so they share one range of codes.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;

// The main page's Play and Quit in the wide layout (the small panel rests at 350, 348).
constexpr float kPlayX = 640, kPlayY = 453;

// The kitchen object a tip waits for the pointer over, -1 when any click closes it.
int TipObject(int step) {
    switch (step) {
        case 3:
        case 4:
            return ObjectRingForm;
        case 5:
        case 6:
            return ObjectChocolateMachine;
        case 9:
            return ObjectStarForm;
        case 10:
            return ObjectWaveForm;
        case 13:
            return ObjectGlasses;
        case 14:
        case 15:
            return ObjectWaterBottle;
        case 29:
            return ObjectDragon;
        default:
            return -1;
    }
}

// A point where the predicate holds for the pointer, searched on a grid over the screen.
template <typename Hit>
bool FindPoint(Hit hit, float x0, float y0, float x1, float y1, float& x, float& y) {
    // The hit test reads the pointer from globals, so the search moves them from point to point
    // and puts them back before returning. Rows are tried from the top and the first hit ends the
    // search. When nothing hits, x and y keep what the caller put in them.
    const float savedX = MouseX, savedY = MouseY;
    bool found = false;
    for (float py = y0; py < y1 && !found; py += 6) {
        for (float px = x0; px < x1 && !found; px += 6) {
            MouseX = px;
            MouseY = py;
            if (hit()) {
                x = px;
                y = py;
                found = true;
            }
        }
    }
    MouseX = savedX;
    MouseY = savedY;
    return found;
}

// A missing object counts as not ready, so callers can pass the result of a lookup straight in.
bool Ready(CCObject* o) {
    return o != nullptr && !o->IsBusy();
}

}  // namespace

CampaignBot::CampaignBot(FakeKit& kit, CampaignOptions options) : kit_(kit), options_(options) {}

void CampaignBot::Note(const std::string& what) {
    if (!options_.verbose) return;
    // The clock starts with the first note printed in the process, not with the bot, and further
    // bots in the same process share it.
    static const auto start = std::chrono::steady_clock::now();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "[campaign %ld %.2fs] %s\n", frames_, seconds, what.c_str());
}

void CampaignBot::Fail(const std::string& why) {
    // Only the first reason is kept, since later failures tend to follow from it. The call does
    // not stop its caller: a handler that must do nothing more has to return by itself.
    if (failure_.empty()) failure_ = why + " (frame " + std::to_string(frames_) + ")";
    Note("FAIL " + why);
    finished_ = true;
}

// Move, press and release are separate steps, and one step is played per frame, so the game sees
// the pointer in place before the button goes down. With a settle of 20 the click takes 23 frames,
// and no handler runs during them unless the scene or panel changes and empties the queue.
void CampaignBot::Click(float x, float y, int settle) {
    queue_.push_back({Input::Move, x, y});
    queue_.push_back({Input::LeftDown, x, y});
    queue_.push_back({Input::LeftUp, x, y});
    Wait(settle);
}

void CampaignBot::RightClick(int settle) {
    queue_.push_back({Input::RightDown});
    queue_.push_back({Input::RightUp});
    Wait(settle);
}

void CampaignBot::Key(int code, int settle) {
    queue_.push_back({Input::KeyDown, 0, 0, code});
    queue_.push_back({Input::KeyUp, 0, 0, code});
    Wait(settle);
}

void CampaignBot::Type(const std::u16string& text) {
    // Each character is followed by an empty frame, so two characters never arrive in neighbouring
    // frames.
    for (char16_t c : text) {
        queue_.push_back({Input::Char, 0, 0, c});
        Wait(1);
    }
}

void CampaignBot::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        queue_.push_back({Input::Wait});
}

void CampaignBot::RunQueue() {
    // The queue must not be empty here; OnFrame checks that before the call. One step is taken per
    // call, which is what spreads a click or a drag over several frames.
    const Step step = queue_.front();
    queue_.pop_front();
    switch (step.input) {
        case Input::Move:
            kit_.ScriptMouse(step.x, step.y);
            break;
        case Input::LeftDown:
            kit_.ScriptKey(kButtonLeft, true);
            break;
        case Input::LeftUp:
            kit_.ScriptKey(kButtonLeft, false);
            break;
        case Input::RightDown:
            kit_.ScriptKey(kButtonRight, true);
            break;
        case Input::RightUp:
            kit_.ScriptKey(kButtonRight, false);
            break;
        case Input::KeyDown:
            kit_.ScriptKey(step.code, true);
            break;
        case Input::KeyUp:
            kit_.ScriptKey(step.code, false);
            break;
        case Input::Char:
            kit_.ScriptChar(static_cast<char16_t>(step.code));
            break;
        case Input::Wait:
            break;
    }
}

void CampaignBot::Arrive(int scene, int subScene) {
    // What was queued for the scene before goes nowhere; keys and buttons are let go.
    queue_.clear();
    // The queue just dropped may have held the release of a button already pressed. Without this
    // the new scene would start with that button or key still down.
    for (int code : {kButtonLeft, kButtonRight, kKeyEnter, kKeyEscape, kKeySpace})
        kit_.ScriptKey(code, false);
    // A purchase counts once the window has closed with the kitchen changed.
    if (subScene_ == SubSceneIdUpgrade && subScene != SubSceneIdUpgrade &&
        UpgradeLevels != upgradesBefore_)
        ++purchases;
    // The levels are copied when the purchase window opens, so that its closing can be told apart
    // from one where nothing was bought. The comparison above has to come first, as it needs the
    // copy from the last opening.
    if (subScene == SubSceneIdUpgrade) upgradesBefore_ = UpgradeLevels;
    if (subScene == SubSceneIdLevelComplete) {
        // The same result window serves the kitchen, the spell puzzle and the dragon lesson, so
        // the scene beneath it decides what has just ended.
        if (CKEngine::GetCurrentScene() != SceneIdGame) {
            if (CKEngine::GetCurrentScene() == SceneIdNewSpell) {
                ++puzzlesSolved;
                side_ = {CampaignLevelRecord::Puzzle, currentLevel_};
                // The profile is not checked at once: the flag holds the check back until the map
                // or the shop is reached and CheckAfterSideScene runs.
                sideCheck_ = true;
            }
            if (CKEngine::GetCurrentScene() == SceneIdTeachBeasty) {
                ++lessonsTaken;
                // Only a won lesson asks for a profile check; a lost one is just counted as taken.
                if (SceneTeachBeasty.Model().End() == lesson::LessonEnd::Won) {
                    ++lessonsWon;
                    side_ = {CampaignLevelRecord::Lesson, -1};
                    sideCheck_ = true;
                }
                std::string counts;
                for (int c : SceneTeachBeasty.Model().Counts())
                    counts += " " + std::to_string(c);
                Note("lesson ended " +
                     std::to_string(static_cast<int>(SceneTeachBeasty.Model().End())) +
                     " with catches" + counts + " result won " +
                     std::to_string(SceneTeachBeasty.LastResult().won) + " reward " +
                     std::to_string(SceneTeachBeasty.LastResult().reward));
            }
            Note("result window of scene " + std::to_string(CKEngine::GetCurrentScene()));
        } else {
            ++resultWindows;
            // The result is stored here and handled by OnMap, once the window has closed and the
            // map is up. The attempts field stays 0 until then, because OnMap fills it in.
            levelEnded_ = true;
            const LevelResult& r = SceneGame.GetLastResult();
            last_ = {CampaignLevelRecord::Kitchen,
                     currentLevel_,
                     0,
                     r.rating,
                     r.walletAfter,
                     r.state,
                     r.best};
            ++attempts_;
            Note("result of level " + std::to_string(currentLevel_) + ": rating " +
                 std::to_string(last_.rating) + " money " +
                 std::to_string(SceneGame.GetLastResult().money));
            // A rating of 0 is a failed try. With three attempts allowed, the first two failures
            // lead back to the map and the same level, and the third ends the run.
            if (last_.rating == 0 && attempts_ >= options_.attemptsPerLevel) {
                Fail("level " + std::to_string(currentLevel_) + " failed " +
                     std::to_string(attempts_) + " times");
                return;
            }
        }
    } else if (subScene == SubSceneIdNone && scene == SceneIdTeachBeasty &&
               scene_ != SceneIdTeachBeasty) {
        ++lessonsStarted_;
        // Arrive has just released the left button, so the lesson has to press it again before the
        // dragon can be led.
        lessonHolding_ = false;
        Note("dragon lesson");
    } else if (subScene == SubSceneIdNone && scene == SceneIdGame && scene_ != SceneIdGame) {
        // This number also tells ClickKind when the shelf points it remembers belong to an earlier
        // opening. A panel that closes over a running level does not raise it, because the scene
        // stays the same.
        ++levelOpenings_;
        // The start is set only when none is running, so failed tries and shop visits in between
        // count towards the location's frames. OnMap sets it back to -1 when the location is done.
        if (locationStart_ < 0) locationStart_ = frames_;
    } else if (subScene == SubSceneIdNone && scene == SceneIdStory && scene_ != SceneIdStory) {
        ++storiesSeen;
        if (StoryPart == StoryEnd) endStorySeen = true;
        Note("story");
    } else if (subScene == SubSceneIdNone && scene == SceneIdShop && scene_ != SceneIdShop) {
        ++shopVisits;
        // The limit on shop clicks is per visit, so it starts again here.
        shopClicks_ = 0;
    } else if (subScene == SubSceneIdNone && scene == SceneIdNewSpell &&
               scene_ != SceneIdNewSpell) {
        puzzleMoves_ = 0;
    }
}

void CampaignBot::OnFrame(int) {
    ++frames_;
    // The fake kit keeps every quad drawn; a long run keeps none.
    kit_.ClearRecords();
    // The fake kit's sounds never run out by themselves: each lasts half a second here.
    if (frames_ % 30 == 0) kit_.ScriptStreamsEnd();
    // Nothing is planned or sent after the end; the kit is given a frame limit of 0 on each
    // remaining call.
    if (finished_) {
        kit_.ScriptFrameLimit(0);
        return;
    }
    if (frames_ > options_.frameBudget) {
        Fail("the campaign ran out of frames");
        return;
    }
    const int scene = CKEngine::GetCurrentScene();
    const int subScene = CKEngine::GetCurrentSubScene();
    // Arrive compares the new scene and panel with the stored ones, so the stored ones may change
    // only after it returns. Both counters restart at 0 and are raised below, so a handler sees 1
    // on the first frame.
    if (scene != scene_ || subScene != subScene_) {
        Note("scene " + std::to_string(scene) + " panel " + std::to_string(subScene));
        Arrive(scene, subScene);
        scene_ = scene;
        subScene_ = subScene;
        sceneFrames_ = 0;
        idleFrames_ = 0;
    }
    ++sceneFrames_;
    // This keeps counting while queued steps play. A handler that set it to 0 and queued 33 steps
    // finds it at 34 when it is next called, so a wait of 30 frames is then already over.
    ++idleFrames_;
    // Queued input comes before any new decision, so a handler may assume that all it asked for
    // before has been sent.
    if (!queue_.empty()) {
        RunQueue();
        return;
    }
    // A panel lies over its scene and takes the input, so while one is open the scene's own
    // handler is not run.
    if (subScene != SubSceneIdNone) {
        switch (subScene) {
            case SubSceneIdTutorial:
                OnTutorial();
                return;
            case SubSceneIdLevelComplete:
                OnResult();
                return;
            case SubSceneIdNeedShop:
                OnNeedShop();
                return;
            case SubSceneIdStartBeasty:
                OnLessonStart();
                return;
            case SubSceneIdUpgrade:
                OnUpgrade();
                return;
            default:
                OnOtherPanel(subScene);
                return;
        }
    }
    switch (scene) {
        case SceneIdMenu:
            OnMenu();
            break;
        case SceneIdStory:
            OnStory();
            break;
        case SceneIdLevelsMap:
            OnMap();
            break;
        case SceneIdGame:
            OnGame();
            break;
        case SceneIdShop:
            OnShop();
            break;
        case SceneIdNewSpell:
            OnNewSpell();
            break;
        case SceneIdTeachBeasty:
            OnLesson();
            break;
        case SceneIdLoading:
            // The loading thread works in real time. The frame waits until it has done, so
            // that the loading scene runs the same frames, and draws the same random
            // numbers, on every run.
            if (sceneFrames_ > 1) WaitFor([] { return LoadProgress.load() >= 100; }, "loading");
            break;
        default:
            if (sceneFrames_ > 20000) Fail("stuck in scene " + std::to_string(scene));
            break;
    }
}

void CampaignBot::OnMenu() {
    CSceneMenu& menu = SceneMenu;
    if (sceneFrames_ > 30000) {
        Fail("stuck in the menu");
        return;
    }
    // The menu must be at rest and the last input at least ten frames old; a click during a page
    // change could land on the wrong page.
    if (menu.GetMenuState() != MenuIdle || idleFrames_ < 10) return;
    idleFrames_ = 0;
    if (menu.GetMenuPage() == MenuPageNameEntry) {
        // The name is typed only into an empty field. If Enter is not taken the first time, the
        // next round presses it again without typing the name twice.
        if (menu.GetTypedName().empty()) Type(u"Campaign");
        Key(kKeyEnter, 10);
        return;
    }
    if (menu.GetMenuPage() == MenuPageMain) {
        if (quitting_) {
            // This is set when the click on Quit is queued, not when the game has closed. Quit is
            // 100 below Play, at y 553.
            exitedThroughMenu = true;
            Click(kPlayX, kPlayY + 100, 20);
        } else {
            Click(kPlayX, kPlayY, 20);
        }
    }
}

void CampaignBot::WaitFor(const std::function<bool()>& done, const char* what) {
    // This blocks inside the frame, so the frame count stands still while the thread works. The
    // limit is therefore in real time, since the frame budget could never run out here. After a
    // timeout the run is marked as failed and the caller goes on.
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(5)) {
            Fail(std::string("waited five minutes for the ") + what);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CampaignBot::OnStory() {
    // The story reads its pictures on a thread of its own: frames wait for it likewise.
    WaitFor([] { return !StoryLoading.load(); }, "story");
    // The story is watched to its end; one that does not end is closed with Escape.
    if (sceneFrames_ > 30000 && idleFrames_ > 120) {
        idleFrames_ = 0;
        Key(kKeyEscape);
    }
    // From frame 30001 Escape is sent about every 121 frames, so the story gets some fifty chances
    // to close before this gives up.
    if (sceneFrames_ > 36000) Fail("stuck in the story");
}

bool CampaignBot::CheckAfterSideScene() {
    // Returns true when the caller may go on, which includes having nothing to check. The flag is
    // cleared before the callback runs, so each side scene is checked once. The callback answers
    // with a description of the fault, or with an empty text when the profile is as expected.
    if (!sideCheck_) return true;
    sideCheck_ = false;
    if (!afterLevel) return true;
    const std::string fault = afterLevel(side_);
    Note(std::string("profile checked after the ") +
         (side_.kind == CampaignLevelRecord::Puzzle ? "puzzle" : "lesson"));
    if (fault.empty()) return true;
    Fail(std::string(side_.kind == CampaignLevelRecord::Puzzle ? "after the puzzle: "
                                                               : "after the lesson: ") +
         fault);
    return false;
}

void CampaignBot::OnMap() {
    CSceneLevelsMap& map = SceneLevelsMap;
    if (!CheckAfterSideScene()) return;
    if (levelEnded_) {
        // The stored result is used up on the first frame on the map, before the fade is waited
        // for, so a level is recorded once however long the bot stays here. A rating of 0 records
        // nothing and keeps the attempts, and the level is then clicked again below.
        levelEnded_ = false;
        CampaignLevelRecord record = last_;
        record.attempts = attempts_;
        if (record.rating != 0) {
            levels_.push_back(record);
            ++passed_;
            Note("level " + std::to_string(currentLevel_) + " passed after " +
                 std::to_string(attempts_) + " attempts, wallet " + std::to_string(Wallet));
            if (afterLevel) {
                const std::string fault = afterLevel(record);
                if (!fault.empty()) {
                    Fail("after level " + std::to_string(currentLevel_) + ": " + fault);
                    return;
                }
            }
            // A location holds 20 levels: level 19 closes index 0 and level 39 closes index 1. The
            // last wanted level closes its location early, so with 25 as the last, index 1 covers
            // only levels 20 to 25.
            if (currentLevel_ % 20 == 19 || currentLevel_ >= options_.lastLevel) {
                locationFrames_[static_cast<std::size_t>(currentLevel_ / 20)] =
                    frames_ - locationStart_;
                locationStart_ = -1;
            }
            if (currentLevel_ >= options_.lastLevel) quitting_ = true;
            attempts_ = 0;
        }
    }
    if (sceneFrames_ < kMapFadeFrames + 10 || idleFrames_ < 30) return;
    // A scene is already on its way, so another click would be wasted or could change the choice.
    if (map.GetPendingScene() != 0) return;
    if (sceneFrames_ > 60000) {
        Fail("stuck on the map");
        return;
    }
    idleFrames_ = 0;
    if (quitting_) {
        // Back to the menu through the panel's first button, and out through Quit there.
        ClickPanelButton(map.GetBottomPanel(), MapPanelMenu, 30);
        return;
    }
    // The open level with the lowest number is played next. After a failed try that is normally
    // the same level, and the attempts go on counting; a different level starts them from 0.
    int next = -1;
    for (int level = 0; level < kLevelCount; ++level) {
        if (LevelState[static_cast<std::size_t>(level)] == LevelOpen) {
            next = level;
            break;
        }
    }
    if (next < 0) {
        Fail("no open level on the map");
        return;
    }
    if (next != currentLevel_) {
        currentLevel_ = next;
        attempts_ = 0;
    }
    CKCButton& button = map.GetLevelButton(next);
    Click(button.GetX() + button.GetWidth() / 2, button.GetY() + button.GetHeight() / 2, 30);
}

void CampaignBot::OnTutorial() {
    CSubSceneTutorial& tip = SubSceneTutorial;
    if (tip.TutorialMode == TutorialModeCredits) {
        // The closing parade's captions: watched to the end.
        ++paradeFrames;
        return;
    }
    // A tip that still delays clicks or is in its late phase would not take the key, so the bot
    // looks again on the next frame.
    if (tip.ClickDelay != 0 || tip.TipPhase >= 100 || idleFrames_ < 20) return;
    idleFrames_ = 0;
    // This spot near the top edge serves tips that want no special object, and also those whose
    // object is not in the kitchen.
    float x = 640, y = 20;
    if (tip.TutorialMode == TutorialModeGame && CKEngine::GetCurrentScene() == SceneIdGame) {
        const int kind = TipObject(tip.TipStep);
        if (kind >= 0) {
            CCObject* o = SceneGame.ObjectOf(kind);
            if (o != nullptr) {
                x = o->GetX() + o->GetWidth() / 2;
                y = o->GetY() + o->GetHeight() / 2;
            }
        }
    }
    Note("tip " + std::to_string(tip.TutorialMode) + "/" + std::to_string(tip.TipStep));
    ++tipsClosed;
    // The pointer goes ahead and rests for two frames before Space is pressed, because some tips
    // close only while it is over their object.
    queue_.push_back({Input::Move, x, y});
    Wait(2);
    Key(kKeySpace, 10);
}

void CampaignBot::OnResult() {
    CSubSceneComplete& result = SubSceneComplete;
    // The window is left alone while it opens. After that Escape is pressed again whenever 30
    // frames have passed, so it does not matter whether one press only finishes the counting.
    if (idleFrames_ < 30 || result.phase == ResultOpening) return;
    idleFrames_ = 0;
    // Escape counts the lines up at once, then goes on: to the map, or after the last
    // level to the end story.
    Key(kKeyEscape, 5);
    if (sceneFrames_ > 5000) Fail("stuck in the result window");
}

void CampaignBot::OnNeedShop() {
    if (idleFrames_ < 40) return;
    idleFrames_ = 0;
    CKCBlinkButton& shop = SubSceneNeedShop.ShopButton;
    // The button's place is relative to its frame, so the frame's corner is added to get a point
    // on the screen. The purchase and lesson windows work the same way.
    Click(SubSceneNeedShop.FrameX() + shop.GetX() + shop.GetWidth() / 2,
          SubSceneNeedShop.FrameY() + shop.GetY() + shop.GetHeight() / 2, 10);
    if (sceneFrames_ > 3000) Fail("stuck at the need-shop notice");
}

void CampaignBot::ClickPanelButton(CCBottomPanel& panel, std::int32_t id, int settle) {
    // A panel element may exist without a button, so both cases are refused before the button is
    // used.
    const BottomPanelElement* element = panel.GetElement(id);
    if (element == nullptr || !element->button) {
        Fail("no bottom panel button " + std::to_string(id));
        return;
    }
    CKCButton& b = *element->button;
    Click(panel.GetX() + b.GetX() + b.GetWidth() / 2, panel.GetY() + b.GetY() + b.GetHeight() / 2,
          settle);
}

void CampaignBot::OnShop() {
    CSceneShop& shop = SceneShop;
    if (!CheckAfterSideScene()) return;
    if (sceneFrames_ > 30000) {
        Fail("stuck in the shop");
        return;
    }
    if (sceneFrames_ < kShopFadeFrames + 20 || idleFrames_ < 30 || shop.GetLeaveCounter() != 0)
        return;
    idleFrames_ = 0;
    // The zone the shop points at, while the wallet pays for it.
    const std::int32_t zone = shop.GetRecommendedZone();
    // The dragon's lesson is taken once, when the shop first points at it.
    const bool lesson = zone == ShopZoneTeachBeasty && lessonsStarted_ == 0;
    // A zone is clicked only when its next offer can be paid, except for the lesson, whose price
    // is checked by its own start panel. At most 40 clicks are made per visit, so a zone that
    // stays recommended without a purchase cannot hold the bot in the shop; after that it leaves.
    if (zone != ShopZoneNone && shopClicks_ < 40 &&
        (lesson ||
         (zone != ShopZoneTeachBeasty && OfferForZone(zone, UpgradeLevels).price <= Wallet))) {
        ++shopClicks_;
        CKCImage& picture = shop.GetZoneImage(zone);
        Note("shop zone " + std::to_string(zone) + " wallet " + std::to_string(Wallet));
        Click(picture.GetX() + picture.GetWidth() / 2, picture.GetY() + picture.GetHeight() / 2,
              20);
        return;
    }
    ClickPanelButton(shop.GetBottomPanel(), ShopPanelLeave, 30);
}

void CampaignBot::OnUpgrade() {
    CSubSceneBuyUpgrade& window = SubSceneBuyUpgrade;
    if (sceneFrames_ > 3000) {
        Fail("stuck in the purchase window");
        return;
    }
    if (idleFrames_ < 40) return;
    idleFrames_ = 0;
    // A window sells at most once: after a purchase, or with no price or too little money, the
    // same click goes to the close button. The purchase is counted in Arrive once the window is
    // gone.
    const bool buy =
        !window.GetPurchaseMade() && window.GetOfferPrice() > 0 && window.GetOfferPrice() <= Wallet;
    if (buy) {
        Note("buy zone " + std::to_string(window.GetZone()) + " for " +
             std::to_string(window.GetOfferPrice()));
    }
    CKCBlinkButton& b = buy ? window.GetBuyButton() : window.GetCloseButton();
    CKCFrame& frame = window.GetFrame();
    Click(frame.GetX() + b.GetX() + b.GetWidth() / 2, frame.GetY() + b.GetY() + b.GetHeight() / 2,
          10);
}

void CampaignBot::Drag(float x0, float y0, float x1, float y1) {
    queue_.push_back({Input::Move, x0, y0});
    queue_.push_back({Input::LeftDown, x0, y0});
    // In small steps, as a hand moves: a block slides only as far as the board lets it.
    constexpr int kSteps = 12;
    // The last step has t equal to 1, so the pointer ends on the target before the button is
    // released. A drag of 60 moves 5 per frame.
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        queue_.push_back({Input::Move, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
    }
    queue_.push_back({Input::LeftUp, x1, y1});
    Wait(3);
}

void CampaignBot::OnNewSpell() {
    CSceneNewSpell& puzzle = SceneNewSpell;
    // Two limits guard the puzzle: frames catch one that takes no input, and moves catch one that
    // takes input without getting solved.
    if (sceneFrames_ > 60000 || puzzleMoves_ > 400) {
        Fail("stuck in the spell puzzle at stage " + std::to_string(puzzle.GetStage()) + " after " +
             std::to_string(puzzleMoves_) + " moves");
        return;
    }
    if (idleFrames_ < 10) return;
    idleFrames_ = 0;
    if (puzzle.IsHintVisible() || puzzle.IsHolding()) {
        // A press closes the hint; a drag held through a tip ends with the next release.
        const float x = MouseX, y = MouseY;
        Click(x, y, 5);
        return;
    }
    if (puzzle.GetStage() == NewSpellBlocks) {
        SpellBoard& board = puzzle.Board();
        const HintMove move = solver_.FindHintMove(board);
        // The solver numbers the key as piece 0 and the blocks from 1, while the board numbers its
        // blocks from 0, so piece 3 is Block(2).
        const PuzzleBlock& p = move.piece == 0 ? board.Key() : board.Block(move.piece - 1);
        const float ox = puzzle.BoardOriginX(), oy = puzzle.BoardOriginY();
        const float x0 = ox + static_cast<float>(p.x + p.w / 2);
        const float y0 = oy + static_cast<float>(p.y + p.h / 2);
        ++puzzleMoves_;
        // The block is held at its middle and dragged by the difference between its wanted and
        // present corner, so the point held does not affect where it ends up.
        Drag(x0, y0, x0 + static_cast<float>(move.x - p.x), y0 + static_cast<float>(move.y - p.y));
        return;
    }
    if (puzzle.GetStage() == NewSpellPapers) {
        SpellPapers& papers = puzzle.Papers();
        int a = 0, b = 0;
        // HintPair fills a and b with two pieces to be joined; without such a pair there is
        // nothing to drag.
        if (papers.Complete() || !papers.HintPair(a, b)) return;
        Note("papers " + std::to_string(a) + " " + std::to_string(b) + " at " +
             std::to_string(papers.Piece(a).x) + "," + std::to_string(papers.Piece(a).y) + " " +
             std::to_string(papers.Piece(b).x) + "," + std::to_string(papers.Piece(b).y));
        // Piece b goes beside piece a, where the sheet has it.
        const PaperOffset la = PaperLayout(papers.Spell(), a);
        // The layout gives each piece its place on the finished sheet, so the difference between
        // two places is the distance the pieces need on the screen. With a at 300 on the screen, a
        // at 40 in the layout and b at 160, b belongs at 300 + 160 - 40 = 420.
        const PaperOffset lb = PaperLayout(papers.Spell(), b);
        const PaperPiece& pa = papers.Piece(a);
        const PaperPiece& pb = papers.Piece(b);
        const float tx = static_cast<float>(pa.x) + lb.x - la.x;
        const float ty = static_cast<float>(pa.y) + lb.y - la.y;
        float gx = 0, gy = 0;
        bool found = false;
        // A sheet growing over the screen's edge is first moved back to the top left.
        const bool offScreen =
            tx < 0 || ty < 0 || tx + static_cast<float>(pb.w) > ScreenWidth ||
            ty + static_cast<float>(pb.h) > ScreenHeight - SpellPapers::kFreeBottom;
        // The shift would put the finished sheet's corner at 20, 20, measured from piece 0, while
        // the drag takes hold of the group that contains a. With piece 0 at 500 and its layout
        // place at 40, the shift is 20 + 40 - 500 = -440.
        if (offScreen) {
            const PaperPiece& p0 = papers.Piece(0);
            const PaperOffset l0 = PaperLayout(papers.Spell(), 0);
            const float hx = 20 + l0.x - static_cast<float>(p0.x);
            const float hy = 20 + l0.y - static_cast<float>(p0.y);
            for (int dy = 4; dy < pa.h && !found; dy += 6) {
                for (int dx = 4; dx < pa.w && !found; dx += 6) {
                    // PieceAt names the piece found at a point, so an overlapping piece of another
                    // group is passed over. A point on any piece joined to a will do, since it
                    // moves the same group.
                    const int at = papers.PieceAt(pa.x + dx, pa.y + dy);
                    if (at >= 0 && papers.SameGroup(at, a)) {
                        gx = static_cast<float>(pa.x + dx);
                        gy = static_cast<float>(pa.y + dy);
                        found = true;
                    }
                }
            }
            // A shift of zero would be a drag that changes nothing and would be repeated forever,
            // so in that case the bot goes on to place b.
            if (found && (hx != 0 || hy != 0)) {
                ++puzzleMoves_;
                Drag(gx, gy, gx + hx, gy + hy);
                return;
            }
            // The point found belongs to the group of a. It is dropped so that the search below
            // looks for a point on b.
            found = false;
        }
        // A point of b that is on top.
        for (int dy = 4; dy < pb.h && !found; dy += 6) {
            for (int dx = 4; dx < pb.w && !found; dx += 6) {
                const int at = papers.PieceAt(pb.x + dx, pb.y + dy);
                if (at >= 0 && papers.SameGroup(at, b)) {
                    gx = static_cast<float>(pb.x + dx);
                    gy = static_cast<float>(pb.y + dy);
                    found = true;
                }
            }
        }
        if (!found) {
            // Covered by the sheet: the sheet moves to the other side of the screen.
            float sheetW = 0;
            // The width is that of the finished sheet, taken over all pieces with their layout
            // places, so there is room even for parts not joined yet.
            for (int i = 0; i < papers.Count(); ++i)
                sheetW = std::max(sheetW, PaperLayout(papers.Spell(), i).x +
                                              static_cast<float>(papers.Piece(i).w));
            const PaperPiece& p0 = papers.Piece(0);
            const PaperOffset l0 = PaperLayout(papers.Spell(), 0);
            // The sheet goes to the side where b is not. With a screen 1280 wide, a sheet of 500
            // and b on the left, the sheet's left edge goes to 1280 - 500 - 10 = 770.
            const bool bRight = pb.x + pb.w / 2 > ScreenWidth / 2;
            const float homeX = bRight ? 10 : static_cast<float>(ScreenWidth) - sheetW - 10;
            const float hx = homeX + l0.x - static_cast<float>(p0.x);
            const float hy = 10 + l0.y - static_cast<float>(p0.y);
            for (int dy = 4; dy < pa.h && !found; dy += 6) {
                for (int dx = 4; dx < pa.w && !found; dx += 6) {
                    const int at = papers.PieceAt(pa.x + dx, pa.y + dy);
                    if (at >= 0 && papers.SameGroup(at, a)) {
                        gx = static_cast<float>(pa.x + dx);
                        gy = static_cast<float>(pa.y + dy);
                        found = true;
                    }
                }
            }
            // With no point to hold on either piece nothing is sent and no move is counted; the
            // limit on frames ends the puzzle if this does not change.
            if (!found) return;
            ++puzzleMoves_;
            Drag(gx, gy, gx + hx, gy + hy);
            return;
        }
        ++puzzleMoves_;
        // Only the distance from b's present place to its wanted one matters, so the drag is right
        // whichever point of the group is held.
        Drag(gx, gy, gx + tx - static_cast<float>(pb.x), gy + ty - static_cast<float>(pb.y));
    }
}

void CampaignBot::OnLesson() {
    lesson::LessonModel& model = SceneTeachBeasty.Model();
    if (sceneFrames_ > 20000) {
        Fail("stuck in the dragon lesson");
        return;
    }
    if (model.Finished() || sceneFrames_ < 40) return;
    // The dragon follows the pointer while the button is held.
    if (!lessonHolding_) {
        // The lesson talks to the kit directly instead of through the queue, because it has to
        // steer on every frame and a queued step would hold up the next decision. The button goes
        // down once and stays down until Arrive releases it.
        lessonHolding_ = true;
        kit_.ScriptMouse(64, 450);
        kit_.ScriptKey(kButtonLeft, true);
        return;
    }
    const auto& slots = model.Slots();
    const int column = model.Column();
    // A brick in a column the dragon stands in or runs through, low enough to hit it.
    auto brickAt = [&](int k, float from) {
        // The range takes in its upper limit and leaves out 560, below which a brick no longer
        // counts as a danger.
        const lesson::LessonSlot& s = slots[static_cast<std::size_t>(k)];
        return s.active && s.kind == lesson::kBrickKind && s.y >= from && s.y < 560;
    };
    // Turning and running a column away takes some 40 frames: the dragon leaves early.
    auto brickNear = [&](int k) { return brickAt(k, k == column ? 250.0f : 370.0f); };
    // The starting column is left out, as the dragon is leaving it, but the target column is
    // tested. A brick at 300 is a threat in the dragon's own column, where the limit is 250, but
    // does not yet close another column, where it is 370.
    auto pathSafe = [&](int from, int to) {
        for (int k = std::min(from, to); k <= std::max(from, to); ++k)
            if (k != from && brickNear(k)) return false;
        return true;
    };
    int target = -1;
    float soonest = 1e9f;
    for (int k = 0; k < lesson::kSlotCount; ++k) {
        const lesson::LessonSlot& s = slots[static_cast<std::size_t>(k)];
        if (!s.active || s.kind == lesson::kBrickKind || s.y >= 496) continue;
        // Frames until it reaches the catch, against the frames the run there takes.
        const float eta = (470 - s.y) / 2;
        // A run costs 16 frames per column and 20 for setting off. A catch at 400 has (470 - 400)
        // / 2 = 35 frames left, or 47 with the allowance of 12: one column away costs 36 and is
        // tried, two columns cost 52 and are given up.
        const int travel = std::abs(k - column) * 16 + (k != column ? 20 : 0);
        if (static_cast<float>(travel) > eta + 12 || !pathSafe(column, k)) continue;
        if (brickNear(column) && k == column) continue;
        // The catch that arrives first wins, and on a tie the column further left is kept.
        if (eta < soonest) {
            soonest = eta;
            target = k;
        }
    }
    // With no catch to run for, a brick overhead still makes the dragon step aside. The right
    // neighbour is looked at last and so wins when both are free. If neither is free the target
    // stays -1 and the pointer stays where it is.
    if (brickNear(column) && (target < 0 || target == column)) {
        for (int k : {column - 1, column + 1}) {
            if (k >= 0 && k < lesson::ColumnCount(ScreenWidth) && !brickNear(k)) target = k;
        }
    }
    if (target >= 0) kit_.ScriptMouse(static_cast<float>(target * lesson::kColumnWidth + 64), 450);
}

void CampaignBot::OnLessonStart() {
    if (sceneFrames_ > 3000) {
        Fail("stuck at the lesson's start panel");
        return;
    }
    if (idleFrames_ < 60) return;
    idleFrames_ = 0;
    CSubSceneStartBeasty& panel = SubSceneStartBeasty;
    // The count of lessons goes up only when the lesson scene opens, so after one lesson the panel
    // is always cancelled, and likewise when the wallet is too small.
    const bool start = lessonsStarted_ == 0 && panel.GetOffer().price <= Wallet;
    CKCBlinkButton& b = start ? panel.GetStartButton() : panel.GetCancelButton();
    if (start) Note("lesson for " + std::to_string(panel.GetOffer().price));
    CKCFrame& frame = panel.GetFrame();
    Click(frame.GetX() + b.GetX() + b.GetWidth() / 2, frame.GetY() + b.GetY() + b.GetHeight() / 2,
          10);
}

void CampaignBot::OnOtherPanel(int subScene) {
    if (sceneFrames_ > 3000) Fail("stuck at panel " + std::to_string(subScene));
    if (idleFrames_ < 60) return;
    idleFrames_ = 0;
    // A cup won is looked at and closed with a key; a pause is left with Escape.
    if (subScene == SubSceneIdCups) {
        // The first key goes out at frame 60 and a repeat would come at frame 120, so the limit of
        // 100 counts a cup once even when the panel needs a second key.
        if (sceneFrames_ < 100) ++cupsSeen;
        Key(kKeySpace, 5);
    } else {
        Key(kKeyEscape, 5);
    }
}

// --- The level ---

void CampaignBot::OnGame() {
    CSceneGame& game = SceneGame;
    if (game.HasLevelEnded()) return;
    // The fade is waited for, but no longer than 200 frames, so a counter that never reaches 0
    // does not keep the bot from playing.
    if (game.GetFadeInCounter() > 0 && sceneFrames_ < 200) return;
    if (sceneFrames_ > 400000) {
        Fail("stuck in level " + std::to_string(currentLevel_));
        return;
    }
    if (idleFrames_ < 3) return;
    idleFrames_ = 0;
    PlayStep(game);
    // A hand that waits for a holder that never frees sends its item home, as a player
    // would put it down to get on with the work.
    if (!queue_.empty() || LevelModel::Hand.IsEmpty()) {
        // Only steps that queue nothing while the hand is full count as stalled. They come every
        // three frames, so the item goes home after roughly 300 frames without any action.
        stalledSteps_ = 0;
    } else if (++stalledSteps_ > 100) {
        stalledSteps_ = 0;
        Note("the hand is stuck with " + ToUtf8(LevelModel::Hand.Describe()));
        RightClick(3);
    }
}

bool CampaignBot::ClickKind(CSceneGame& game, int kind) {
    // Returns whether a click was queued. The kinds fall into three groups, because additions and
    // spell runes are parts of a larger object and have no place of their own to look up by kind.
    float x = 0, y = 0;
    if (options_.traceClicks)
        Note("click " + std::to_string(kind) + " hand " + ToUtf8(LevelModel::Hand.Describe()));
    if (kind >= ObjectCherry && kind <= ObjectParasol) {
        CCOAdditions& shelf = game.Additions();
        const int want = kind - ObjectCherry;
        // The middle of the addition's picture: near its edge the dragon beside the shelf may
        // take the click and eat what is held. The shelf keeps its place through a level:
        // its pictures are looked for once.
        std::vector<std::pair<float, float>>& points = shelfPoints_[static_cast<std::size_t>(want)];
        // Searching the shelf takes 200 rows of 320 points, or 64000 lookups for one addition, so
        // the points are kept. All of them are dropped when another level has been opened, as its
        // shelf may be laid out differently.
        if (shelfLevel_ != levelOpenings_) {
            for (auto& p : shelfPoints_)
                p.clear();
            shelfLevel_ = levelOpenings_;
        }
        if (points.empty()) {
            for (float py = 0; py < 800; py += 4) {
                for (float px = 0; px < 1280; px += 4) {
                    const Dish d = shelf.GetContentAt(px, py);
                    if (d.type == DishAddition && d.additions[0] == want)
                        points.push_back({px, py});
                }
            }
        }
        float sx = 0, sy = 0;
        int n = 0;
        for (const auto& [px, py] : points) {
            sx += px;
            sy += py;
            ++n;
        }
        // The addition is not on the shelf, so there is nowhere to click. The points stay empty
        // and are searched for again on the next call.
        if (n == 0) return false;
        x = sx / static_cast<float>(n);
        y = sy / static_cast<float>(n);
    } else if (kind >= ObjectLightingSpell && kind <= ObjectSparklingSpell) {
        CCOSpellList& list = game.SpellList();
        // Runes are numbered from 1, so the first spell kind gives rune 1. Their places are
        // relative to the list.
        CKCImage& rune = list.RuneImage(kind - ObjectLightingSpell + 1);
        x = list.GetX() + rune.GetX() + rune.GetWidth() / 2;
        y = list.GetY() + rune.GetY() + rune.GetHeight() / 2;
    } else {
        CCObject* o = game.ObjectOf(kind);
        if (o == nullptr) return false;
        x = o->GetX() + o->GetWidth() / 2;
        y = o->GetY() + o->GetHeight() / 2;
    }
    Click(x, y, 3);
    return true;
}

bool CampaignBot::ServeSeat(CSceneGame& game, int seat) {
    CCClient* figure = game.SeatFigure(seat);
    if (figure == nullptr || !figure->IsReady()) return false;
    float x = 0, y = 0;
    // The figure's own hit test picks the point instead of the middle of its picture, so the click
    // lands where the figure really takes it. The search covers the band from 80 to 520 and can
    // take up to 74 rows of 214 points.
    if (!FindPoint([&] { return figure->HitTestMouse(); }, 0, 80, 1280, 520, x, y)) return false;
    Click(x, y, 3);
    return true;
}

void CampaignBot::Discard(CSceneGame& game) {
    // The dragon eats what the hand holds. In a level without it, a right click sends the item
    // home instead.
    if (LevelModel::IsPresent(ObjectDragon) && game.ObjectOf(ObjectDragon) != nullptr) {
        ClickKind(game, ObjectDragon);
        return;
    }
    RightClick(3);
}

void CampaignBot::PlayStep(CSceneGame& game) {
    struct Wanted {
        int seat;
        Dish item;
    };
    // Every item still to be served, the least patient customer's first.
    std::vector<Wanted> wanted;
    // The cake and the drink of one customer are separate entries, as each is made and served on
    // its own. A customer whose figure is not ready is left out, because a click could not serve
    // them yet.
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const SeatOrder& s = LevelModel::Seats[static_cast<std::size_t>(seat)];
        CCClient* figure = game.SeatFigure(seat);
        if (s.state != SeatWaiting || figure == nullptr || !figure->IsReady()) continue;
        if (!s.cake.IsEmpty() && !s.cakeServed) wanted.push_back({seat, s.cake});
        if (!s.drink.IsEmpty() && !s.drinkServed) wanted.push_back({seat, s.drink});
    }
    // The stable sort keeps entries of equal patience in seat order, with a customer's cake before
    // the drink, so the same state gives the same choice on every run.
    std::stable_sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) {
        return LevelModel::Seats[static_cast<std::size_t>(a.seat)].patience <
               LevelModel::Seats[static_cast<std::size_t>(b.seat)].patience;
    });
    auto slot = [](int kind) -> const ObjectSlot& {
        return LevelModel::ObjectSlots[static_cast<std::size_t>(kind)];
    };
    // An item is worth keeping as long as at least one open order can still be made from it.
    auto useful = [&](const Dish& d) {
        for (const Wanted& w : wanted)
            if (LevelModel::CanBecome(d, w.item)) return true;
        return false;
    };
    auto ready = [&](int kind) { return Ready(game.ObjectOf(kind)) && !slot(kind).working; };
    // An oven stays busy while it holds its cake: it is done once its work is.
    auto baked = [&](int oven) {
        // This looks at the oven's slot and not at Ready, which would refuse an oven that still
        // holds its finished cake.
        return slot(oven).dish.IsCake() && !slot(oven).dish.dead && !slot(oven).working;
    };
    // Glazes count from 1 in the order of the machines, so glaze 1 is the chocolate machine and
    // glaze 2 the one after it. It must not be called with an empty glaze.
    auto machineOf = [](std::int32_t glaze) { return ObjectChocolateMachine + glaze - 1; };
    // The hand is copied, so all the choices below are made from one state even though the clicks
    // are only queued.
    const Dish hand = LevelModel::Hand;

    // 1. What the hand holds goes to a customer who asked for it.
    if (!hand.IsEmpty()) {
        // When two customers want the same thing the less patient one gets it. If no figure can be
        // clicked now, the steps below go on with the item still in hand.
        for (const Wanted& w : wanted) {
            if (w.item.Matches(hand) && ServeSeat(game, w.seat)) return;
        }
    }
    // 2. Ovens bake ahead for every cake form asked for; a burnt cake is thrown away.
    for (const Wanted& w : wanted) {
        // This comes before anything that depends on the hand, since an empty oven can be started
        // whatever is being held. Baking early means the cake is ready by the time a machine is
        // free.
        if (!w.item.IsCake()) continue;
        const int oven = ObjectRingForm + w.item.form;
        if (slot(oven).dish.IsEmpty()) {
            ClickKind(game, oven);
            return;
        }
    }
    // A burnt cake keeps its oven from counting as empty, so it has to be taken out before the
    // oven can bake again. It needs an empty hand, and the next call throws the cake away.
    if (hand.IsEmpty()) {
        for (int oven = ObjectRingForm; oven <= ObjectWaveForm; ++oven) {
            if (slot(oven).dish.dead && !slot(oven).working) {
                ClickKind(game, oven);
                return;
            }
        }
    }
    // Past this point a full hand holds something that can still become one of the orders.
    if (!hand.IsEmpty() && (hand.dead || !useful(hand))) {
        Discard(game);
        return;
    }
    if (hand.IsEmpty()) {
        // 3. Finished work waits in the machines and bottles: take what an order needs.
        for (int kind = ObjectChocolateMachine; kind <= ObjectChampagneBottle; ++kind) {
            const Dish d = slot(kind).dish;
            if (d.IsEmpty() || !ready(kind)) continue;
            // A cake is done when its top layer has a glaze, a glass when it has a liquid.
            // Anything else in a holder is still plain and is not fetched here.
            const bool done = d.IsCake() ? d.TopGlaze() != GlazeEmpty : d.liquid != LiquidEmpty;
            if (done && useful(d)) {
                ClickKind(game, kind);
                return;
            }
        }
        // Work left in a machine that no one wants any more blocks it.
        for (int kind = ObjectChocolateMachine; kind <= ObjectChampagneBottle; ++kind) {
            const Dish d = slot(kind).dish;
            // The item is only picked up here. On the next call the hand holds something useless
            // and Discard gets rid of it.
            if (!d.IsEmpty() && ready(kind) && !useful(d)) {
                ClickKind(game, kind);
                return;
            }
        }
        // 4. A baked cake goes to a free machine of the glaze its order begins with.
        for (const Wanted& w : wanted) {
            if (!w.item.IsCake()) continue;
            const int oven = ObjectRingForm + w.item.form;
            const int machine = machineOf(w.item.layers[0]);
            // The cake is left in the oven until its machine is free. Taken earlier, it would fill
            // the hand and keep every other order waiting.
            if (baked(oven) && slot(machine).dish.IsEmpty() && Ready(game.ObjectOf(machine))) {
                ClickKind(game, oven);
                return;
            }
        }
        // 5. A glass for a drink whose bottle is free.
        for (const Wanted& w : wanted) {
            if (!w.item.IsDrink()) continue;
            // Bottles stand in the order of the liquids, with water first, so the difference from
            // water is added to the water bottle's kind. The glass is picked up only when that
            // bottle is free, so the hand does not have to wait with it.
            const int bottle = ObjectWaterBottle + w.item.liquid - LiquidWater;
            if (slot(bottle).dish.IsEmpty() && Ready(game.ObjectOf(bottle))) {
                ClickKind(game, ObjectGlasses);
                return;
            }
        }
        return;
    }
    // The hand works towards the most urgent order it can still become and whose next
    // holder is free.
    auto advance = [&](const Dish& item) {
        // Returns true when this order has used up the step, and false when its next holder is
        // busy or nothing is left to add, so that the next order can be tried.
        if (item.IsCake()) {
            const int oven = ObjectRingForm + item.form;
            if (hand.TopGlaze() == GlazeEmpty) {
                // The bare layer is the top one, so its glaze stands at the number of layers less
                // one: a cake of two layers with a bare top takes layers[1].
                const int machine =
                    machineOf(item.layers[static_cast<std::size_t>(hand.Layers() - 1)]);
                if (!slot(machine).dish.IsEmpty() || !Ready(game.ObjectOf(machine))) return false;
                ClickKind(game, machine);
                return true;
            }
            if (hand.Layers() < item.Layers()) {
                // The second layer comes from the oven once its cake is baked.
                if (!baked(oven)) return false;
                // Clicking the oven with a glazed cake in hand puts the new layer on top. That
                // layer is bare, so a later step takes it to the machine for its own glaze.
                ClickKind(game, oven);
                return true;
            }
        } else if (item.IsDrink() && hand.liquid == LiquidEmpty) {
            const int bottle = ObjectWaterBottle + item.liquid - LiquidWater;
            if (!slot(bottle).dish.IsEmpty() || !Ready(game.ObjectOf(bottle))) return false;
            ClickKind(game, bottle);
            return true;
        }
        // Additions and the spell, once the base is right.
        for (int i = 0; i < item.Additions(); ++i) {
            // One addition is fetched per step, and those already on the item are skipped, so the
            // loop picks up where it left off on the next call.
            const std::int32_t a = item.additions[static_cast<std::size_t>(i)];
            if (!hand.HasAddition(a)) {
                ClickKind(game, ObjectCherry + a);
                return true;
            }
        }
        // The spell comes last, after every addition is in place.
        if (item.spell != SpellNone && hand.spell == SpellNone) {
            ClickKind(game, ObjectLightingSpell + item.spell - SpellLighting);
            return true;
        }
        return false;
    };
    for (const Wanted& w : wanted) {
        // The same item may fit several orders. The least patient customer comes first, and a
        // blocked order gives way to the next one, so the hand is idle only when none can move on.
        if (LevelModel::CanBecome(hand, w.item) && advance(w.item)) return;
    }
}
