/*
 * Searches the sliding-block board breadth first for the next move to suggest. Reset turns the
 * pixel board into a half-cell state as node 0, ExpandNode appends the unseen states one slide
 * away, and IsSolved tests whether the key's path is open. Nodes refer to their parents by index,
 * so a solved node can be traced back to its first move. Reset must come before ExpandNode or
 * IsSolved is called directly; FindHintMove calls it itself.
 */
#include "game/rules/SpellHintSolver.h"

#include <algorithm>

// Just the first count pieces take part, the same ones StateHash reads, so equal states have equal
// hashes as the set requires.
bool SearchState::operator==(const SearchState& o) const {
    if (count != o.count) return false;
    for (int i = 0; i < count; ++i) {
        if (!(pieces[static_cast<std::size_t>(i)] == o.pieces[static_cast<std::size_t>(i)]))
            return false;
    }
    return true;
}

std::size_t SpellHintSolver::StateHash::operator()(const SearchState& s) const {
    std::size_t h = static_cast<std::size_t>(s.count);
    for (int i = 0; i < s.count; ++i) {
        const PieceState& p = s.pieces[static_cast<std::size_t>(i)];
        h = h * 1000003u ^
            (static_cast<std::size_t>(p.x) | static_cast<std::size_t>(p.y) << 8 |
             static_cast<std::size_t>(p.length) << 16 | static_cast<std::size_t>(p.vertical) << 24);
    }
    return h;
}

// A block off the cell edge by any amount counts as lying between two cells: 60 gives 2, while 61
// and 90 both give 3.
int BlockHalfCell(int v) {
    if (v <= 0) return 0;
    if (v >= SpellBoard::kSize) return 12;
    return v % SpellBoard::kCell == 0 ? 2 * (v / SpellBoard::kCell)
                                      : 2 * (v / SpellBoard::kCell) + 1;
}

int KeyHalfCell(int x) {
    if (x <= 0) return 0;
    if (x >= SpellBoard::kSize) return 12;
    const int k = x / SpellBoard::kCell;
    // The slack starts at the second cell: 63 gives 2 and 64 gives 3, but 2 gives 1 since k is 0.
    return (k >= 1 && x % SpellBoard::kCell < 4) ? 2 * k : 2 * k + 1;
}

void SpellHintSolver::Cover(Grid& grid, const PieceState& p) {
    const int start = p.vertical ? p.y : p.x;
    // Length is in whole cells, and an odd start touches one cell more: start 3 with length 2
    // marks cells 1, 2 and 3.
    const int first = (start % 2 == 0) ? start / 2 : (start - 1) / 2;
    const int cells = p.length + (start % 2);
    for (int c = first; c < first + cells && c < 6; ++c) {
        if (p.vertical) {
            if (p.x / 2 < 6)
                grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(p.x / 2)] = true;
        } else if (p.y / 2 < 6) {
            grid[static_cast<std::size_t>(p.y / 2)][static_cast<std::size_t>(c)] = true;
        }
    }
}

void SpellHintSolver::Reset(const SpellBoard& board) {
    nodes_.clear();
    seen_.clear();
    HintNode root;
    root.state.count = board.BlockCount() + 1;
    const PuzzleBlock& key = board.Key();
    root.state.pieces[0] = PieceState{static_cast<std::uint8_t>(KeyHalfCell(key.x)), 4, 2, 0};
    for (int i = 0; i < board.BlockCount(); ++i) {
        const PuzzleBlock& b = board.Block(i);
        PieceState p;
        p.x = static_cast<std::uint8_t>(BlockHalfCell(b.x));
        p.y = static_cast<std::uint8_t>(BlockHalfCell(b.y));
        p.vertical = b.vertical ? 1 : 0;
        p.length = static_cast<std::uint8_t>(b.vertical ? b.h / SpellBoard::kCell
                                                        : b.w / SpellBoard::kCell);
        root.state.pieces[static_cast<std::size_t>(i + 1)] = p;
    }
    seen_.insert(root.state);
    nodes_.push_back(root);
}

bool SpellHintSolver::IsSolved(int n) const {
    const SearchState& s = nodes_[static_cast<std::size_t>(n)].state;
    Grid grid{};
    for (int i = 1; i < s.count; ++i)
        Cover(grid, s.pieces[static_cast<std::size_t>(i)]);
    // Starts at the key's own left cell, and column 5 is not looked at. The key is left out of the
    // grid, as it would block itself.
    for (int c = s.pieces[0].x / 2; c <= 4; ++c) {
        if (grid[2][static_cast<std::size_t>(c)]) return false;
    }
    return true;
}

int SpellHintSolver::ExpandNode(int n) {
    // Copied: appending may move the node.
    const HintNode from = nodes_[static_cast<std::size_t>(n)];
    int appended = 0;
    for (int j = 0; j < from.state.count; ++j) {
        const PieceState& p = from.state.pieces[static_cast<std::size_t>(j)];
        Grid grid{};
        for (int k = 0; k < from.state.count; ++k) {
            if (k != j) Cover(grid, from.state.pieces[static_cast<std::size_t>(k)]);
        }
        const int coord = p.vertical ? p.y : p.x;
        const int line = (p.vertical ? p.x : p.y) / 2;
        const int cur = coord / 2;
        // Targets are whole cells. A piece at half cell 3 may still move to t = 1, because 2
        // differs from 3, so a misaligned piece can be squared up.
        for (int t = 0; t <= 6 - p.length; ++t) {
            if (2 * t == coord) continue;
            // Horizontal blocks of the lock's rows stop short of it, as when dragged.
            if (j >= 1 && !p.vertical && (line == 2 || line == 3) &&
                SpellBoard::kCell * (t + p.length) > SpellBoard::kLockLimit) {
                continue;
            }
            bool free = true;
            // The cells swept on the way must be free, not just the target: from column 0 to 3
            // with length 2, cells 0 to 4 are tested.
            for (int c = std::min(t, cur); c < std::max(t, cur) + p.length && free; ++c) {
                if (c >= 6 || line >= 6) {
                    free = false;
                } else if (p.vertical
                               ? grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(line)]
                               : grid[static_cast<std::size_t>(line)]
                                     [static_cast<std::size_t>(c)]) {
                    free = false;
                }
            }
            if (!free) continue;
            HintNode next;
            next.depth = from.depth + 1;
            next.parent = n;
            next.state = from.state;
            PieceState& moved = next.state.pieces[static_cast<std::size_t>(j)];
            (p.vertical ? moved.y : moved.x) = static_cast<std::uint8_t>(2 * t);
            if (!seen_.insert(next.state).second) continue;
            nodes_.push_back(next);
            ++appended;
        }
    }
    return appended;
}

// The nodes from begin to end share one depth and are checked before the next layer is grown, so
// the first solved node has the fewest moves. Depths 1 to 10 are tested; with no solution there,
// the hint leaves the key in place.
HintMove SpellHintSolver::FindHintMove(const SpellBoard& board) {
    Reset(board);
    const PuzzleBlock& key = board.Key();
    if (IsSolved(0)) return {0, 215, key.y};
    int begin = 1;
    int end = 1 + ExpandNode(0);
    for (int level = 0; level < kMaxLevels; ++level) {
        for (int s = begin; s < end; ++s) {
            if (!IsSolved(s)) continue;
            int first = s;
            // Climbs to the ancestor directly under the root; it differs from the root in exactly
            // one piece, the one to move.
            while (nodes_[static_cast<std::size_t>(first)].parent != 0) {
                first = nodes_[static_cast<std::size_t>(first)].parent;
            }
            const SearchState& root = nodes_[0].state;
            const SearchState& moved = nodes_[static_cast<std::size_t>(first)].state;
            int piece = 0;
            for (int i = 0; i < root.count; ++i) {
                const auto& a = root.pieces[static_cast<std::size_t>(i)];
                const auto& b = moved.pieces[static_cast<std::size_t>(i)];
                if (a.x != b.x || a.y != b.y) {
                    piece = i;
                    break;
                }
            }
            const PieceState& p = moved.pieces[static_cast<std::size_t>(piece)];
            // The key keeps its own y: the pieces' heights differ between the spells.
            return {piece, p.x * 30, piece == 0 ? key.y : p.y * 30};
        }
        const int next = static_cast<int>(nodes_.size());
        for (int s = begin; s < end; ++s)
            ExpandNode(s);
        begin = next;
        end = static_cast<int>(nodes_.size());
    }
    return {0, key.x, key.y};
}

int SpellHintSolver::ExploreAll() {
    for (std::size_t n = 0; n < nodes_.size(); ++n)
        ExpandNode(static_cast<int>(n));
    return static_cast<int>(nodes_.size());
}

// Relies on the nodes being in breadth-first order, where depth does not fall along the list.
int SpellHintSolver::ShortestSolution() const {
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        if (IsSolved(static_cast<int>(n))) return nodes_[n].depth;
    }
    return -1;
}
