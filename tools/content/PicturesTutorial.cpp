#include "tools/content/PicturesTutorial.h"

#include <cmath>
#include <string>

namespace {

constexpr Argb kRim = MakeArgb(78, 44, 22);
// Opaque: the kitchen must not show through a tip's text.
constexpr Argb kCard = MakeArgb(252, 240, 210);
constexpr Argb kGold = MakeArgb(214, 160, 60);

// Column and row of the piece in a 3x3 box, from the path's last word.
bool PieceCell(const std::string& path, int& col, int& row) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.rfind("Frame", 0) != 0) return false;
    const std::string where = name.substr(5);
    row = where.rfind("Top", 0) == 0 ? 0 : where.rfind("Bottom", 0) == 0 ? 2 : 1;
    const bool left = where.find("Left") != std::string::npos;
    const bool right = where.find("Right") != std::string::npos;
    col = left ? 0 : right ? 2 : 1;
    return true;
}

Canvas FramePiece(int col, int row) {
    // The piece is cut from a 96x96 box drawn whole, so the nine fit together.
    Canvas box(96, 96, 0);
    box.DrawRoundRect(1, 1, 94, 94, 16, kCard, kRim, 4);
    box.DrawRoundRect(8, 8, 80, 80, 10, 0, kGold, 1.5);
    Canvas piece(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Argb p = box.Pixel(col * 32 + x, row * 32 + y);
            if (p != 0) piece.FillRect(x, y, 1, 1, p);
        }
    return piece;
}

Canvas Arrow(int w, int h) {
    Canvas c(w, h, 0);
    const double cx = w / 2.0;
    auto inside = [=](double x, double y) {
        const double head = h * 0.5;
        if (y >= 3 && y < head) {
            const double half = (y - 3) / (head - 3) * (w * 0.42);
            return std::abs(x - cx) <= half;
        }
        return y >= head && y < h - 3 && std::abs(x - cx) <= w * 0.16;
    };
    c.DrawShape(inside, kGold, kRim, 2.5);
    // A light streak down the shaft reads as a rounded, glossy arrow.
    c.FillShape(
        [=](double x, double y) { return y > h * 0.52 && y < h - 8 && x > cx - 4 && x < cx - 1; },
        MakeArgb(255, 230, 150, 200));
    return c;
}

}  // namespace

bool DrawTutorialPicture(const ResourceSpec& spec, Canvas& out) {
    if (spec.look == "tutorial:arrow") {
        out = Arrow(spec.width, spec.height);
        return true;
    }
    int col = 0, row = 0;
    if (spec.look == "tutorial:frame" && PieceCell(spec.path, col, row)) {
        out = FramePiece(col, row);
        return true;
    }
    return false;
}
