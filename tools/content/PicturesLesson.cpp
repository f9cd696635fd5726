#include "tools/content/PicturesLesson.h"

#include <cmath>
#include <string>

namespace {

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

Canvas DrawBack(int w, int h) {
    Canvas c(w, h, MakeArgb(120, 180, 235));
    for (int y = 0; y < h / 2; ++y)
        c.FillRect(0, y, w, 1, MakeArgb(110 + y * 60 / h, 170 + y * 40 / h, 240));
    c.FillShape([&](double x, double y) { return y > h * 0.62 + 30 * std::sin(x / 180.0); },
                MakeArgb(96, 168, 72));
    c.FillShape([&](double x, double y) { return y > h * 0.80 + 12 * std::sin(x / 90.0); },
                MakeArgb(76, 140, 56));
    c.FillCircle(w * 0.85, h * 0.16, 50, MakeArgb(255, 236, 140));
    for (int k = 0; k < 4; ++k) {
        const double cx = w * (0.12 + 0.22 * k), cy = h * (0.12 + 0.05 * (k % 2));
        c.FillShape([&](double x, double y) { return InEllipse(x, y, cx, cy, 70, 22); },
                    MakeArgb(250, 250, 255, 220));
    }
    return c;
}

Canvas DrawItem(int w, int h, const std::string& word) {
    Canvas c(w, h, 0);
    const double cx = w / 2.0, cy = h / 2.0, r = w * 0.32;
    const Argb edge = MakeArgb(40, 30, 20);
    if (word == "Cherry") {
        c.DrawShape(
            [&](double x, double y) {
                return InEllipse(x, y, cx - r * 0.5, cy + r * 0.4, r * 0.6, r * 0.6) ||
                       InEllipse(x, y, cx + r * 0.5, cy + r * 0.5, r * 0.6, r * 0.6);
            },
            MakeArgb(200, 20, 40), edge, 1.5);
        c.FillShape(
            [&](double x, double y) {
                return std::abs(x - cx - (y - cy) * 0.3) < 1.5 && y < cy && y > cy - r * 1.2;
            },
            MakeArgb(60, 120, 30));
    } else if (word == "Lemon") {
        c.DrawShape([&](double x, double y) { return InEllipse(x, y, cx, cy, r * 1.3, r * 0.9); },
                    MakeArgb(250, 220, 40), edge, 1.5);
    } else if (word == "Seasame") {
        for (int k = 0; k < 5; ++k) {
            const double sx = cx + r * 0.9 * std::cos(k * 1.26),
                         sy = cy + r * 0.9 * std::sin(k * 1.26);
            c.DrawShape(
                [&](double x, double y) { return InEllipse(x, y, sx, sy, r * 0.22, r * 0.4); },
                MakeArgb(240, 220, 170), edge, 1.0);
        }
    } else if (word == "Strawberry") {
        c.DrawShape(
            [&](double x, double y) {
                return y > cy - r * 0.6 &&
                       std::abs(x - cx) < r * (1.0 - (y - cy + r * 0.6) / (r * 2.2));
            },
            MakeArgb(230, 40, 60), edge, 1.5);
        c.FillShape([&](double x,
                        double y) { return InEllipse(x, y, cx, cy - r * 0.7, r * 0.7, r * 0.25); },
                    MakeArgb(60, 150, 40));
    } else if (word == "Nut") {
        c.DrawShape([&](double x, double y) { return InEllipse(x, y, cx, cy, r * 0.9, r * 1.1); },
                    MakeArgb(160, 100, 50), edge, 1.5);
    } else if (word == "Parasol") {
        c.DrawShape(
            [&](double x, double y) { return y < cy && InEllipse(x, y, cx, cy, r * 1.3, r); },
            MakeArgb(240, 90, 170), edge, 1.5);
        c.FillRect(static_cast<int>(cx) - 1, static_cast<int>(cy), 2, static_cast<int>(r), edge);
    } else {  // the brick
        c.DrawRoundRect(w * 0.1, h * 0.25, w * 0.8, h * 0.5, 3, MakeArgb(170, 60, 40), edge, 2);
        c.FillRect(static_cast<int>(w * 0.1), static_cast<int>(h * 0.5) - 1,
                   static_cast<int>(w * 0.8), 2, MakeArgb(220, 200, 180));
        c.FillRect(static_cast<int>(cx) - 1, static_cast<int>(h * 0.25), 2,
                   static_cast<int>(h * 0.25), MakeArgb(220, 200, 180));
    }
    return c;
}

Canvas DrawDragon(int w, int h, const std::string& path, int frame, int frameCount) {
    Canvas c(w, h, 0);
    const bool bricked = path.find("Bricked") != std::string::npos;
    const bool take = path.find("Take") != std::string::npos;
    // Facing: the last direction word in the path.
    const std::size_t left = path.rfind("eft"), right = path.rfind("ight");
    const bool faceLeft = left != std::string::npos && (right == std::string::npos || left > right);
    const double phase = frameCount > 1 ? 2 * M_PI * frame / frameCount : 0.0;
    const double bob = bricked ? 0.0 : 4 * std::sin(phase);
    const double s = faceLeft ? -1.0 : 1.0;
    const double cx = w / 2.0, base = h - 10.0;
    const Argb green = MakeArgb(70, 170, 80), dark = MakeArgb(30, 80, 40);
    const double bodyY = bricked ? base - 30 : base - 55 + bob;
    c.DrawShape(
        [&](double x, double y) { return InEllipse(x, y, cx, bodyY, 50, bricked ? 28 : 38); },
        green, dark, 2);
    c.DrawShape(
        [&](double x, double y) { return InEllipse(x, y, cx - s * 40, bodyY + 15, 30, 10); }, green,
        dark, 2);
    const double headX = cx + s * 45, headY = bricked ? base - 30 : bodyY - 40;
    c.DrawShape([&](double x, double y) { return InEllipse(x, y, headX, headY, 26, 22); }, green,
                dark, 2);
    c.FillShape([&](double x, double y) { return InEllipse(x, y, cx - s * 5, bodyY - 25, 22, 14); },
                MakeArgb(130, 210, 120, 220));
    if (!bricked) {
        c.FillCircle(headX + s * 8, headY - 6, 5, MakeArgb(255, 255, 255));
        c.FillCircle(headX + s * 9, headY - 6, 2.5, MakeArgb(20, 20, 20));
    } else {
        for (int k = 0; k < 3; ++k)
            c.FillCircle(headX + 20 * std::cos(phase + k * 2.1),
                         headY - 30 + 6 * std::sin(phase + k * 2.1), 4, MakeArgb(255, 230, 60));
    }
    const double raise = take ? 25 * std::sin(M_PI * frame / std::max(1, frameCount)) : 0.0;
    c.DrawShape(
        [&](double x, double y) { return InEllipse(x, y, cx + s * 25, bodyY - 5 - raise, 8, 16); },
        green, dark, 1.5);
    for (int k = -1; k <= 1; k += 2) {
        const double footX = cx + k * 22 + (bricked ? 0 : k * 6 * std::sin(phase));
        c.DrawShape([&](double x, double y) { return InEllipse(x, y, footX, base - 6, 14, 8); },
                    green, dark, 1.5);
    }
    return c;
}

}  // namespace

bool DrawLessonPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out) {
    if (spec.look.rfind("lesson:", 0) != 0) return false;
    const std::string name = spec.look.substr(7);
    const std::string word = spec.path.substr(spec.path.rfind('/') + 1);
    if (name == "back") {
        out = DrawBack(spec.width, spec.height);
    } else if (name == "item") {
        out = DrawItem(spec.width, spec.height, word);
    } else if (name == "dragon") {
        out = DrawDragon(spec.width, spec.height, spec.path, frame, frameCount);
    } else {
        return false;
    }
    return true;
}
