// The new-spell puzzle scene on the fake kit: the board solved with drags, the stages that
// follow, the papers, the rune and the win, the skip, and the hints.

#include "tests/game/scenes/SpellPuzzleFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Spell 0's shortest way: the bottom block right, column 3's block down, the key right.
void SolveSpellZeroBoard(SpellPuzzleTest& t) {
    t.DragBoard(130, 310, 120, 0);
    t.DragBoard(190, 130, 0, 60);
    t.DragBoard(10, 150, 300, 0);
}

// Puts every piece where the sheet wants it around piece 0 and drops piece 0 on them.
void AssemblePapers(SpellPuzzleTest& t) {
    SpellPapers& p = t.scene->Papers();
    const int s = p.Spell();
    for (int i = 0; i < p.Count(); ++i) {
        const PaperOffset l = PaperLayout(s, i);
        p.SetPosition(i, 200 + static_cast<int>(l.x), 40 + static_cast<int>(l.y));
    }
    // A point that only piece 0 covers: its top-left corner.
    t.Down(201, 41);
    t.Up(201, 41);
}

// Solves spell 0's board and runs the key and the book to the papers stage.
void ReachPapers(SpellPuzzleTest& t) {
    t.OpenSpell(0);
    t.Run(1);
    SolveSpellZeroBoard(t);
    for (int frames = 0; t.scene->GetStage() == NewSpellBlocks && frames < 200; ++frames)
        t.Run(1);
    t.Run(kKeyLockFrames + kBookFrames);
}

}  // namespace

TEST_F(SpellPuzzleTest, SolvingTheBoardRunsTheStagesToTheWin) {
    OpenSpell(0);
    Run(1);
    ASSERT_EQ(scene->GetStage(), NewSpellBlocks);
    SolveSpellZeroBoard(*this);
    EXPECT_EQ(scene->Board().Key().x, 212);
    // The key's picture runs after it at 10 px a frame: 22 frames to pass 210.
    int frames = 0;
    while (scene->GetStage() == NewSpellBlocks && frames < 200) {
        Run(1);
        ++frames;
    }
    EXPECT_LE(frames, 25);
    ASSERT_EQ(scene->GetStage(), NewSpellKeyInLock);
    Run(kKeyLockFrames);
    ASSERT_EQ(scene->GetStage(), NewSpellOpenBook);
    Run(kBookFrames);
    ASSERT_EQ(scene->GetStage(), NewSpellPapers);
    EXPECT_EQ(scene->Papers().Count(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(scene->GetPieceImage(i).IsVisible());
        EXPECT_LE(scene->Papers().Piece(i).y + 110, ScreenHeight - 64);
    }
    AssemblePapers(*this);
    ASSERT_TRUE(scene->Papers().Complete());
    Run(1);  // noticed on the next frame
    ASSERT_EQ(scene->GetStage(), NewSpellDone);
    kit.ScriptStreamsEnd();
    Run(1);
    ASSERT_EQ(scene->GetStage(), NewSpellRune);
    const std::int32_t gold = scene->GetGoldTimer();
    Run(kRuneFrames - 1);
    EXPECT_EQ(scene->GetGoldTimer(), gold);  // the rune stops the countdown
    EXPECT_GT(scene->GetSpiralRadius(), 0.0);
    const std::int32_t before = Wallet;
    Run(1);
    EXPECT_NEAR(scene->GetSpiralRadius(), 0.0, 1e-6);  // two turns, ending at the centre
    EXPECT_EQ(Wallet, before + 500 + gold / 10);
    EXPECT_EQ(UpgradeLevels[24], 1);
    EXPECT_EQ(LevelState[5], LevelPassedGold);
    EXPECT_EQ(LevelState[6], LevelOpen);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdLevelComplete);
}

TEST_F(SpellPuzzleTest, EscapeSkipsWithoutPayingAndLearnsTheSpell) {
    OpenSpell(1);
    Run(3);
    const std::int32_t before = Wallet;
    scene->HandleEvent(CKEventKeyPress(27));
    EXPECT_EQ(Wallet, before);
    EXPECT_EQ(UpgradeLevels[25], 1);
    EXPECT_EQ(LevelState[25], LevelPassed);
    EXPECT_EQ(scene->GetLastOutcome().titleId, 23);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdLevelComplete);
}

TEST_F(SpellPuzzleTest, BlockHintCostsThirtySecondsPausesTheCountdownAndClosesOnAClick) {
    OpenSpell(1);
    Run(2);
    const std::int32_t gold = scene->GetGoldTimer();
    scene->PanelEventInt(1);
    ASSERT_TRUE(scene->IsHintVisible());
    EXPECT_EQ(scene->GetGoldTimer(), gold - kSpellHintCost);
    // Spell 1's first move: block 1 (120, 180) slides up to y 0; the ghost gets there.
    const float fromY = scene->BoardOriginY() + 180;
    EXPECT_FLOAT_EQ(scene->GetHintImageA().GetY(), fromY);
    Run(50 + 180);
    EXPECT_EQ(scene->GetGoldTimer(), gold - kSpellHintCost);
    EXPECT_FLOAT_EQ(scene->GetHintImageA().GetY(), scene->BoardOriginY());
    // The click closing the hint moves nothing.
    const PuzzleBlock held = scene->Board().Block(1);
    Down(scene->BoardOriginX() + 130, scene->BoardOriginY() + 190);
    EXPECT_FALSE(scene->IsHintVisible());
    EXPECT_FALSE(scene->IsHolding());
    EXPECT_EQ(scene->Board().Block(1).y, held.y);
    EXPECT_EQ(scene->GetHintCooldown(), kSpellHintCooldown);
    Run(1);
    EXPECT_EQ(scene->GetGoldTimer(), gold - kSpellHintCost - 1);
}

TEST_F(SpellPuzzleTest, CountdownStepsOntoZeroOnceAndTheWinThenPaysTheBase) {
    OpenSpell(2);
    Run(1);
    scene->SetGoldTimer(1);
    Run(1);
    EXPECT_EQ(scene->GetGoldTimer(), 0);
    Run(5);
    EXPECT_LT(scene->GetGoldTimer(), 0);
    const SpellOutcome out = ApplySpellWin(2, scene->GetGoldTimer());
    EXPECT_EQ(out.reward, 1500);
    EXPECT_EQ(out.titleId, 1);
}

namespace {
std::vector<int> shownTips;
void RecordTip(int step) {
    shownTips.push_back(step);
    NewSpellHintShown[static_cast<std::size_t>(step)] = 1;
}
}  // namespace

TEST_F(SpellPuzzleTest, TipsOpenInOrderAndTheDragGoesOnThroughTheReleaseTip) {
    shownTips.clear();
    NewSpellTutorial.showStep = RecordTip;
    OpenSpell(0);
    Run(36);
    EXPECT_TRUE(shownTips.empty());  // not before frame 36 of the board
    Run(2);
    EXPECT_EQ(shownTips, (std::vector<int>{0, 1}));
    // The first release opens tip 2 and keeps the block held: the next move still drags.
    const float x = scene->BoardOriginX() + 130, y = scene->BoardOriginY() + 310;
    Down(x, y);
    Move(x + 60, y);
    Up(x + 60, y);
    EXPECT_EQ(shownTips.back(), 2);
    EXPECT_TRUE(scene->IsHolding());
    Move(x + 120, y);
    EXPECT_EQ(scene->Board().Block(3).x, 240);
    Up(x + 120, y);
    EXPECT_FALSE(scene->IsHolding());
    // Tip 3 exactly when the countdown stands at 9000.
    scene->SetGoldTimer(9001);
    Run(1);
    EXPECT_EQ(shownTips.back(), 3);
    NewSpellTutorial.showStep = nullptr;
}

// The key and the blocks join the scene at each opening: they go through the same steps
// as every other component of it, with nothing misused.
TEST_F(SpellPuzzleTest, BoardPiecesFollowTheScenesPauseAndResume) {
    LogCapture log;
    OpenSpell(1);
    Run(1);
    scene->Pause();
    scene->Resume();
    Run(1);
    scene->Close();
    scene->Open();
    scene->Pause();
    scene->Resume();
    EXPECT_EQ(log.CountContaining(u"without initialize"), 0);
    EXPECT_EQ(log.CountContaining(u"Twice initialize"), 0);
}

// The key and the blocks join the scene at each opening and leave it at each closing, or
// when the key enters the lock: every time through a whole life of their own, never paused
// or resumed out of turn, whichever way the scene is left.
TEST_F(SpellPuzzleTest, BoardPiecesLiveOnlyWhileTheBoardIsShown) {
    LogCapture log;
    OpenSpell(0);
    Run(3);
    // Opened again, as the map's word does: closed in the block stage, then opened afresh.
    CKEngine::RunScene(SceneIdNewSpell);
    Run(3);
    ASSERT_EQ(scene->GetStage(), NewSpellBlocks);
    SolveSpellZeroBoard(*this);
    for (int frames = 0; scene->GetStage() == NewSpellBlocks && frames < 200; ++frames)
        Run(1);
    ASSERT_EQ(scene->GetStage(), NewSpellKeyInLock);
    CKEngine::RunScene(SceneIdNewSpell);
    Run(3);
    CKEngine::RunScene(SceneIdNewSpell);
    EXPECT_EQ(log.CountContaining(u"CKComponent::"), 0);
    for (const WString& text : log.texts) {
        if (text.find(u"CKComponent::") != WString::npos) ADD_FAILURE() << ToUtf8(text);
    }
}

// The key-in-lock frames take over from the key and the lock pictures: their first frame
// draws the key and the lock at fixed places within it, so the animation must stand where
// the solved key and the lock leave off, in both layouts.
struct KeyLockCase {
    int spell;
    bool wide;
    float keyDx, keyDy, lockDx, lockDy;  // the key and the lock within the frames
};

class SpellKeyLockTest : public SpellPuzzleTest,
                         public ::testing::WithParamInterface<KeyLockCase> {};

TEST_P(SpellKeyLockTest, AnimationTakesOverWhereTheKeyAndTheLockStand) {
    const KeyLockCase& c = GetParam();
    OpenSpell(c.spell, c.wide);
    ASSERT_EQ(ScreenWidth, c.wide ? 1280 : 1024);
    Run(1);
    ASSERT_EQ(scene->GetStage(), NewSpellBlocks);
    // Clear the key's row (every upright block to the foot of its column) and let the key
    // run to the lock.
    SpellBoard& board = scene->Board();
    for (int i = 0; i < board.BlockCount(); ++i) {
        const PuzzleBlock& b = board.Block(i);
        if (b.vertical) board.Place(i, b.x, SpellBoard::kSize - b.h);
    }
    DragBoard(10, board.Key().y + 5, 300, 0);
    ASSERT_EQ(board.Key().x, SpellBoard::kKeyMaxX);
    for (int frames = 0; scene->GetStage() == NewSpellBlocks && frames < 200; ++frames)
        Run(1);
    ASSERT_EQ(scene->GetStage(), NewSpellKeyInLock);
    // Where the key's picture was last put, on the frame that found it in the lock.
    const float keyX = scene->GetKeyImage().GetX(), keyY = scene->GetKeyImage().GetY();
    EXPECT_FLOAT_EQ(keyX, scene->BoardOriginX() + static_cast<float>(SpellBoard::kKeyMaxX));
    EXPECT_FLOAT_EQ(keyY, scene->BoardOriginY() + static_cast<float>(board.Key().y));
    CKCAnimation& a = scene->GetKeyLockAnimation(c.spell);
    EXPECT_TRUE(a.IsVisible());
    EXPECT_FLOAT_EQ(a.GetX() + c.keyDx, keyX);
    EXPECT_FLOAT_EQ(a.GetY() + c.keyDy, keyY);
    EXPECT_FLOAT_EQ(a.GetX() + c.lockDx, scene->GetLockImage().GetX());
    EXPECT_FLOAT_EQ(a.GetY() + c.lockDy, scene->GetLockImage().GetY());
}

INSTANTIATE_TEST_SUITE_P(
    BothLayouts, SpellKeyLockTest,
    ::testing::Values(KeyLockCase{0, true, 6, 14, 106, 8}, KeyLockCase{1, true, 6, 13, 106, 9},
                      KeyLockCase{2, true, 6, 14, 106, 8}, KeyLockCase{0, false, 6, 14, 106, 8},
                      KeyLockCase{1, false, 6, 13, 106, 9}, KeyLockCase{2, false, 6, 14, 106, 8}));

// The pair of a papers hint is drawn in colour over the greyed pieces, each time it is
// asked for, with pictures decoded ahead as the game decodes them; so are the two pieces.
TEST_F(SpellPuzzleTest, APapersHintShowsItsPairOverTheGreyedPiecesEveryTime) {
    ReachPapers(*this);
    ASSERT_EQ(scene->GetStage(), NewSpellPapers);
    CKTexture::SetDecodeAhead(true);
    for (int use = 0; use < 2; ++use) {
        scene->PanelEventInt(1);
        ASSERT_TRUE(scene->IsHintVisible());
        for (int frame = 0; frame < 3; ++frame) {
            Run(1);
            scene->Render();
            CKTexture::WaitForDecoding();
        }
        // Spell 0's first pair that is not joined: pieces 0 and 1.
        for (CKCImage* image : {&scene->GetPieceImage(0), &scene->GetPieceImage(1),
                                &scene->GetHintImageA(), &scene->GetHintImageB()}) {
            ASSERT_NE(image->GetTexture(), nullptr);
            EXPECT_TRUE(image->GetTexture()->IsLoaded()) << "use " << use;
        }
        EXPECT_TRUE(scene->GetPieceImage(0).IsGrayscale());
        EXPECT_FALSE(scene->GetHintImageA().IsGrayscale());
        EXPECT_NE(scene->GetHintImageA().GetTexture(), scene->GetPieceImage(0).GetTexture());
        Down(5, 5);  // closes the hint
        Up(5, 5);
        ASSERT_FALSE(scene->IsHintVisible());
        Run(kSpellHintCooldown);
    }
    CKTexture::SetDecodeAhead(false);
}

TEST_F(SpellPuzzleTest, ABlockHintShowsItsGhostOverTheGreyedBoard) {
    OpenSpell(1);
    Run(2);
    CKTexture::SetDecodeAhead(true);
    scene->PanelEventInt(1);
    ASSERT_TRUE(scene->IsHintVisible());
    for (int frame = 0; frame < 3; ++frame) {
        Run(1);
        scene->Render();
        CKTexture::WaitForDecoding();
    }
    // Spell 1's first move is block 1's.
    EXPECT_TRUE(scene->GetBlockImage(1).GetTexture()->IsLoaded());
    EXPECT_TRUE(scene->GetHintImageA().GetTexture()->IsLoaded());
    EXPECT_TRUE(scene->GetBlockImage(1).IsGrayscale());
    EXPECT_FALSE(scene->GetHintImageA().IsGrayscale());
    CKTexture::SetDecodeAhead(false);
}

namespace {
// The tip overlay as the game opens it: a panel over the scene.
void OpenTipPanel(int step) {
    NewSpellHintShown[static_cast<std::size_t>(step)] = 1;
    CKEngine::RunSubScene(SubSceneIdTutorial);
}
}  // namespace

// The release that opens the tip on dragging leaves the piece held while the tip passes
// the pointer on; the click that closes the tip has its release taken by the leaving tip.
// The first pointer move without a button after the tip has gone ends the drag there.
TEST_F(SpellPuzzleTest, ADragWhoseReleaseATipTookEndsOnceTheTipHasGone) {
    OpenSpell(0);
    static SpellStubScene tip{SubSceneIdTutorial};  // outlives the engine
    CKEngine::RegisterSubScene(&tip);
    NewSpellTutorial.showStep = OpenTipPanel;
    NewSpellHintShown[0] = NewSpellHintShown[1] = NewSpellHintShown[3] = 1;
    Run(40);
    const float x = scene->BoardOriginX() + 130, y = scene->BoardOriginY() + 310;
    Down(x, y);
    Move(x + 60, y);
    Up(x + 60, y);
    ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdTutorial);
    scene->HandleEvent(CKEventPointer(EventMouseMove, 0, 0, x + 120, y));
    EXPECT_TRUE(scene->IsHolding());
    EXPECT_EQ(scene->Board().Block(3).x, 240);
    CKEngine::RunSubScene(SubSceneIdNone);
    scene->HandleEvent(CKEventPointer(EventMouseMove, 0, 0, x + 60, y));
    EXPECT_FALSE(scene->IsHolding());
    EXPECT_EQ(scene->Board().Block(3).x, 240);
    // A release beside the board ends a drag as one on it does.
    Down(x + 120, y);
    Move(x + 60, y);
    Up(5, 5);
    EXPECT_FALSE(scene->IsHolding());
    EXPECT_EQ(scene->Board().Block(3).x, 180);
    NewSpellTutorial.showStep = nullptr;
}

// A paper group whose release went to a panel, or came while another window had the
// pointer, is dropped where the pointer last put it.
TEST_F(SpellPuzzleTest, APapersDragEndsWhenItsReleaseWentToAPanelOrTheFocusWent) {
    ReachPapers(*this);
    ASSERT_EQ(scene->GetStage(), NewSpellPapers);
    for (bool focus : {false, true}) {
        SpellPapers& p = scene->Papers();
        const int px = p.Piece(5).x + 2, py = p.Piece(5).y + 2;
        const int t = p.PieceAt(px, py);
        const PaperPiece start = p.Piece(t);
        Down(static_cast<float>(px), static_cast<float>(py));
        Move(static_cast<float>(px + 30), static_cast<float>(py + 20));
        ASSERT_TRUE(scene->IsHolding());
        if (focus) {
            scene->OnFocusLost();
            scene->OnFocusGained();
        } else {
            CKEngine::RunSubScene(SubSceneIdPause);  // the release goes to the panel
            CKEngine::RunSubScene(SubSceneIdNone);
        }
        scene->HandleEvent(CKEventPointer(EventMouseMove, 0, 0, static_cast<float>(px + 200),
                                          static_cast<float>(py)));
        EXPECT_FALSE(scene->IsHolding()) << focus;
        EXPECT_EQ(p.Piece(t).x, start.x + 30) << focus;
        EXPECT_EQ(p.Piece(t).y, start.y + 20) << focus;
    }
}

TEST_F(SpellPuzzleTest, AnEscapeThatATipPassesOnDoesNotSkipThePuzzle) {
    OpenSpell(1);
    static SpellStubScene tip{SubSceneIdTutorial};  // outlives the engine
    CKEngine::RegisterSubScene(&tip);
    Run(3);
    CKEngine::RunSubScene(SubSceneIdTutorial);
    scene->HandleEvent(CKEventKeyPress(27));
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdTutorial);
    EXPECT_EQ(UpgradeLevels[25], 0);
    CKEngine::RunSubScene(SubSceneIdNone);
    scene->HandleEvent(CKEventKeyPress(27));
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdLevelComplete);
    EXPECT_EQ(UpgradeLevels[25], 1);
}

// At 0:00 the reward for speed is gone, but the puzzle goes on: the papers stage ends only
// when the sheet is whole, and the spell is then learned with the base reward.
TEST_F(SpellPuzzleTest, AtZeroThePapersStageGoesOnUntilTheSheetIsWhole) {
    ReachPapers(*this);
    ASSERT_EQ(scene->GetStage(), NewSpellPapers);
    scene->SetGoldTimer(1);
    Run(600);
    EXPECT_EQ(scene->GetStage(), NewSpellPapers);
    EXPECT_EQ(scene->GetBottomPanel().GetValue(0), 0);
    AssemblePapers(*this);
    Run(1);
    ASSERT_EQ(scene->GetStage(), NewSpellDone);
    kit.ScriptStreamsEnd();
    const std::int32_t before = Wallet;
    Run(1 + kRuneFrames);
    EXPECT_EQ(scene->GetLastOutcome().titleId, 1);
    EXPECT_EQ(Wallet, before + 500);
    EXPECT_EQ(LevelState[5], LevelPassed);
}
