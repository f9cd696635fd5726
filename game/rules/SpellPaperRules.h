#pragma once
// The papers jigsaw of the new-spell puzzle: a torn page in 20, 24 or 30 rectangular pieces
// scattered over the screen. Dropping a piece within 10 px of its place beside a grid
// neighbour joins the two groups; joined pieces move as one group in exact sheet formation.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct PaperGridInfo {
    int count, columns, rows;
};
// By spell 0..2.
PaperGridInfo PaperGrid(int spell);

struct PaperOffset {
    float x, y;
};
// The top-left of piece i within the assembled sheet of a spell.
PaperOffset PaperLayout(int spell, int piece);

struct PaperPiece {
    std::int32_t x = 0, y = 0;
    std::int32_t w = 0, h = 0;
};

struct PaperSize {
    int w, h;
};

class SpellPapers {
  public:
    static constexpr int kMaxPieces = 30;
    static constexpr int kFreeBottom = 64;  // kept free for the bottom panel
    static constexpr int kJoinTolerance = 10;

    // Scatters the pieces of spell 0..2 with successive values of `raw` (non-negative).
    // Pieces larger than the screen are put at 0 rather than dividing by nothing.
    bool Scatter(int spell, const std::vector<PaperSize>& sizes, int screenW, int screenH,
                 const std::function<int()>& raw);

    int Count() const { return count_; }
    int Spell() const { return spell_; }
    const PaperPiece& Piece(int i) const { return pieces_[static_cast<std::size_t>(i)]; }
    void SetPosition(int i, int x, int y);

    bool SameGroup(int a, int b) const {
        return group_[static_cast<std::size_t>(a)] == group_[static_cast<std::size_t>(b)];
    }
    // Every piece is in piece 0's group.
    bool Complete() const;

    // Drawing order, bottom first (piece indices).
    const std::vector<int>& Order() const { return order_; }

    // The topmost piece under a screen point, -1 when none.
    int PieceAt(int px, int py) const;
    // Takes the topmost piece under the point and brings its group to the front; -1 when none.
    int Take(int px, int py);
    bool Holding() const { return held_ >= 0; }
    int Held() const { return held_; }
    // Moves the held group (sheet formation, pushed back onto the screen).
    void MoveTo(int px, int py);
    // Drops the held group: joins neighbours on the positions of the last move, then places
    // the group again at the point. Returns whether anything joined.
    bool Drop(int px, int py);

    // The papers hint's pair: the first unjoined right or down neighbour, false when none.
    bool HintPair(int& a, int& b) const;

  private:
    void PlaceGroup(int px, int py);
    void Merge(int a, int b);

    int spell_ = 0;
    int count_ = 0;
    int screenW_ = 1024, screenH_ = 768;
    std::array<PaperPiece, kMaxPieces> pieces_{};
    std::array<int, kMaxPieces> group_{};
    std::vector<int> order_;
    int held_ = -1;
    float grabX_ = 0, grabY_ = 0;
};
