// The new-spell puzzle's rules: the sliding-block board, its solver and the papers jigsaw.

#include <gtest/gtest.h>

#include "game/rules/SpellBoardRules.h"
#include "game/rules/SpellHintSolver.h"
#include "game/rules/SpellPaperRules.h"
#include "support/LogCapture.h"

namespace {

SpellBoard Board(int spell) {
    SpellBoard b;
    b.Setup(spell);
    return b;
}

// Runs the following until every drawn position rests; collects the knocks.
std::vector<BoardContact> Settle(SpellBoard& board) {
    std::vector<BoardContact> all;
    for (int frame = 0; frame < 100; ++frame) {
        BoardStep a = board.StepBlocks();
        BoardStep k = board.StepKey();
        all.insert(all.end(), a.contacts.begin(), a.contacts.end());
        all.insert(all.end(), k.contacts.begin(), k.contacts.end());
        if (!a.moving && !k.moving) break;
    }
    return all;
}

}  // namespace

TEST(SpellSolver, StartingPositionsGiveKnownStateSpacesSolutionsAndHints) {
    struct Case {
        int spell, states, moves;
        HintMove hint;
    };
    const Case cases[] = {
        {0, 330, 2, {4, 240, 300}},  // block (120, 300, 120, 60) to x 240
        {1, 459, 6, {2, 120, 0}},    // block (120, 180, 60, 120) to y 0
        {2, 2396, 7, {3, 0, 60}},    // block (60, 60, 120, 60) to x 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell);
        SpellBoard board = Board(c.spell);
        SpellHintSolver solver;
        solver.Reset(board);
        EXPECT_EQ(solver.ExploreAll(), c.states);
        EXPECT_EQ(solver.ShortestSolution(), c.moves);
        const HintMove m = solver.FindHintMove(board);
        EXPECT_EQ(m.piece, c.hint.piece);
        EXPECT_EQ(m.x, c.hint.x);
        EXPECT_EQ(m.y, c.hint.y);
    }
}

TEST(SpellSolver, FreeRowSendsTheKeyIntoTheLockAtItsOwnHeight) {
    SpellBoard board = Board(0);
    board.Place(3, 240, 300);  // the row-5 block to the right
    board.Place(2, 180, 180);  // column 3's block down, out of row 2
    SpellHintSolver solver;
    const HintMove m = solver.FindHintMove(board);
    EXPECT_EQ(m.piece, 0);
    EXPECT_EQ(m.x, 215);
    EXPECT_EQ(m.y, 145);  // spell 0's key lies at 145, not at the other keys' 146
}

TEST(SpellSolver, HintsNeverPushAHorizontalBlockIntoTheLock) {
    for (int spell = 0; spell < SpellBoard::kSpellCount; ++spell) {
        SCOPED_TRACE(spell);
        SpellBoard start = Board(spell);
        SpellHintSolver all;
        all.Reset(start);
        all.ExploreAll();
        SpellHintSolver probe;
        for (const HintNode& node : all.Nodes()) {
            const SearchState& s = node.state;
            SpellBoard b = start;
            for (int k = 1; k < s.count; ++k)
                b.Place(k - 1, s.pieces[k].x * 30, s.pieces[k].y * 30);
            const HintMove m = probe.FindHintMove(b);
            if (m.piece == 0) continue;
            const PuzzleBlock& blk = b.Block(m.piece - 1);
            if (blk.horizontal && blk.y > 90 && blk.y < 210) {
                ASSERT_LE(m.x + blk.w, 310);
            }
        }
    }
}

TEST(SpellSolver, NoSolutionWithinTenMovesShowsTheKeyInPlace) {
    // Column 3 is walled for good: its block fills rows 0-2 and row 3 always holds one of
    // two horizontal blocks, which the lock keeps from sliding right.
    SpellBoard board = Board(0);
    board.Place(2, 180, 0);
    board.Place(3, 60, 180);
    board.Place(0, 180, 180);
    board.Place(1, 300, 240);
    board.Place(SpellBoard::kKeyIndex, 30, 145);
    SpellHintSolver solver;
    const HintMove m = solver.FindHintMove(board);
    EXPECT_EQ(m.piece, 0);
    EXPECT_EQ(m.x, 30);
    EXPECT_EQ(m.y, 145);
    solver.Reset(board);
    solver.ExploreAll();
    EXPECT_EQ(solver.ShortestSolution(), -1);
}

TEST(SpellSolver, HalfCellsAndBetweenCellPositions) {
    const std::pair<int, int> blocks[] = {{0, 0},  {1, 1},    {59, 1},   {60, 2},
                                          {61, 3}, {300, 10}, {330, 11}, {360, 12}};
    for (auto [v, h] : blocks)
        EXPECT_EQ(BlockHalfCell(v), h) << v;
    const std::pair<int, int> keys[] = {{0, 0},   {30, 1},  {60, 2},   {63, 2},   {64, 3},
                                        {212, 7}, {240, 8}, {303, 10}, {304, 11}, {360, 12}};
    for (auto [v, h] : keys)
        EXPECT_EQ(KeyHalfCell(v), h) << v;

    // Spell 0 with the row-4 block between cells (x 90, covering columns 1-3): the vertical
    // block of column 1 can no longer drop, while at x 120 it could.
    SpellBoard board = Board(0);
    board.Place(0, 90, 180);
    SpellHintSolver solver;
    solver.Reset(board);
    EXPECT_EQ(solver.Nodes()[0].state.pieces[1].x, 3);
    solver.ExpandNode(0);
    for (std::size_t i = 1; i < solver.Nodes().size(); ++i) {
        const SearchState& s = solver.Nodes()[i].state;
        EXPECT_EQ(s.pieces[1].x % 2, s.pieces[1].x == 3 ? 1 : 0);
    }
}

TEST(SpellBoardDrag, ClampsAtTheLockTheKeyLimitAndTheFirstBlocker) {
    SpellBoard board = Board(0);
    // The row-3 horizontal block (60, 180, 120 wide) dragged far right stops at the
    // vertical block of column 3? Column 3's block spans rows 2-4, so it stops at x 60.
    EXPECT_TRUE(board.DragTo(0, 400, 0));
    EXPECT_EQ(board.Block(0).x, 60);
    // Move block 2 (column 3) up out of rows 3: it stops against the board's top.
    EXPECT_TRUE(board.DragTo(2, 0, -50));
    EXPECT_EQ(board.Block(2).y, 0);
    // Row 3 is now free to the right: the block stops short of the lock, x + w = 310.
    EXPECT_TRUE(board.DragTo(0, 400, 0));
    EXPECT_EQ(board.Block(0).x + board.Block(0).w, 310);
    // The key's row is blocked by block 2 (rows 0-2): the key stops at its left side.
    EXPECT_TRUE(board.DragTo(SpellBoard::kKeyIndex, 400, 0));
    EXPECT_EQ(board.Key().x, 180 - 118);
    // With the column free the key stops at 212.
    board.Place(2, 180, 240);
    board.Place(3, 240, 300);
    board.Place(1, 60, 0);
    board.Place(0, 0, 180);
    EXPECT_TRUE(board.DragTo(SpellBoard::kKeyIndex, 400, 0));
    EXPECT_EQ(board.Key().x, 212);
    // The board's left edge.
    EXPECT_TRUE(board.DragTo(SpellBoard::kKeyIndex, -100, 0));
    EXPECT_EQ(board.Key().x, 0);
}

TEST(SpellBoardDrag, FastDragStopsAtTheNearestPieceAndBetweenCellsStillBlocks) {
    SpellBoard board = Board(1);
    // Block 4 (180, 180, 120x60, row 3) dragged far left: block 1 (column 2, rows 3-4)
    // stops it at x 180 already; nothing moves.
    board.DragTo(4, -500, 0);
    EXPECT_EQ(board.Block(4).x, 180);
    // Block 2 (120, 300, 180 wide, row 5) dragged left: stops at block 0's right (x 60).
    board.DragTo(2, -500, 0);
    EXPECT_EQ(board.Block(2).x, 60);
    // Leave block 1 between cells at y 150 (rows 2-4 partly); block 4 still stops on it.
    board.DragTo(1, 0, 150);
    EXPECT_EQ(board.Block(1).y, 150);
    board.DragTo(4, -500, 0);
    EXPECT_EQ(board.Block(4).x, 180);
}

TEST(SpellBoardDrag, ABlockLeftOnePixelShortOfItsCellStopsTheUprightBlockBeside) {
    // Spell 0: block 2 stands up in column 3 (x 180..240); block 3 lies in row 5. Left at
    // x 239 instead of 240, block 3 reaches one pixel into column 3 and so bars block 2
    // from the bottom row, a space that looks free.
    for (const int left : {239, 240}) {
        SpellBoard board = Board(0);
        board.Place(2, 180, 0);
        board.Place(3, left, 300);
        board.DragTo(2, 0, 180);
        EXPECT_EQ(board.Block(2).y, left == 239 ? 120 : 180) << left;
    }
}

TEST(SpellBoardDrag, BadIndexIsReportedAndMovesNothing) {
    LogCapture log;
    SpellBoard board = Board(0);
    EXPECT_FALSE(board.DragTo(8, 0, 0));
    EXPECT_FALSE(board.DragTo(5, 0, 0));  // spell 0 has four blocks
    EXPECT_EQ(log.Count(u"CSceneNewSpell::HandleEvent: Incorrect block number - 8"), 1);
    EXPECT_EQ(board.HitTest(0, 150), SpellBoard::kKeyIndex);
    EXPECT_EQ(board.HitTest(60, 180), 0);
    EXPECT_EQ(board.HitTest(180, 179), 2);
    EXPECT_EQ(board.HitTest(0, 0), -1);
}

TEST(SpellBoardFollow, DrawnPositionFollowsAtTenPixelsAndKnocksOnArrival) {
    SpellBoard board = Board(0);
    board.DragTo(3, 500, 0);  // row 5 block runs to the right border: x 240
    EXPECT_EQ(board.Block(3).x, 240);
    int movingFrames = 0;
    std::vector<BoardContact> knocks;
    for (int f = 0; f < 30; ++f) {
        BoardStep s = board.StepBlocks();
        if (!s.moving && s.contacts.empty()) break;
        movingFrames += s.moving;
        knocks.insert(knocks.end(), s.contacts.begin(), s.contacts.end());
    }
    EXPECT_EQ(movingFrames, 11);  // 120 px: eleven steps of 10, then the arrival
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0].knock, BoardKnock::BlockToBorder);
    EXPECT_EQ(knocks[0].position, 360);

    // Back left against the vertical block of column 1 (x 60..120, rows 4-5).
    board.DragTo(3, 0, 0);
    EXPECT_EQ(board.Block(3).x, 120);
    knocks = Settle(board);
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0].knock, BoardKnock::BlockToBlock);
    EXPECT_EQ(knocks[0].position, 120);

    // The key against block 2's left side, then back to the border.
    board.DragTo(SpellBoard::kKeyIndex, 400, 0);
    knocks = Settle(board);
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0].knock, BoardKnock::KeyToBlock);
    EXPECT_EQ(knocks[0].position, 180);
    board.DragTo(SpellBoard::kKeyIndex, 0, 0);
    knocks = Settle(board);
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0].knock, BoardKnock::KeyToBorder);
    EXPECT_FALSE(board.KeyInLock());
}

TEST(SpellBoardFollow, KeyEntersTheLockWhenItsDrawnXPasses210) {
    SpellBoard board = Board(0);
    board.DragTo(2, 0, -100);  // column 3 up to rows 0-2... still across row 2
    EXPECT_EQ(board.Block(2).y, 0);
    board.DragTo(2, 0, 1000);  // down: stops above block 3 (row 5) at y 120
    EXPECT_EQ(board.Block(2).y, 120);
    board.DragTo(3, 500, 0);  // row 5 block away to the right
    board.DragTo(2, 0, 1000);
    EXPECT_EQ(board.Block(2).y, 180);
    board.DragTo(SpellBoard::kKeyIndex, 1000, 0);
    EXPECT_EQ(board.Key().x, 212);
    int frames = 0;
    while (!board.KeyInLock() && frames < 100) {
        board.StepKey();
        ++frames;
    }
    EXPECT_EQ(frames, 22);  // 212 after 21 steps of 10 and the arrival
    EXPECT_FLOAT_EQ(board.Key().drawnX, 212);
}

// --- Papers -------------------------------------------------------------------------------

namespace {

SpellPapers Papers(int spell) {
    SpellPapers p;
    std::vector<PaperSize> sizes(30, PaperSize{100, 110});
    int next = 0;
    p.Scatter(spell, sizes, 1024, 768, [&] { return (next++ * 7919) % 32768; });
    return p;
}

// Puts piece i where the sheet with origin (ox, oy) wants it.
void PutAt(SpellPapers& p, int i, int ox, int oy) {
    const PaperOffset l = PaperLayout(p.Spell(), i);
    p.SetPosition(i, ox + static_cast<int>(l.x), oy + static_cast<int>(l.y));
}

}  // namespace

TEST(SpellPapers, ScatterKeepsPiecesOnScreenAndSurvivesHugePictures) {
    SpellPapers p = Papers(2);
    EXPECT_EQ(p.Count(), 30);
    for (int i = 0; i < p.Count(); ++i) {
        EXPECT_GE(p.Piece(i).x, 0);
        EXPECT_LT(p.Piece(i).x + 100, 1024 + 1);
        EXPECT_LE(p.Piece(i).y + 110, 768 - 64);
    }
    SpellPapers huge;
    std::vector<PaperSize> sizes(20, PaperSize{1024, 768});
    EXPECT_TRUE(huge.Scatter(0, sizes, 1024, 768, [] { return 12345; }));
    EXPECT_EQ(huge.Piece(0).x, 0);
    LogCapture log;
    EXPECT_FALSE(huge.Scatter(3, sizes, 1024, 768, [] { return 1; }));
    EXPECT_EQ(log.CountContaining(u"Incorrect scheme id - 3"), 1);
}

TEST(SpellPapers, JoinToleranceIsMinusTenToNineOnBothAxes) {
    struct Case {
        int dx, dy;
        bool joins;
    };
    const Case cases[] = {{9, 0, true}, {10, 0, false}, {-10, 0, true}, {-11, 0, false},
                          {0, 9, true}, {0, 10, false}, {0, -10, true}, {9, -10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        SpellPapers p = Papers(0);
        for (int i = 0; i < p.Count(); ++i)
            PutAt(p, i, 2000, 2000);  // far away: off the grid tests
        for (int i = 0; i < p.Count(); ++i)
            p.SetPosition(i, 900, 600);
        // Piece 1 at its place for origin (300, 200); piece 0 dropped off by (dx, dy):
        // a piece lying dx to the left of its place has the sheet origin dx left.
        PutAt(p, 1, 300, 200);
        PutAt(p, 0, 300 - c.dx, 200 - c.dy);
        ASSERT_EQ(p.Take(p.Piece(0).x + 5, p.Piece(0).y + 5), 0);
        const int px = p.Piece(0).x + 5, py = p.Piece(0).y + 5;
        EXPECT_EQ(p.Drop(px, py), c.joins);
        EXPECT_EQ(p.SameGroup(0, 1), c.joins);
    }
}

TEST(SpellPapers, JoinsAreSymmetricAndDroppingOntoPieceZerosGroupCompletes) {
    SpellPapers p = Papers(0);
    const int n = p.Count();
    // Pieces 0..n-2 sit as one sheet with piece 0; join them step by step dragging each
    // later piece onto the sheet.
    for (int i = 0; i < n - 1; ++i)
        PutAt(p, i, 200, 50);
    PutAt(p, n - 1, 700, 100);
    // The sheet's pieces join among themselves with one drop of piece 0 in place.
    p.Take(p.Piece(0).x + 1, p.Piece(0).y + 1);
    // Piece 0 may lie under another; take whatever is on top at a point only 0 covers.
    p.Drop(p.Piece(p.Held()).x + 1, p.Piece(p.Held()).y + 1);
    for (int i = 0; i < n - 1; ++i)
        EXPECT_TRUE(p.SameGroup(0, i)) << i;
    EXPECT_FALSE(p.Complete());
    // The last piece's group (itself) picked up and dropped beside the sheet: the whole
    // union forms, seen from either side.
    const PaperOffset l = PaperLayout(0, n - 1);
    const int tx = 200 + static_cast<int>(l.x) + 3, ty = 50 + static_cast<int>(l.y) - 4;
    ASSERT_EQ(p.Take(p.Piece(n - 1).x + 1, p.Piece(n - 1).y + 1), n - 1);
    p.MoveTo(tx + 1, ty + 1);
    EXPECT_TRUE(p.Drop(tx + 1, ty + 1));
    EXPECT_TRUE(p.Complete());
    EXPECT_TRUE(p.SameGroup(n - 1, 0));
    int a = -1, b = -1;
    EXPECT_FALSE(p.HintPair(a, b));
    // Picking up any piece now carries the whole sheet in exact formation.
    ASSERT_GE(p.Take(p.Piece(5).x + 1, p.Piece(5).y + 1), 0);
    p.MoveTo(400, 300);
    const int ox = p.Piece(0).x;
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(p.Piece(i).x - static_cast<int>(PaperLayout(0, i).x), ox) << i;
}

TEST(SpellPapers, GroupIsPushedBackOntoTheScreenAndTopmostPieceIsTaken) {
    SpellPapers p = Papers(0);
    for (int i = 0; i < p.Count(); ++i)
        p.SetPosition(i, 500, 300);
    const int top = p.Order().back();
    EXPECT_EQ(p.Take(510, 310), top);
    p.MoveTo(-400, -400);
    EXPECT_EQ(p.Piece(top).x, 0);
    EXPECT_EQ(p.Piece(top).y, 0);
    p.MoveTo(5000, 5000);
    EXPECT_EQ(p.Piece(top).x + p.Piece(top).w, 1024);
    EXPECT_EQ(p.Piece(top).y + p.Piece(top).h, 768);
    p.Drop(5000, 5000);
    // The bottom piece of the stack, taken where it lies alone, comes to the front.
    const int below = p.Order().front();
    p.SetPosition(below, 0, 0);
    EXPECT_EQ(p.Take(1, 1), below);
    EXPECT_EQ(p.Order().back(), below);
    EXPECT_NE(p.Take(510, 310), top);  // the old top left the stack
}

TEST(SpellPapers, HintPairIsTheFirstUnjoinedRightOrDownNeighbour) {
    SpellPapers p = Papers(0);
    int a = -1, b = -1;
    ASSERT_TRUE(p.HintPair(a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // Join 0 and 1: the next pair is (0, 4), the down neighbour.
    for (int i = 0; i < p.Count(); ++i)
        p.SetPosition(i, 900, 600);
    PutAt(p, 0, 100, 100);
    PutAt(p, 1, 100, 100);
    p.Take(p.Piece(0).x + 1, p.Piece(0).y + 1);
    p.Drop(p.Piece(0).x + 1, p.Piece(0).y + 1);
    ASSERT_TRUE(p.SameGroup(0, 1));
    ASSERT_TRUE(p.HintPair(a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 4);
}
