/*
 * Keeps the torn-page pieces, their groups and their stacking order. Scatter gives each piece a
 * random place and a group of its own, and must succeed before the rest has anything to work on;
 * Take then picks a group, MoveTo drags it and Drop joins it to neighbours that lie close enough.
 * PlaceGroup rebuilds the held group from the layout tables, so the group keeps exact formation.
 * Complete and HintPair judge progress by the group numbers, not by positions.
 */
#include "game/rules/SpellPaperRules.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {

constexpr PaperGridInfo kGrids[3] = {{20, 4, 5}, {24, 4, 6}, {30, 5, 6}};

// Entries run row by row, so piece i stands in column i % columns. The spacing is uneven, as in
// 96, 202, 306, and has to be read from the table instead of computed.
constexpr PaperOffset kLayout0[20] = {{0, 0},     {96, 0},    {202, 0},   {306, 0},   {0, 111},
                                      {97, 115},  {202, 113}, {306, 116}, {0, 239},   {96, 243},
                                      {202, 248}, {305, 251}, {0, 352},   {96, 355},  {199, 355},
                                      {304, 357}, {0, 472},   {98, 472},  {201, 473}, {303, 475}};
constexpr PaperOffset kLayout1[24] = {
    {0, 0},   {96, 0},   {201, 0},   {303, 0},   {0, 89},  {93, 94},  {201, 93},  {304, 94},
    {0, 199}, {95, 199}, {202, 200}, {304, 200}, {0, 293}, {95, 295}, {202, 295}, {303, 294},
    {0, 393}, {95, 392}, {200, 392}, {304, 391}, {0, 491}, {97, 495}, {200, 494}, {305, 494}};
constexpr PaperOffset kLayout2[30] = {
    {0, 0},     {76, 0},    {155, 0},   {240, 0},   {325, 0},   {0, 95},    {76, 96},   {157, 96},
    {244, 95},  {326, 96},  {0, 195},   {76, 194},  {158, 195}, {242, 193}, {323, 194}, {0, 293},
    {74, 295},  {159, 293}, {244, 294}, {324, 294}, {0, 394},   {75, 394},  {156, 394}, {241, 392},
    {323, 394}, {0, 493},   {74, 492},  {160, 493}, {242, 491}, {324, 491}};

}  // namespace

PaperGridInfo PaperGrid(int spell) {
    return kGrids[std::clamp(spell, 0, 2)];
}

PaperOffset PaperLayout(int spell, int piece) {
    const PaperGridInfo g = PaperGrid(spell);
    if (piece < 0 || piece >= g.count) return {0, 0};
    switch (std::clamp(spell, 0, 2)) {
        case 0:
            return kLayout0[piece];
        case 1:
            return kLayout1[piece];
        default:
            return kLayout2[piece];
    }
}

bool SpellPapers::Scatter(int spell, const std::vector<PaperSize>& sizes, int screenW, int screenH,
                          const std::function<int()>& raw) {
    if (spell < 0 || spell > 2) {
        LogFormat(LogError, u"SpellPapers::Scatter: Incorrect scheme id - %d", spell);
        return false;
    }
    spell_ = spell;
    count_ = PaperGrid(spell).count;
    screenW_ = screenW;
    screenH_ = screenH;
    order_.clear();
    held_ = -1;
    for (int i = 0; i < count_; ++i) {
        PaperPiece& p = pieces_[static_cast<std::size_t>(i)];
        const PaperSize s = i < static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(i)]
                                                               : PaperSize{0, 0};
        const int rangeX = std::max(1, screenW - s.w);
        // For a 768 px screen and a piece 120 high the range is 584, so y is 0 to 583 and the
        // piece ends above the bottom 64 px.
        const int rangeY = std::max(1, screenH - s.h - kFreeBottom);
        p.x = raw() % rangeX;
        p.y = raw() % rangeY;
        p.w = s.w;
        p.h = s.h;
        group_[static_cast<std::size_t>(i)] = i;
        order_.push_back(i);
    }
    return true;
}

void SpellPapers::SetPosition(int i, int x, int y) {
    if (i < 0 || i >= count_) return;
    pieces_[static_cast<std::size_t>(i)].x = x;
    pieces_[static_cast<std::size_t>(i)].y = y;
}

// Comparing with piece 0 alone is enough because Merge renumbers whole groups. Before a scatter
// count_ is 0 and the answer is false.
bool SpellPapers::Complete() const {
    for (int j = 0; j < count_; ++j) {
        if (!SameGroup(0, j)) return false;
    }
    return count_ > 0;
}

int SpellPapers::PieceAt(int px, int py) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const PaperPiece& p = pieces_[static_cast<std::size_t>(*it)];
        if (px >= p.x && px < p.x + p.w && py >= p.y && py < p.y + p.h) return *it;
    }
    return -1;
}

int SpellPapers::Take(int px, int py) {
    const int t = PieceAt(px, py);
    if (t < 0) return -1;
    held_ = t;
    // The offset from pointer to corner is kept so the piece does not jump: taken at 320 with x
    // 300 it stores -20, and a pointer at 400 puts it at 380.
    grabX_ = static_cast<float>(pieces_[static_cast<std::size_t>(t)].x - px);
    grabY_ = static_cast<float>(pieces_[static_cast<std::size_t>(t)].y - py);
    // The group comes to the front in piece index order.
    std::vector<int> rest;
    for (int i : order_) {
        if (!SameGroup(i, t)) rest.push_back(i);
    }
    for (int i = 0; i < count_; ++i) {
        if (SameGroup(i, t)) rest.push_back(i);
    }
    order_ = std::move(rest);
    return t;
}

// Needs a held piece, as held_ indexes the layout. Members are placed from the held one's layout
// offset, not from their old positions, which also snaps new members into line.
void SpellPapers::PlaceGroup(int px, int py) {
    const int t = held_;
    const PaperOffset lt = PaperLayout(spell_, t);
    int minX = 0, minY = 0, maxX = screenW_, maxY = screenH_;
    for (int j = 0; j < count_; ++j) {
        if (!SameGroup(j, t)) continue;
        const PaperOffset lj = PaperLayout(spell_, j);
        PaperPiece& p = pieces_[static_cast<std::size_t>(j)];
        p.x = static_cast<int>(grabX_ + static_cast<float>(px) + lj.x - lt.x);
        p.y = static_cast<int>(grabY_ + static_cast<float>(py) + lj.y - lt.y);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + p.w);
        maxY = std::max(maxY, p.y + p.h);
    }
    // One shift for the whole group keeps its formation: a right edge at 1100 on a 1024 screen
    // moves it by -76. When both sides stick out, the left and top edges win.
    const int shiftX = minX < 0 ? -minX : (maxX > screenW_ ? screenW_ - maxX : 0);
    const int shiftY = minY < 0 ? -minY : (maxY > screenH_ ? screenH_ - maxY : 0);
    for (int j = 0; j < count_; ++j) {
        if (!SameGroup(j, t)) continue;
        pieces_[static_cast<std::size_t>(j)].x += shiftX;
        pieces_[static_cast<std::size_t>(j)].y += shiftY;
    }
}

void SpellPapers::MoveTo(int px, int py) {
    if (held_ >= 0) PlaceGroup(px, py);
}

// Both groups become one: every member of either counts every member of both. A join known
// to one side only would let the other side's piece be picked up without the pieces it was
// joined to, and a sheet joined together onto piece 0's group would not count as whole
// until one of its own pieces was dropped again.
void SpellPapers::Merge(int a, int b) {
    const int from = group_[static_cast<std::size_t>(b)];
    const int to = group_[static_cast<std::size_t>(a)];
    for (int j = 0; j < count_; ++j) {
        if (group_[static_cast<std::size_t>(j)] == from) group_[static_cast<std::size_t>(j)] = to;
    }
}

bool SpellPapers::Drop(int px, int py) {
    if (held_ < 0) return false;
    const int t = held_;
    const int cols = PaperGrid(spell_).columns;
    bool joined = false;
    // A merged piece with a lower index than i was already passed over, so another pass looks at
    // its neighbours.
    for (int pass = 0; pass < count_; ++pass) {
        bool grew = false;
        for (int i = 0; i < count_; ++i) {
            if (!SameGroup(i, t)) continue;
            // -1 marks a missing neighbour; without the column tests piece 4 of a four-column
            // sheet would take piece 3, at the end of the row above, as its left one.
            const int neighbours[4] = {
                i % cols == 0 ? -1 : i - 1, i % cols == cols - 1 ? -1 : i + 1,
                i - cols >= 0 ? i - cols : -1, i + cols < count_ ? i + cols : -1};
            for (int n : neighbours) {
                if (n < 0 || n >= count_ || SameGroup(n, t)) continue;
                const PaperOffset ln = PaperLayout(spell_, n);
                const PaperOffset li = PaperLayout(spell_, i);
                // Compares where each piece would put the sheet's corner. In spell 0, piece 0 at x
                // 100 and piece 1 at 200 give 100 and 104, so dx is 4 and fits. A difference of
                // -10 still joins, 10 does not.
                const float dx = (static_cast<float>(Piece(n).x) - ln.x) -
                                 (static_cast<float>(Piece(i).x) - li.x);
                const float dy = (static_cast<float>(Piece(n).y) - ln.y) -
                                 (static_cast<float>(Piece(i).y) - li.y);
                if (dx >= -kJoinTolerance && dx < kJoinTolerance && dy >= -kJoinTolerance &&
                    dy < kJoinTolerance) {
                    Merge(t, n);
                    joined = grew = true;
                }
            }
        }
        if (!grew) break;  // a pass that adds nothing leaves the next ones nothing to add
    }
    // Must run while held_ is still set; it draws the newly joined pieces into formation.
    PlaceGroup(px, py);
    held_ = -1;
    return joined;
}

// Right is tried before down for each piece in index order; when false is returned, a and b are
// left as they were.
bool SpellPapers::HintPair(int& a, int& b) const {
    const int cols = PaperGrid(spell_).columns;
    for (int i = 0; i < count_; ++i) {
        if (i % cols < cols - 1 && !SameGroup(i, i + 1)) {
            a = i;
            b = i + 1;
            return true;
        }
        if (i < count_ - cols && !SameGroup(i, i + cols)) {
            a = i;
            b = i + cols;
            return true;
        }
    }
    return false;
}
