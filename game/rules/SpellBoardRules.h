#pragma once
// The sliding-block board of the new-spell puzzle, without pictures or sounds: a 6 x 6 board
// of 60 px cells holding the key (row 2, sliding along x) and four, five or seven blocks.
// Dragging sets a piece's logical position at once, limited by the board, the lock and the
// other pieces; the drawn position then follows at 10 px a frame and reports the knocks that
// the scene turns into sounds.

#include <array>
#include <cstdint>
#include <vector>

struct PuzzleBlock {
    std::int32_t x = 0, y = 0;  // logical top-left, board pixels
    std::int32_t w = 0, h = 0;
    bool horizontal = false;
    bool vertical = false;
    float drawnX = 0, drawnY = 0;
    int picture = 0;  // index into the ten block pictures
};

enum class BoardKnock : std::uint8_t { BlockToBorder, BlockToBlock, KeyToBlock, KeyToBorder };

struct BoardContact {
    BoardKnock knock;
    int position;  // board x that pans the sound (0..360)
};

struct BoardStep {
    bool moving = false;
    std::vector<BoardContact> contacts;
};

class SpellBoard {
  public:
    static constexpr int kSpellCount = 3;
    static constexpr int kMaxBlocks = 7;
    static constexpr int kKeyIndex = 7;  // the held index that means the key
    static constexpr int kCell = 60;
    static constexpr int kSize = 360;
    static constexpr int kLockLimit = 310;  // right end of rows 2 and 3 for horizontal blocks
    static constexpr int kKeyMaxX = 212;
    static constexpr float kKeyInLockX = 210;
    static constexpr float kFollowSpeed = 10;

    // Lays out the puzzle of spell 0..2; any other value is reported and gives spell 0.
    void Setup(int spell);

    const PuzzleBlock& Key() const { return key_; }
    const PuzzleBlock& Block(int i) const { return blocks_[static_cast<std::size_t>(i)]; }
    int BlockCount() const { return blockCount_; }

    // The piece under a board point: 0..BlockCount()-1 a block, kKeyIndex the key (the key
    // wins), -1 nothing. Left and top edges inclusive, right and bottom exclusive.
    int HitTest(int bx, int by) const;

    // Moves piece `index` (block or kKeyIndex) towards the wanted board position along its
    // axis, stopping at the first piece in its way, the board's edges and the lock. A bad
    // index is reported and moves nothing (returns false).
    bool DragTo(int index, int nx, int ny);

    // One frame of the drawn positions following the logical ones.
    BoardStep StepBlocks();
    BoardStep StepKey();

    bool KeyInLock() const { return key_.drawnX > kKeyInLockX; }

    // Test and hint access: places a piece directly (logical and drawn).
    void Place(int index, int x, int y);

  private:
    PuzzleBlock& Piece(int index) {
        return index == kKeyIndex ? key_ : blocks_[static_cast<std::size_t>(index)];
    }
    bool Blocks(const PuzzleBlock& p, const PuzzleBlock& q, bool alongX) const;
    bool ArriveBlockX(int i, float d, BoardStep& step) const;
    bool ArriveBlockY(int i, float d, BoardStep& step) const;
    bool ArriveKey(float d, BoardStep& step) const;

    PuzzleBlock key_;
    std::array<PuzzleBlock, kMaxBlocks> blocks_{};
    int blockCount_ = 0;
};
