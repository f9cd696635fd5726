#pragma once
// The hint of the block stage: a breadth-first search over half-cell states of the key and
// the blocks that finds the first move of a shortest way to free the key's row.

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "game/rules/SpellBoardRules.h"

// One piece of a search state, in half cells (odd = between two cells, covering both).
struct PieceState {
    std::uint8_t x = 0, y = 0;
    std::uint8_t length = 0;
    std::int32_t vertical = 0;
    bool operator==(const PieceState&) const = default;
};

// Element 0 is the key, element k >= 1 block k - 1.
struct SearchState {
    std::array<PieceState, SpellBoard::kMaxBlocks + 1> pieces{};
    int count = 0;
    bool operator==(const SearchState& o) const;
};

struct HintNode {
    std::int32_t depth = 0;
    std::int32_t parent = 0;
    SearchState state;
};

struct HintMove {
    int piece;  // 0 the key, k >= 1 block k - 1
    int x, y;   // where its top-left corner goes, board pixels
};

// Board pixels to half cells; the key's x allows 4 px past a cell's edge.
int BlockHalfCell(int v);
int KeyHalfCell(int x);

class SpellHintSolver {
  public:
    static constexpr int kMaxLevels = 10;

    HintMove FindHintMove(const SpellBoard& board);

    // Appends every new state one move reaches from node n; returns how many.
    int ExpandNode(int n);
    bool IsSolved(int n) const;

    // Starts a fresh list holding the board's state as node 0.
    void Reset(const SpellBoard& board);
    // Expands until nothing new appears; returns the number of reachable states.
    int ExploreAll();
    // Depth of the first solved node in creation order, -1 when none.
    int ShortestSolution() const;

    const std::vector<HintNode>& Nodes() const { return nodes_; }

  private:
    struct StateHash {
        std::size_t operator()(const SearchState& s) const;
    };
    using Grid = std::array<std::array<bool, 6>, 6>;  // [row][column]
    static void Cover(Grid& grid, const PieceState& p);

    std::vector<HintNode> nodes_;
    std::unordered_set<SearchState, StateHash> seen_;
};
