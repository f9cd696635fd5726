// Prints the drags that solve a spell's sliding-block board, one a line, as the hint's
// solver finds them move by move:
//   PIECE FROM_X FROM_Y TO_X TO_Y GRAB_X GRAB_Y
// in board pixels: the piece's number as the scene counts it (7 the key), its top-left
// corner before and after the drag, and the middle of the piece where the mouse takes it.
// Each drag is played on the board by the game's own rules, so TO is where the piece
// stops. The last line pulls the key into the lock. A window test replays them.
//
// Usage: window_spell_moves SPELL

#include <cstdio>
#include <cstdlib>

#include "game/rules/SpellBoardRules.h"
#include "game/rules/SpellHintSolver.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SPELL\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long spell = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || spell < 0 || spell >= SpellBoard::kSpellCount) {
        std::fprintf(stderr, "%s: SPELL must be 0..%d, not '%s'\n", argv[0],
                     SpellBoard::kSpellCount - 1, argv[1]);
        return 2;
    }
    SpellBoard board;
    board.Setup(static_cast<int>(spell));
    SpellHintSolver solver;
    // Each hint is one move of a shortest way (the key may move on the way too); a board the
    // solver cannot free within its depth gives the key's own place back, which ends the
    // list without a solution.
    for (int moves = 0; moves < 2 * SpellHintSolver::kMaxLevels; ++moves) {
        const HintMove move = solver.FindHintMove(board);
        const int index = move.piece == 0 ? SpellBoard::kKeyIndex : move.piece - 1;
        const PuzzleBlock& p = index == SpellBoard::kKeyIndex ? board.Key() : board.Block(index);
        const int fromX = p.x, fromY = p.y;
        if (move.x == fromX && move.y == fromY) break;
        if (!board.DragTo(index, move.x, move.y)) return 1;
        // The key stops at the lock; a block must land where the solver put it.
        if (index != SpellBoard::kKeyIndex && (p.x != move.x || p.y != move.y)) {
            std::fprintf(stderr, "%s: piece %d stopped at %d,%d on its way to %d,%d\n", argv[0],
                         index, p.x, p.y, move.x, move.y);
            return 1;
        }
        std::printf("%d %d %d %d %d %d %d\n", index, fromX, fromY, p.x, p.y, fromX + p.w / 2,
                    fromY + p.h / 2);
        if (index == SpellBoard::kKeyIndex && p.x >= SpellBoard::kKeyMaxX) return 0;
    }
    std::fprintf(stderr, "%s: no way to the lock found for spell %ld\n", argv[0], spell);
    return 1;
}
