/*
 * Runs a sliding puzzle in which a key moves along x and each block along its own axis. Every
 * piece has a logical position, which the hit, drag and contact tests read, and a drawn one that
 * trails behind it. Setup loads a puzzle and must come first; DragTo then moves the logical
 * position at once, as far as walls and neighbours allow. StepBlocks and StepKey, called
 * repeatedly, bring the drawn position after it and report what a piece knocks against as it
 * lands.
 */
#include "game/rules/SpellBoardRules.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {

struct BlockRow {
    int x, y, w, h;
    bool horizontal;
    int picture;
};
struct PuzzleRow {
    int keyY, keyW, keyH;
    int count;
    BlockRow blocks[SpellBoard::kMaxBlocks];
};

constexpr bool H = true;
constexpr bool V = false;

// Blocks lie on a 60 px grid, and their flag follows the longer side. The key's bottom edge is at
// 180 in each puzzle (145 + 35 or 146 + 34), level with a grid line, so it can slide along the top
// of blocks that begin there. count must equal the number of rows listed, because Setup reads no
// further.
const PuzzleRow kPuzzles[SpellBoard::kSpellCount] = {
    {145,
     118,
     35,
     4,
     {{60, 180, 120, 60, H, 0},
      {60, 240, 60, 120, V, 1},
      {180, 120, 60, 180, V, 2},
      {120, 300, 120, 60, H, 3}}},
    {146,
     117,
     34,
     5,
     {{0, 180, 60, 180, V, 2},
      {120, 180, 60, 120, V, 1},
      {120, 300, 180, 60, H, 5},
      {180, 0, 60, 180, V, 4},
      {180, 180, 120, 60, H, 3}}},
    {146,
     117,
     34,
     7,
     {{0, 180, 120, 60, H, 6},
      {0, 240, 60, 120, V, 1},
      {60, 60, 120, 60, H, 0},
      {120, 180, 60, 120, V, 7},
      {180, 120, 60, 180, V, 8},
      {180, 300, 180, 60, H, 5},
      {240, 60, 60, 180, V, 9}}},
};

// The left and top edges belong to the piece, the right and bottom ones do not, so a point on the
// seam of two neighbours hits just one.
bool Inside(int px, int py, const PuzzleBlock& b) {
    return px >= b.x && px < b.x + b.w && py >= b.y && py < b.y + b.h;
}

// The same-row test of arrivals along x: the spans touch or overlap.
bool RowTouch(const PuzzleBlock& a, const PuzzleBlock& b) {
    return a.y < b.y + b.h && b.y <= a.y + a.h;
}
// Compares x spans for arrivals along y, so that a piece in a distant column is not knocked merely
// because its edge has the same y.
bool ColumnTouch(const PuzzleBlock& a, const PuzzleBlock& b) {
    return a.x < b.x + b.w && b.x <= a.x + a.w;
}

}  // namespace

void SpellBoard::Setup(int spell) {
    if (spell < 0 || spell >= kSpellCount) {
        LogFormat(LogError, u"SpellBoard::Setup: Incorrect spell - %d", spell);
        // A wrong number is logged and the first puzzle loaded, which keeps the table index valid.
        spell = 0;
    }
    const PuzzleRow& row = kPuzzles[spell];
    key_ = PuzzleBlock{};
    key_.y = row.keyY;
    key_.w = row.keyW;
    key_.h = row.keyH;
    key_.horizontal = true;
    key_.drawnY = static_cast<float>(key_.y);
    blockCount_ = row.count;
    // Goes through all slots, not just row.count, so a puzzle with 4 blocks leaves nothing behind
    // from one with 7.
    for (int i = 0; i < kMaxBlocks; ++i) {
        PuzzleBlock b;
        if (i < row.count) {
            const BlockRow& r = row.blocks[i];
            b.x = r.x;
            b.y = r.y;
            b.w = r.w;
            b.h = r.h;
            b.horizontal = r.horizontal;
            b.vertical = !r.horizontal;
            b.picture = r.picture;
            b.drawnX = static_cast<float>(b.x);
            b.drawnY = static_cast<float>(b.y);
        }
        blocks_[static_cast<std::size_t>(i)] = b;
    }
}

int SpellBoard::HitTest(int bx, int by) const {
    // The key is tested first and wins wherever it shares a point with a block.
    if (Inside(bx, by, key_)) return kKeyIndex;
    for (int i = 0; i < blockCount_; ++i) {
        if (Inside(bx, by, Block(i))) return i;
    }
    return -1;
}

// Sets the logical and drawn positions together, so no follow movement or knock results. Walls and
// neighbours are not consulted; the caller must give a free place.
void SpellBoard::Place(int index, int x, int y) {
    if (index != kKeyIndex && (index < 0 || index >= blockCount_)) return;
    PuzzleBlock& p = Piece(index);
    p.x = x;
    p.y = y;
    p.drawnX = static_cast<float>(x);
    p.drawnY = static_cast<float>(y);
}

// Q stops P when one of P's edges across the move lies strictly inside Q's span.
bool SpellBoard::Blocks(const PuzzleBlock& p, const PuzzleBlock& q, bool alongX) const {
    // Strict comparisons let pieces slide along a shared edge. The first puzzle's key has edges
    // 145 and 180: the block spanning 120..300 stops it, as 145 lies inside, but the block
    // starting at 180 does not.
    if (alongX) {
        return (q.y < p.y && p.y < q.y + q.h) || (q.y < p.y + p.h && p.y + p.h < q.y + q.h);
    }
    return (q.x < p.x && p.x < q.x + q.w) || (q.x < p.x + p.w && p.x + p.w < q.x + q.w);
}

bool SpellBoard::DragTo(int index, int nx, int ny) {
    if (index < 0 || index > kKeyIndex || (index != kKeyIndex && index >= blockCount_)) {
        LogFormat(LogError, u"CSceneNewSpell::HandleEvent: Incorrect block number - %d", index);
        return false;
    }
    PuzzleBlock& p = Piece(index);
    // Every other piece, blocks first and then the key (for a block).
    auto others = [&](auto&& visit) {
        for (int j = 0; j < blockCount_; ++j) {
            if (j != index) visit(Block(j));
        }
        if (index != kKeyIndex) visit(key_);
    };
    // Only the coordinate along the piece's own axis is used; the other argument is ignored.
    if (p.horizontal) {
        if (nx < p.x) {
            nx = std::max(nx, 0);
            others([&](const PuzzleBlock& q) {
                // nx shrinks towards p.x with each blocker, so the nearest one wins in any
                // visiting order. p.x keeps the old position until the end, so even a long drag
                // cannot jump over a piece.
                if (q.x < p.x && Blocks(p, q, true) && nx < q.x + q.w) nx = q.x + q.w;
            });
        } else if (nx > p.x) {
            int limit = kSize;
            if (index == kKeyIndex) {
                nx = std::min(nx, kKeyMaxX);
            } else {
                // On the 60 px grid this means the rows at 120 and 180, where blocks have their
                // own right limit, kLockLimit, in place of the board's edge.
                if (p.y > 90 && p.y < 210) limit = kLockLimit;
                nx = std::min(nx, limit - p.w);
            }
            others([&](const PuzzleBlock& q) {
                // In the first puzzle the key, 118 wide, meets the block at x 180 and stops at 180
                // - 118 = 62.
                if (q.x > p.x && Blocks(p, q, true) && q.x < nx + p.w) nx = q.x - p.w;
            });
        }
        p.x = nx;
    } else {
        if (ny < p.y) {
            ny = std::max(ny, 0);
            others([&](const PuzzleBlock& q) {
                if (q.y < p.y && Blocks(p, q, false) && ny < q.y + q.h) ny = q.y + q.h;
            });
        } else if (ny > p.y) {
            ny = std::min(ny, kSize - p.h);
            others([&](const PuzzleBlock& q) {
                if (q.y > p.y && Blocks(p, q, false) && q.y < ny + p.h) ny = q.y - p.h;
            });
        }
        p.y = ny;
    }
    // True means the index was valid, even if the piece could not move at all.
    return true;
}

bool SpellBoard::ArriveBlockX(int i, float d, BoardStep& step) const {
    const PuzzleBlock& b = Block(i);
    // A border knock ends the test, so neighbours touched at the same moment add no contact. The
    // number stored with each contact is an x on the board, here the edge that was hit.
    if (b.x == 0 || b.x + b.w == kSize) {
        step.contacts.push_back({BoardKnock::BlockToBorder, b.x == 0 ? 0 : b.x + b.w});
        return true;
    }
    bool any = false;
    for (int j = 0; j < blockCount_; ++j) {
        if (j == i) continue;
        const PuzzleBlock& q = Block(j);
        if (!RowTouch(b, q)) continue;
        // A positive d means the piece came from the right, so only a neighbour ending at its left
        // edge counts. The loop goes on after a match: two neighbours give two contacts.
        if (d > 0 && q.x + q.w == b.x) {
            step.contacts.push_back({BoardKnock::BlockToBlock, b.x});
            any = true;
        } else if (d < 0 && b.x + b.w == q.x) {
            step.contacts.push_back({BoardKnock::BlockToBlock, q.x});
            any = true;
        }
    }
    return any;
}

bool SpellBoard::ArriveBlockY(int i, float d, BoardStep& step) const {
    const PuzzleBlock& b = Block(i);
    // For vertical movement the contact's x is the middle of the block, since the whole edge lands
    // at once.
    const int centre = b.x + b.w / 2;
    if (b.y == 0 || b.y + b.h == kSize) {
        step.contacts.push_back({BoardKnock::BlockToBorder, centre});
        return true;
    }
    bool any = false;
    for (int j = 0; j < blockCount_; ++j) {
        if (j == i) continue;
        const PuzzleBlock& q = Block(j);
        if (!ColumnTouch(b, q)) continue;
        if ((d > 0 && q.y + q.h == b.y) || (d < 0 && b.y + b.h == q.y)) {
            step.contacts.push_back({BoardKnock::BlockToBlock, centre});
            any = true;
        }
    }
    // The key is considered only on an upward arrival that met no other block. Its bottom is at
    // 180, so a block whose top comes to rest at 180 beneath it knocks.
    if (!any && d > 0 && key_.y + key_.h == b.y && ColumnTouch(b, key_)) {
        step.contacts.push_back({BoardKnock::KeyToBlock, centre});
        any = true;
    }
    return any;
}

bool SpellBoard::ArriveKey(float d, BoardStep& step) const {
    // Only the left border knocks; at its right limit the key reports a contact only if a block
    // touches it.
    if (d > 0 && key_.x == 0) {
        step.contacts.push_back({BoardKnock::KeyToBorder, key_.x});
        return true;
    }
    bool any = false;
    for (int j = 0; j < blockCount_; ++j) {
        const PuzzleBlock& q = Block(j);
        if (!RowTouch(key_, q)) continue;
        if (d > 0 && q.x + q.w == key_.x) {
            step.contacts.push_back({BoardKnock::KeyToBlock, key_.x});
            any = true;
        } else if (d < 0 && key_.x + key_.w == q.x) {
            step.contacts.push_back({BoardKnock::KeyToBlock, key_.x + key_.w});
            any = true;
        }
    }
    return any;
}

namespace {

enum class Follow { Still, Moving, Arrived };

// Moves the drawn coordinate 10 px towards the logical one; the last step lands on it.
Follow FollowAxis(float& drawn, int logical, float& d) {
    // Taken before the move, so its sign still tells the direction on arrival: positive for left
    // or up. From 95 to 60 the drawn value goes 85, 75, 65, and the fourth call lands on 60 with d
    // = 5.
    d = drawn - static_cast<float>(logical);
    if (d > SpellBoard::kFollowSpeed) {
        drawn -= SpellBoard::kFollowSpeed;
        return Follow::Moving;
    }
    if (d < -SpellBoard::kFollowSpeed) {
        drawn += SpellBoard::kFollowSpeed;
        return Follow::Moving;
    }
    // Exact comparison is sound here because landing assigns the logical value itself. Arrived is
    // thus returned once per movement, and its contacts are reported once.
    if (d == 0) return Follow::Still;
    drawn = static_cast<float>(logical);
    return Follow::Arrived;
}

}  // namespace

BoardStep SpellBoard::StepBlocks() {
    BoardStep step;
    for (int i = 0; i < blockCount_; ++i) {
        PuzzleBlock& b = blocks_[static_cast<std::size_t>(i)];
        float d = 0;
        Follow f = FollowAxis(b.drawnX, b.x, d);
        // An arrival that touches nothing still counts as moving for this step; one that knocks
        // does not. The Arrive call runs only on arrival, and it also fills in the contacts.
        if (f == Follow::Moving || (f == Follow::Arrived && !ArriveBlockX(i, d, step)))
            step.moving = true;
        f = FollowAxis(b.drawnY, b.y, d);
        if (f == Follow::Moving || (f == Follow::Arrived && !ArriveBlockY(i, d, step)))
            step.moving = true;
    }
    return step;
}

BoardStep SpellBoard::StepKey() {
    BoardStep step;
    float d = 0;
    Follow f = FollowAxis(key_.drawnX, key_.x, d);
    // Same rule as for the blocks, on x alone, because the key never leaves its row by dragging.
    if (f == Follow::Moving || (f == Follow::Arrived && !ArriveKey(d, step))) step.moving = true;
    return step;
}
