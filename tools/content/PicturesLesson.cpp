#include "tools/content/PicturesLesson.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/content/PicturesCounter.h"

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

// The lesson's dragon is the kitchen's, posed by the animation's name: turning, starting to
// run, running, stopping, catching with both paws up, or sat down dazed by a brick.
Canvas DrawDragon(int w, int h, const std::string& path, int frame, int frameCount) {
    Canvas c(w, h, 0);
    const std::string name = path.substr(path.rfind('/') + 1);
    const bool still = path.find("/Still/") != std::string::npos;
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    // A soft shadow under the feet: the dragon stands on the meadow.
    c.FillShape([&](double x, double y) { return InEllipse(x, y, w / 2.0, h - 9.0, 34, 6); },
                MakeArgb(0, 0, 0, 60));
    DragonPose p;
    p.ax = w / 2.0;
    p.ay = h - 10.0;
    if (still) {
        p.facing = name == "Left" ? -1 : 1;
        // Half a step off the frame, so that no two neighbouring frames nod alike.
        p.bob = std::sin(2 * M_PI * (frame + 0.5) / std::max(1, frameCount)) * 2.5;
    } else if (name == "LeftToRight" || name == "RightToLeft") {
        p.facing = name == "LeftToRight" ? -1 + 2 * t : 1 - 2 * t;
    } else if (name == "LeftToRunleft" || name == "RightToRunright") {
        p.facing = has("Runleft") ? -1 : 1;
        p.lean = t;
        p.running = true;
        p.step = t * M_PI / 2;
    } else if (name == "RunleftToLeft" || name == "RunrightToRight") {
        // Braking: leaning back, the feet sliding to a halt.
        p.facing = has("Runleft") ? -1 : 1;
        p.lean = -0.9 * (1 - t) * (1 - t);
        p.running = true;
        p.step = M_PI / 2 + (1 - t) * 0.8;
    } else if (name == "Runleft" || name == "Runright" || name == "RunleftTake" ||
               name == "RunrightTake") {
        p.facing = has("Runleft") ? -1 : 1;
        p.lean = 1;
        p.running = true;
        p.step = frame * 2 * M_PI / std::max(1, frameCount);
    } else if (name == "LeftTake" || name == "RightTake") {
        p.facing = has("Left") ? -1 : 1;
    } else if (name == "Bricked") {
        // Knocked down: seated, wings drooping, the head rocking under circling stars.
        p.facing = 0;
        p.sit = std::min(1.0, t * 4);
        p.wings = -0.8;
        p.mouth = 0.3;
        p.bob = 2 + std::sin(t * 6 * M_PI) * 2;
    }
    if (has("Take")) {
        // The catch: the paw goes up and comes down holding what fell.
        p.armUp = std::sin(M_PI * std::min(1.0, t * 1.4)) * 0.9;
        p.holding = t > 0.4;
        p.mouth = 0.4 * std::sin(M_PI * t);
        p.wings = 0.5 * std::sin(M_PI * t);
    }
    DrawDragonPose(c, p);
    if (name == "Bricked") {
        const double hx = p.ax, hy = p.ay - 80 + p.sit * 24 + p.bob - 30;
        const double phase = 2 * M_PI * t * 2;
        for (int k = 0; k < 3; ++k) {
            const double sx = hx + 26 * std::cos(phase + k * 2.094),
                         sy = hy + 6 * std::sin(phase + k * 2.094);
            c.FillShape(
                [&](double x, double y) {
                    const double dx = std::abs(x - sx), dy = std::abs(y - sy);
                    return dx * dy < 5 && dx < 7 && dy < 7;
                },
                MakeArgb(255, 226, 60));
        }
    }
    return c;
}

void Paste(Canvas& target, const Canvas& picture, double x, double y) {
    SDL_Surface* surface = picture.ToSurface(false, 256);
    if (surface == nullptr) return;
    target.Blend(surface, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    SDL_FreeSurface(surface);
}

// Five short scenes of the lesson, ten frames each, shown in the start panel through a
// rounded window (the masks) and the border: the dragon waiting on the meadow, running,
// catching a cherry, struck by a brick, and jumping for joy with what it learned.
Canvas DrawStartFrame(int w, int h, int group, int frame) {
    Canvas c = DrawBack(w, h);
    const double t = frame / 10.0;  // 0 .. 0.9 through the group
    const double floorY = h - 8.0;  // where the dragon's feet stand
    auto dragon = [&](const char* path, int poseFrame, int poseCount, double cx, double lift) {
        const Canvas pose = DrawDragon(160, 150, path, poseFrame, poseCount);
        Paste(c, pose, cx - 80, floorY - 150 - lift);
    };
    auto item = [&](const char* word, double cx, double cy) {
        const Canvas thing = DrawItem(56, 56, word);
        Paste(c, thing, cx - 28, cy - 28);
    };
    switch (group) {
        case 0:  // waiting, bobbing on the spot, an eye on the sky
            dragon("/Still/Right", frame, 10, w / 2.0, 0);
            break;
        case 1:  // running from left to right under the falling things
            dragon("/Runright", frame % 8, 8, 40 + t * (w - 80), 0);
            break;
        case 2: {  // a cherry falls into its raised paws
            const double cx = w / 2.0 + 20;
            item("Cherry", cx + 30, 20 + std::min(t / 0.6, 1.0) * (floorY - 120 - 20));
            dragon("/RightTake", frame, 10, cx, 0);
            break;
        }
        case 3: {  // a brick: the dragon slumps, dazed
            const double cx = w / 2.0;
            if (t < 0.4) {
                item("Brick", cx + 40, 10 + t / 0.4 * (floorY - 110));
                dragon("/Still/Right", frame, 10, cx, 0);
            } else {
                dragon("/Bricked", frame, 10, cx, 0);
                item("Brick", cx + 70, floorY - 20);
            }
            break;
        }
        default: {  // a happy jump, the learned addition shining above its head
            const double lift = 28 * std::sin(M_PI * t / 0.9);
            dragon("/Still/Right", frame, 10, w / 2.0, lift);
            const double sy = 40 - lift * 0.5;
            c.FillCircle(w / 2.0 + 45, sy, 24, MakeArgb(255, 250, 200, 110));
            item("Strawberry", w / 2.0 + 45, sy);
            for (int k = 0; k < 5; ++k) {
                const double a = k * 1.2566 + t * 2.0;
                const double px = w / 2.0 + 45 + 34 * std::cos(a), py = sy + 28 * std::sin(a);
                c.FillShape(
                    [&](double x, double y) {
                        const double dx = std::abs(x - px), dy = std::abs(y - py);
                        return dx * dy < 4 && dx < 7 && dy < 7;
                    },
                    MakeArgb(255, 240, 120));
            }
            break;
        }
    }
    return c;
}

// The panel's frame around the scenes: honey wood with a gold inner line, open inside where
// the masks let the picture through.
Canvas DrawStartBorder(int w, int h) {
    Canvas c(w, h, 0);
    const double radius = std::min(w - 2, h - 2) * 0.2;
    c.DrawRoundRect(1, 1, w - 2, h - 2, radius, 0, MakeArgb(60, 36, 20), 12);
    c.DrawRoundRect(3, 3, w - 6, h - 6, radius - 2, 0, MakeArgb(176, 120, 60), 7);
    c.DrawRoundRect(4, 4, w - 8, h - 8, radius - 3, 0, MakeArgb(214, 160, 90), 2);
    c.DrawRoundRect(11, 11, w - 22, h - 22, radius - 10, 0, MakeArgb(240, 200, 80), 2);
    // Gold studs where the wood is joined.
    for (double x : {w * 0.5 - 60, w * 0.5 + 60})
        for (double y : {6.5, h - 6.5})
            c.FillCircle(x, y, 4, MakeArgb(240, 200, 80));
    for (double x : {6.5, w - 6.5})
        c.FillCircle(x, h * 0.5, 4, MakeArgb(240, 200, 80));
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
    } else if (name == "start") {
        // "/TeachBeasty/Start/NN": group NN / 10, frame NN % 10.
        const int number = std::atoi(word.c_str());
        out = DrawStartFrame(spec.width, spec.height, std::clamp(number / 10, 0, 4), number % 10);
    } else if (name == "border") {
        out = DrawStartBorder(spec.width, spec.height);
    } else {
        return false;
    }
    return true;
}
