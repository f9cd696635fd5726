/*
 * Draws one frame of a customer, thought cloud, tray or witch's item onto a canvas, working only
 * from the look, the path, the frame number and the frame count, with no state kept between calls.
 * For a customer, DrawCustomerLook splits the path into a name and an animation, PoseOf turns the
 * animation and frame into a Pose, ShiftFor adds the placement shift, and the character's own
 * function paints the figure. Painting runs from back to front, so the order of calls decides what
 * covers what. Shapes are given to the canvas as point tests, along with a box that must enclose
 * every point the test accepts.
 */
#include "tools/content/PicturesCustomers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
const Argb kInk = MakeArgb(30, 24, 20);

using Points = std::vector<std::pair<double, double>>;

// The edge counts as inside. The radii are squared, so their sign does not matter, but neither may
// be zero because both are divisors.
bool InEllipse(double px, double py, double cx, double cy, double rx, double ry) {
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Even-odd test: a ray to the right of the point flips `in` at each edge it crosses, so an odd
// number of crossings means inside. The outline closes itself, since j starts at the last point.
// An empty list gives false because the loop never runs.
bool InPolygon(double px, double py, const Points& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto& a = pts[i];
        const auto& b = pts[j];
        // Comparing both ends with the same strict `>` counts a corner shared by two edges only
        // once when the ray passes through it. It also skips level edges, whose equal heights
        // would otherwise make the division below divide by zero.
        if ((a.second > py) != (b.second > py) &&
            px < (b.first - a.first) * (py - a.second) / (b.second - a.second) + a.first) {
            in = !in;
        }
    }
    return in;
}

// Within `r` of the point (dx, dy) away: the squared distance settles all but the points
// next to the circle, which hypot decides as it always has, so that the edges stay the same.
bool WithinRadius(double dx, double dy, double r) {
    const double d2 = dx * dx + dy * dy, r2 = r * r;
    // The margin is relative to the radius. For r = 10 the squared distance is compared with
    // 99.9999999 and 100.0000001, and only values between those reach the slower hypot.
    if (d2 < r2 * (1 - 1e-9)) return true;
    if (d2 > r2 * (1 + 1e-9)) return false;
    return std::hypot(dx, dy) <= r;
}

// Tests the distance to the nearest point of the segment from a to b. For a = (0, 0), b = (10, 0)
// and the point (13, 4), t is 1.3 and is clamped to 1, so the distance is taken from (10, 0) and
// comes to 5. The clamp is what gives the ends their round caps.
bool InCapsule(double px, double py, double ax, double ay, double bx, double by, double r) {
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    // A segment of no length would divide by zero, so t stays 0 and the capsule becomes a circle
    // round a.
    double t = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return WithinRadius(px - (ax + t * vx), py - (ay + t * vy), r);
}

// Uses absolute radii because InEllipse accepts negative ones. Without that, left and right would
// change places.
ShapeBounds EllipseBounds(double cx, double cy, double rx, double ry) {
    return {cx - std::fabs(rx), cy - std::fabs(ry), cx + std::fabs(rx), cy + std::fabs(ry)};
}

// Needs at least one point, since the box starts from the first one and then grows to take in the
// rest.
ShapeBounds PointsBounds(const Points& pts) {
    ShapeBounds b{pts.front().first, pts.front().second, pts.front().first, pts.front().second};
    for (const auto& [x, y] : pts) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
    return b;
}

// Makes 2 * points corners, alternating between radius r and r * inner, starting straight up
// because y grows downward. With r = 6, 5 points and inner 0.45 there are 10 corners, 36 degrees
// apart, at distances 6 and 2.7 by turns.
Points StarPoints(double cx, double cy, double r, int points, double inner) {
    Points pts;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        pts.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    return pts;
}

void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, Argb fill, double edge = 2) {
    c.DrawShape([=](double x, double y) { return InEllipse(x, y, cx, cy, rx, ry); }, fill, kInk,
                edge, EllipseBounds(cx, cy, rx, ry));
}

// The test holds `pts` by reference, so the list must stay alive during the DrawShape call. A list
// written in place at the call, as most callers do, lasts until the whole statement ends.
void Polygon(Canvas& c, const Points& pts, Argb fill, double edge = 2) {
    c.DrawShape([&](double x, double y) { return InPolygon(x, y, pts); }, fill, kInk, edge,
                PointsBounds(pts));
}

// `r` is half the line's thickness, and the round ends reach r past both end points, so the box is
// widened by r on each side. There is no outline. DrawBody gets one by drawing a thick ink stroke
// under a thinner coloured one.
void Stroke(Canvas& c, double ax, double ay, double bx, double by, double r, Argb colour) {
    c.FillShape(
        [=](double x, double y) { return InCapsule(x, y, ax, ay, bx, by, r); }, colour,
        {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r});
}

// A mouth as an arc: curve > 0 smiles, < 0 frowns, 0 is flat; `open` shows a dark mouth.
void Mouth(Canvas& c, double cx, double cy, double w, double curve, bool open) {
    if (open) {
        c.DrawShape(
            [=](double x, double y) {
                const double dx = (x - cx) / (w / 2);
                if (std::fabs(dx) > 1) return false;
                // Both lips meet at cy in the corners and part toward the middle. For curve 7 the
                // middle runs from 2.1 above cy to 7 below it. A frown of -5 moves the upper lip
                // 1.5 down, and the minimum of 3 for the lower lip still leaves a gap between
                // them.
                const double top = cy - curve * 0.3 * (1 - dx * dx);
                const double bottom = cy + std::max(3.0, curve) * (1 - dx * dx);
                return y >= top && y <= bottom;
            },
            MakeArgb(140, 30, 40), kInk, 1.2,
            {cx - std::fabs(w / 2), cy - 0.3 * std::fabs(curve), cx + std::fabs(w / 2),
             cy + std::max(3.0, curve)});
        return;
    }
    c.FillShape(
        [=](double x, double y) {
            const double dx = (x - cx) / (w / 2);
            if (std::fabs(dx) > 1) return false;
            // Taking off curve / 2 centres the arc on cy. With curve 4 the middle lies 2 below cy
            // and the corners 2 above, which makes a smile, and a negative curve turns it over.
            // The line is 2.6 pixels thick, measured straight up and down.
            const double line = cy + curve * (1 - dx * dx) - curve / 2;
            return std::fabs(y - line) <= 1.3;
        },
        kInk,
        {cx - std::fabs(w / 2), cy - std::fabs(curve) / 2 - 1.3, cx + std::fabs(w / 2),
         cy + std::fabs(curve) / 2 + 1.3});
}

enum class Mood { Happy, Delighted, Waiting, Impatient, Angry, Sad };

// What a frame shows: where the figure stands and how it feels.
struct Pose {
    double rise = 0;  // pixels the whole figure sits lower (arriving, leaving)
    double lean = 0;  // head and body shift sideways
    double armL = 0;  // 0 down .. 1 raised
    double armR = 0;
    double look = 0;      // pupils, -1 left .. 1 right
    double lookDown = 0;  // pupils down, 0 .. 1
    bool eyesClosed = false;
    bool mouthOpen = false;
    bool turnedAway = false;
    bool notes = false;  // singing
    double shiftX = 0;   // keeps the figure in one place whatever the animation's offset
    double shiftY = 0;
    bool ball = false;  // the elf girl's ball
    bool page = false;  // a page of the student's book turns
    // The resting width of the book. DrawStudent subtracts this same 0.6 to find how far a page
    // has turned, so the two numbers must change together.
    double bookOpen = 0.6;
    Mood mood = Mood::Happy;
};

bool Has(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Turns an animation's name and frame into a pose. The branches only overwrite what they need, so
// a name that matches none of them, such as "Stay" or "StayAnim1", keeps the defaults: a happy
// figure with a gentle sway.
Pose PoseOf(const std::string& animation, int frame, int count) {
    Pose p;
    // Runs from 0 on the first frame to exactly 1 on the last. A single-frame animation stays at
    // 0, which also avoids dividing by zero.
    const double t = count > 1 ? static_cast<double>(frame) / (count - 1) : 0.0;
    // `wave` goes out to both sides and back, while `swing` goes out once and returns, so both are
    // zero at either end of the animation. `beat` repeats every 8 frames however long the
    // animation is, which keeps gestures at the same pace in short and long ones.
    const double wave = std::sin(2 * kPi * t);
    const double swing = std::sin(kPi * t);
    const double beat = std::sin(2 * kPi * frame / 8.0);
    p.lean = 3 * wave;
    // The match is case-sensitive, so "DisappearGood" and "DisappearBad" do not land here: they
    // contain "appear" with a small a.
    if (Has(animation, "Appear")) {
        // Appear2 starts with u at 0.4, which puts the figure 60 pixels low. That is where
        // DrawCustomerLook ends the mage's first part, so the two parts join without a jump.
        const double u = animation == "Appear2" ? 0.4 + 0.6 * t : t;
        p.rise = (1 - u) * 100;
        p.armR = animation == "Appear2" ? 0.8 * swing : 0;
        p.lean = 0;
    } else if (animation == "DisappearGood") {
        p.rise = t * 100;
        p.armR = 0.9;
        p.lean = 4 * std::sin(6 * kPi * t);
        p.mood = Mood::Delighted;
    } else if (animation == "DisappearBad" || animation == "AngryAnim") {
        p.rise = t * 100;
        p.turnedAway = t > 0.4;
        p.mood = Mood::Angry;
        p.lean = -8 * t;
        p.armL = p.armR = animation == "AngryAnim" ? swing : 0.3;
    } else if (animation == "Blink") {
        // The eyes are shut only in the middle of the animation. With 10 frames, t is 0.44 and
        // 0.56 on frames 4 and 5, so just those two are closed.
        p.eyesClosed = t > 0.35 && t < 0.65;
    } else if (animation == "LookLeft" || animation == "LookRight" || animation == "LookAround") {
        p.look = (animation == "LookLeft" ? -1 : 1) * swing;
        // Looking around uses the full wave, so the eyes go right, then left, then back to the
        // middle, whereas the other two looks go to one side only. The lean below depends on this
        // value and has to come after it.
        if (animation == "LookAround") p.look = wave;
        p.lean = 5 * p.look;
    } else if (animation == "LookBottom") {
        p.lookDown = swing;
        p.mood = Mood::Delighted;
    } else if (animation == "Hair") {
        p.armR = 0.8 + 0.2 * beat;
        p.lean = 4 * swing;
    } else if (animation == "Think") {
        p.armR = 0.55;
        p.look = 0.6 * swing;
        p.mood = Mood::Waiting;
    } else if (animation == "Page") {
        p.page = true;
        p.bookOpen = 0.6 + 0.4 * swing;
        p.lookDown = 0.7;
    } else if (animation == "Nonsense") {
        p.mouthOpen = frame % 6 < 3;
        p.mood = Mood::Impatient;
        p.armL = 0.4 + 0.3 * beat;
    } else if (animation == "Joke" || animation == "Mirror" || animation == "Hello") {
        p.armR = 0.6 + 0.4 * beat;
        p.mouthOpen = frame % 8 < 4;
        p.mood = Mood::Delighted;
    } else if (animation == "Nails") {
        p.armR = 0.6;
        p.mood = Mood::Impatient;
        p.lean = beat;
    } else if (animation == "GotFood" || animation == "Flowers" || animation == "Smile") {
        p.armL = p.armR = animation == "Smile" ? 0 : swing;
        p.mood = Mood::Delighted;
        // This matters for the werewolf, whose mouth follows mouthOpen alone, so "Smile" leaves it
        // closed. DrawFace and DrawGhost open the mouth for any delighted mood, whatever this flag
        // says.
        p.mouthOpen = animation != "Smile";
    } else if (animation == "StayToWait") {
        p.mood = t < 0.5 ? Mood::Happy : Mood::Waiting;
        p.ball = t > 0.3;
        p.armR = p.ball ? 0.5 : 0;
    } else if (animation == "Wait" || Has(animation, "WaitAnim") || animation == "WaitAndTired") {
        p.mood = animation == "WaitAndTired" || animation == "WaitAnim2" ? Mood::Impatient
                                                                         : Mood::Waiting;
        p.eyesClosed = animation == "WaitAndTired" && t > 0.4 && t < 0.6;
        p.armL = 0.3 + 0.2 * beat;
    } else if (animation == "WaitToAngry") {
        p.mood = t < 0.3 ? Mood::Impatient : Mood::Angry;
        p.armL = p.armR = 0.4 * t;
    } else if (animation == "WaitToSad" || animation == "StayToSad") {
        p.mood = t < 0.3 ? Mood::Waiting : Mood::Sad;
        p.lean = 0;
        // The slump ends 6 pixels low with no lean, which is how "Sad" begins: rise 6 and a sway
        // that starts at 0. Changing one without the other would make the figure jump between the
        // two animations.
        p.rise = 6 * t;
    } else if (animation == "Sad") {
        p.mood = Mood::Sad;
        p.rise = 6;
        p.lean = 1.5 * wave;
    } else if (animation == "WaitToStay") {
        p.mood = t < 0.5 ? Mood::Waiting : Mood::Happy;
    } else if (animation == "Materialize" || animation == "Rematerialize") {
        p.armL = p.armR = 0.5 + 0.5 * swing;
        p.mood = Mood::Waiting;
        p.look = 0.3 * wave;
    } else if (animation == "Sing") {
        p.notes = true;
        p.mouthOpen = true;
        p.lean = 5 * wave;
    }
    return p;
}

// Where the game draws each animation's pictures, relative to the character's place, and
// the animation whose place the drawings are made for. A picture is shifted by the
// difference, so the figure stands still when the game switches animations.
struct Offset {
    const char* who;
    const char* animation;
    double dx, dy;
};

// The first row for a name is that character's reference, so putting a different row first would
// move all of that character's other pictures. The remaining rows may stand in any order. A pair
// that is not listed gets no shift.
constexpr Offset kOffsets[] = {
    {"ElfGirl", "Stay1", 181, 41},
    {"ElfGirl", "Appear", 140, 0},
    {"ElfGirl", "DisappearBad", 112, 0},
    {"ElfGirl", "DisappearGood", 157, 10},
    {"ElfGirl", "Stay2", 192, 41},
    {"ElfGirl", "Stay3", 187, 41},
    {"ElfGirl", "Stay4", 187, 41},
    {"ElfGirl", "StayToWait", 179, 41},
    {"ElfGirl", "Wait", 179, 41},
    {"Neila", "Stay", 193, 55},
    {"Neila", "Appear", 184, 55},
    {"Neila", "Blink", 193, 55},
    {"Neila", "DisappearBad", 174, 55},
    {"Neila", "DisappearGood", 181, 55},
    {"Neila", "GotFood", 193, 55},
    {"Neila", "Hair", 159, 55},
    {"Neila", "LookLeft", 193, 55},
    {"Neila", "LookRight", 190, 55},
    {"Neila", "StayToWait", 173, 55},
    {"Neila", "Wait", 183, 55},
    {"Neila", "WaitAndTired", 172, 55},
    {"Neila", "WaitToAngry", 169, 55},
    {"Student", "Stay", 162, 33},
    {"Student", "Appear", 157, 31},
    {"Student", "DisappearBad", 162, 31},
    {"Student", "DisappearGood", 155, 30},
    {"Student", "GotFood", 155, 30},
    {"Student", "Nonsense", 158, 30},
    {"Student", "Page", 150, 32},
    {"Student", "StayToWait", 159, 30},
    {"Student", "Think", 156, 31},
    {"Student", "LookLeft", 165, 31},
    {"Student", "LookRight", 158, 31},
    {"Student", "Wait", 180, 30},
    {"Student", "WaitToAngry", 162, 30},
    {"Twins", "Stay", 127, 53},
    {"Twins", "Appear", 127, 53},
    {"Twins", "Blink", 129, 53},
    {"Twins", "DisappearBad", 123, 59},
    {"Twins", "DisappearGood", 115, 53},
    {"Twins", "GotFood", 92, 21},
    {"Twins", "Joke", 117, 52},
    {"Twins", "Mirror", 102, 52},
    {"Twins", "StayToWait", 127, 53},
    {"Twins", "Wait", 118, 52},
    {"Twins", "WaitToSad", 127, 52},
    {"Twins", "WaitToStay", 127, 52},
    {"Ghost", "Stay", 164, 45},
    {"Ghost", "Appear", 164, 45},
    {"Ghost", "DisappearGood", 144, 43},
    {"Ghost", "GotFood", 144, 43},
    {"Ghost", "Hello", 163, 45},
    {"Ghost", "Joke", 163, 6},
    {"Ghost", "Nails", 164, 40},
    {"Mage", "StayAnim1", 166, 4},
    {"Mage", "Appear", 165, 1},
    {"Mage", "Appear2", 157, 4},
    {"Mage", "StayAnim2", 162, 4},
    {"Mage", "StayAnim3", 159, 4},
    {"Mage", "StayAnim4", 156, 4},
    {"Mage", "GotFood", 164, 4},
    {"Mage", "WaitAnim1", 166, 4},
    {"Mage", "WaitAnim2", 155, 4},
    {"Mage", "WaitToAngry", 89, 4},
    {"Mage", "AngryAnim", 99, 5},
    {"Werewolf", "Stay", 199, 113},
    {"Werewolf", "Appear", 199, 90},
    {"Werewolf", "Blink", 199, 113},
    {"Werewolf", "DisappearBad", 180, 98},
    {"Werewolf", "DisappearGood", 184, 112},
    {"Werewolf", "Flowers", 173, 91},
    {"Werewolf", "LookAround", 199, 111},
    {"Werewolf", "LookBottom", 199, 115},
    {"Werewolf", "LookLeft", 199, 112},
    {"Werewolf", "LookRight", 193, 111},
    {"Werewolf", "Sad", 206, 158},
    {"Werewolf", "Smile", 199, 108},
    {"Werewolf", "StayToSad", 199, 115},
    {"Witch", "Stay", 186, 19},
    {"Witch", "Appear", 186, 18},
    {"Witch", "Blink", 186, 20},
    {"Witch", "DisappearBad", 53, 0},
    {"Witch", "GotFood", 173, 18},
    {"Witch", "Materialize", 154, 19},
    {"Witch", "Rematerialize", 154, 19},
    {"Witch", "Sing", 175, 16},
};

// The shift of animation `animation` against the character's first (reference) entry. The
// pictures of an animation drawn further left or higher are that much wider or taller in
// the resource list; one drawn lower (the werewolf slumping when sad) keeps at least his
// ears and eyes in the picture.
void ShiftFor(const std::string& who, const std::string& animation, Pose& p) {
    const Offset* reference = nullptr;
    for (const Offset& o : kOffsets) {
        if (who != o.who) continue;
        // Set before the animation is compared, so the reference row matches against itself and
        // gives a shift of 0.
        if (reference == nullptr) reference = &o;
        if (animation == o.animation) {
            // Neila's "Hair" is placed at 159 against her reference 193, so she is drawn 34 pixels
            // further right. Only shifts to the left or upward are limited: the werewolf's "Sad"
            // works out at 113 - 158 = -45 and is held at -16.
            p.shiftX = std::max(reference->dx - o.dx, -20.0);
            p.shiftY = std::max(reference->dy - o.dy, -16.0);
            return;
        }
    }
}

// One character's colours and features.
struct Look {
    // `accent` is for whatever marks the character out, such as Neila's bow, the student's cap or
    // the werewolf's snout. The twins take their hat and clothes colours from the caller, so one
    // function can draw both.
    Argb skin, hair, clothes, accent;
    double headR;
};

void DrawEyes(Canvas& c, double cx, double cy, double spacing, double r, const Pose& p, Argb brow) {
    for (int side : {-1, 1}) {
        const double ex = cx + side * spacing;
        if (p.eyesClosed) {
            Stroke(c, ex - r, cy, ex + r, cy, 1.2, kInk);
        } else {
            Ellipse(c, ex, cy, r, r * 1.2, MakeArgb(255, 255, 255), 1.2);
            // The pupil's offset of 0.45 r and its radius of 0.55 r add up to r, so at a full look
            // to the side it just touches the edge of the white. Raising either number would push
            // it out of the eye.
            c.FillCircle(ex + p.look * r * 0.45, cy + p.lookDown * r * 0.5, r * 0.55, kInk);
        }
        // Brows: level when content, down to the nose when cross, up in the middle when sad.
        double inner = 0, outer = 0;
        if (p.mood == Mood::Impatient) inner = 2;
        if (p.mood == Mood::Angry) inner = 4.5;
        if (p.mood == Mood::Sad) inner = -3.5;
        const double by = cy - r * 1.9;
        // `side` points away from the nose, so ex - side * r * 1.1 is the end of the brow nearest
        // the nose, and that is the end that moves. Since y grows downward, 4.5 pulls it down for
        // anger and -3.5 lifts it for sadness.
        Stroke(c, ex - side * r * 1.1, by + inner, ex + side * r * 1.1, by + outer, 1.4, brow);
    }
}

// Places all features in proportion to r, the head's radius, around a centre the caller may set a
// little off the head's own. The student's glasses rely on where this puts the eyes.
void DrawFace(Canvas& c, double cx, double cy, double r, const Pose& p, Argb brow) {
    DrawEyes(c, cx, cy - r * 0.1, r * 0.38, r * 0.18, p, brow);
    if (p.mood == Mood::Angry) {
        c.FillCircle(cx - r * 0.6, cy + r * 0.3, r * 0.16, MakeArgb(230, 70, 60, 170));
        c.FillCircle(cx + r * 0.6, cy + r * 0.3, r * 0.16, MakeArgb(230, 70, 60, 170));
    }
    double curve = 0;
    switch (p.mood) {
        case Mood::Happy:
            curve = 4;
            break;
        case Mood::Delighted:
            curve = 7;
            break;
        case Mood::Waiting:
            curve = 0;
            break;
        case Mood::Impatient:
            curve = -1.5;
            break;
        case Mood::Angry:
        case Mood::Sad:
            curve = -5;
            break;
    }
    // A delighted face has its mouth open even when the animation does not ask for it.
    const bool open = p.mouthOpen || p.mood == Mood::Delighted;
    Mouth(c, cx, cy + r * 0.45, r * 0.6, curve, open);
    if (p.mood == Mood::Sad)
        c.FillCircle(cx + r * 0.5, cy + r * 0.2, r * 0.09, MakeArgb(90, 160, 240));
}

// The shoulders and arms; an arm raised by `lift` swings its hand up beside the head.
void DrawBody(Canvas& c, double cx, double top, double width, const Pose& p, const Look& look,
              double bottom) {
    // The box runs 20 pixels past `bottom`, so most of the rounding of its lower corners falls
    // below that line and the body seems to go on downward.
    c.DrawRoundRect(cx - width / 2, top, width, bottom - top + 20, width * 0.3, look.clothes, kInk,
                    2);
    for (int side : {-1, 1}) {
        const double lift = side < 0 ? p.armL : p.armR;
        const double sx = cx + side * width * 0.42, sy = top + 14;
        const double hx = cx + side * (width * 0.55 - lift * width * 0.15);
        // With top 106 and bottom 210, a lowered hand is at 200 and a fully raised one at 66,
        // which is 40 above the shoulders and beside the head. The hand also moves inward a little
        // as it rises.
        const double hy = bottom - 10 - lift * (bottom - top + 30);
        // The ink stroke is 2 wider than the sleeve drawn over it, and what shows past the sleeve
        // is its outline. The hand comes last and covers the end of both.
        Stroke(c, sx, sy, hx, hy, 9, kInk);
        Stroke(c, sx, sy, hx, hy, 7, Shade(look.clothes, 0.85));
        c.DrawShape([=](double x, double y) { return InEllipse(x, y, hx, hy, 7, 7); }, look.skin,
                    kInk, 1.5, EllipseBounds(hx, hy, 7, 7));
    }
}

void DrawHead(Canvas& c, double cx, double cy, double r, const Look& look) {
    Ellipse(c, cx, cy, r, r * 1.05, look.skin);
    c.FillCircle(cx - r * 0.35, cy - r * 0.4, r * 0.18, Shade(look.skin, 1.12));
}

void DrawNotes(Canvas& c, double x, double y, int frame) {
    for (int i = 0; i < 2; ++i) {
        // The offset grows by 2 for each frame and starts over at 28, with the second note half a
        // cycle from the first. At frame 0 the notes are 0 and 14 pixels above y.
        const double nx = x + i * 16, ny = y - std::fmod(frame * 2.0 + i * 14, 28);
        c.FillCircle(nx, ny, 4, kInk);
        Stroke(c, nx + 3.5, ny, nx + 3.5, ny - 14, 1, kInk);
    }
}

// The characters. Every one fills the 150 x 210 frame from the waist up, head near the top.
void DrawElfGirl(Canvas& c, const Pose& p) {
    const Look look{MakeArgb(250, 214, 184), MakeArgb(60, 170, 80), MakeArgb(140, 210, 120),
                    MakeArgb(250, 250, 200), 30};
    const double cx = 75 + p.lean + p.shiftX, hy = 58 + p.rise + p.shiftY;
    // Long green hair falls behind her shoulders.
    c.DrawRoundRect(cx - 38, hy - 30, 76, 110, 30, look.hair, kInk, 2);
    DrawBody(c, cx, hy + 48, 80, p, look, 210);
    // Pointed ears.
    for (int side : {-1, 1}) {
        Polygon(c, {{cx + side * 24, hy - 6}, {cx + side * 50, hy - 26}, {cx + side * 26, hy + 10}},
                look.skin, 1.5);
    }
    DrawHead(c, cx, hy, look.headR, look);
    // With her back turned only the face is left out, so the same head then reads as the back of
    // it. The other characters treat turnedAway the same way.
    if (!p.turnedAway) DrawFace(c, cx, hy + 2, look.headR, p, Shade(look.hair, 0.6));
    // A fringe.
    c.DrawShape(
        [=](double x, double y) {
            // The lower edge of the fringe is a wave between hy - 16 and hy - 8 that cuts off the
            // ellipse. It is drawn after the face so that the hair lies over the forehead.
            return InEllipse(x, y, cx, hy - 20, 32, 16) && y < hy - 12 + 4 * std::sin(x * 0.5);
        },
        look.hair, kInk, 1.5, EllipseBounds(cx, hy - 20, 32, 16));
    if (p.ball) Ellipse(c, cx + 44, hy + 30, 11, 11, MakeArgb(240, 120, 200));
}

void DrawNeila(Canvas& c, const Pose& p) {
    const Look look{MakeArgb(252, 220, 196), MakeArgb(210, 60, 30), MakeArgb(150, 90, 200),
                    MakeArgb(80, 170, 240), 29};
    const double cx = 75 + p.lean + p.shiftX, hy = 60 + p.rise + p.shiftY;
    // Red curls all round the head.
    for (int i = 0; i < 10; ++i) {
        // The angles run from 162 to 378 degrees in steps of 24. With y growing downward, that
        // leads from just below the left side over the top to just below the right, leaving the
        // chin free. The head is drawn later and hides the inner part of each curl.
        const double a = kPi * (0.9 + 1.2 * i / 9.0);
        Ellipse(c, cx + std::cos(a) * 33, hy + std::sin(a) * 30 + 4, 12, 12, look.hair, 1.5);
    }
    for (int side : {-1, 1})
        Ellipse(c, cx + side * 32, hy + 28, 11, 14, look.hair, 1.5);
    DrawBody(c, cx, hy + 46, 78, p, look, 210);
    DrawHead(c, cx, hy, look.headR, look);
    if (!p.turnedAway) DrawFace(c, cx, hy + 2, look.headR, p, Shade(look.hair, 0.6));
    // A bow on top.
    const double bx = cx + 14, by = hy - 34;
    Polygon(c, {{bx, by}, {bx - 18, by - 10}, {bx - 18, by + 10}}, look.accent, 1.5);
    Polygon(c, {{bx, by}, {bx + 18, by - 10}, {bx + 18, by + 10}}, look.accent, 1.5);
    Ellipse(c, bx, by, 5, 5, Shade(look.accent, 0.8), 1.5);
}

void DrawStudent(Canvas& c, const Pose& p) {
    const Look look{MakeArgb(240, 204, 170), MakeArgb(110, 80, 50), MakeArgb(90, 120, 160),
                    MakeArgb(40, 60, 140), 29};
    const double cx = 75 + p.lean + p.shiftX, hy = 60 + p.rise + p.shiftY;
    DrawBody(c, cx, hy + 46, 82, p, look, 210);
    DrawHead(c, cx, hy, look.headR, look);
    if (!p.turnedAway) {
        DrawFace(c, cx, hy + 2, look.headR, p, look.hair);
        // Round glasses.
        for (int side : {-1, 1}) {
            c.FillShape(
                [=](double x, double y) {
                    // The lens centres follow from DrawFace, which puts the eyes 29 * 0.38, about
                    // 11, to each side and 2 - 2.9, about 1 above hy. If headR or the face's
                    // centre changes, 11 and 1 have to change as well. The test keeps only a ring
                    // between 7.8 and 9.5.
                    const double d = std::hypot(x - (cx + side * 11), y - (hy - 1));
                    return d <= 9.5 && d >= 7.8;
                },
                kInk, EllipseBounds(cx + side * 11, hy - 1, 9.5, 9.5));
        }
        Stroke(c, cx - 2, hy - 2, cx + 2, hy - 2, 1, kInk);
    }
    // A cap with its visor.
    c.DrawShape(
        [=](double x, double y) { return InEllipse(x, y, cx, hy - 16, 31, 20) && y < hy - 12; },
        look.accent, kInk, 2, EllipseBounds(cx, hy - 16, 31, 20));
    Polygon(c, {{cx - 4, hy - 16}, {cx + 44, hy - 12}, {cx + 40, hy - 6}, {cx - 4, hy - 10}},
            Shade(look.accent, 0.8), 1.5);
    // The book held in front.
    // The book, held up beside his face so that it shows over the counter.
    const double bw = 30 + 18 * p.bookOpen, by = hy - 4, bx = cx + 46;
    c.DrawRoundRect(bx - bw / 2, by, bw, 34, 3, MakeArgb(170, 60, 40), kInk, 2);
    c.FillRect(static_cast<int>(bx - bw / 2 + 3), static_cast<int>(by + 3),
               static_cast<int>(bw - 6), 28, MakeArgb(245, 240, 220));
    c.FillRect(static_cast<int>(bx) - 1, static_cast<int>(by + 2), 2, 30, kInk);
    if (p.page) {
        // Goes from 0 to 1 and back with the swing set in PoseOf. The page's free edge starts 0.4
        // of the width to the right of the spine, crosses it when `turn` is 0.5, reaches the same
        // distance on the left, then returns.
        const double turn = (p.bookOpen - 0.6) / 0.4;
        Stroke(c, bx, by + 4, bx + (1 - 2 * turn) * bw * 0.4, by + 8, 2, MakeArgb(200, 190, 160));
    }
}

void DrawTwin(Canvas& c, double cx, const Pose& p, Argb hat, Argb clothes, int mirror) {
    const Look look{MakeArgb(250, 218, 190), MakeArgb(240, 200, 90), clothes, hat, 21};
    const double hy = 55 + p.rise + p.shiftY;
    Pose own = p;
    own.lean = 0;
    // Swapping the arms makes the second twin's gestures a mirror image. A raised armR lifts the
    // right arm of the figure on the left and the left arm of the figure on the right, so both
    // raise the arm nearer the other twin.
    if (mirror < 0) std::swap(own.armL, own.armR);
    DrawBody(c, cx, hy + 32, 52, own, look, 210);
    Ellipse(c, cx, hy + 4, 25, 24, look.hair, 1.5);  // blond bob
    DrawHead(c, cx, hy, look.headR, look);
    if (!p.turnedAway) DrawFace(c, cx, hy + 2, look.headR, own, Shade(look.hair, 0.5));
    // A pointed little hat, one each in its own colour.
    Polygon(c, {{cx - 18, hy - 14}, {cx + 18, hy - 14}, {cx + mirror * 6, hy - 48}}, hat, 1.5);
    c.FillCircle(cx + mirror * 6, hy - 48, 4, MakeArgb(255, 255, 255));
}

void DrawTwins(Canvas& c, const Pose& p) {
    // The lean is added for one twin and taken away for the other, so they sway toward each other
    // and apart. The shift has the same sign for both because it moves the picture as a whole.
    DrawTwin(c, 40 + p.lean + p.shiftX, p, MakeArgb(220, 50, 50), MakeArgb(240, 140, 140), 1);
    DrawTwin(c, 110 - p.lean + p.shiftX, p, MakeArgb(50, 90, 220), MakeArgb(140, 170, 240), -1);
}

void DrawGhost(Canvas& c, const Pose& p) {
    const double cx = 75 + p.lean + p.shiftX, top = 18 + p.rise + p.shiftY;
    const Argb sheet = MakeArgb(236, 240, 255, 190);
    c.DrawShape(
        [=](double x, double y) {
            // The top is the upper half of an ellipse 42 wide to each side. The straight part
            // begins with the same 42 and gains 0.12 a side for each pixel down, so there is no
            // step where they meet. The hem's wave is measured from cx, so its folds move with
            // him.
            if (y < top + 40) return InEllipse(x, y, cx, top + 40, 42, 40);
            const double hem = 190 + 7 * std::sin((x - cx) * 0.25);
            return std::fabs(x - cx) <= 42 + (y - top - 40) * 0.12 && y <= hem;
        },
        sheet, MakeArgb(120, 130, 170, 220), 2,
        // The hem comes down to 197 at most; the sheet widens on its way there.
        {cx - 42 - std::max(0.0, 197 - top - 40) * 0.12, top,
         cx + 42 + std::max(0.0, 197 - top - 40) * 0.12, 197});
    // Little sheet arms.
    for (int side : {-1, 1}) {
        const double lift = side < 0 ? p.armL : p.armR;
        c.FillShape(
            [=](double x, double y) {
                return InEllipse(x, y, cx + side * 48, top + 95 - lift * 40, 12, 20);
            },
            sheet, EllipseBounds(cx + side * 48, top + 95 - lift * 40, 12, 20));
    }
    if (p.turnedAway) return;
    Pose face = p;
    const double ey = top + 36;
    for (int side : {-1, 1}) {
        if (face.eyesClosed) {
            Stroke(c, cx + side * 14 - 6, ey, cx + side * 14 + 6, ey, 1.5, kInk);
        } else {
            // The eyes are plain dark ovals without pupils, so the whole eye moves up to 3 pixels
            // to show where he looks.
            Ellipse(c, cx + side * 14 + p.look * 3, ey, 6, 9, MakeArgb(40, 40, 70), 1);
        }
    }
    double curve = p.mood == Mood::Delighted ? 7 : p.mood == Mood::Happy ? 4 : 0;
    if (p.mood == Mood::Angry || p.mood == Mood::Sad) curve = -5;
    Mouth(c, cx, ey + 22, 18, curve, p.mouthOpen || p.mood == Mood::Delighted);
}

void DrawMage(Canvas& c, const Pose& p) {
    const Look look{MakeArgb(244, 210, 180), MakeArgb(235, 235, 240), MakeArgb(120, 60, 170),
                    MakeArgb(40, 50, 140), 27};
    // The head sits much lower than the hatless characters' because the hat's tip is 98 above it,
    // which leaves 2 pixels at the top of the picture when there is no rise or shift.
    const double cx = 75 + p.lean + p.shiftX, hy = 100 + p.rise + p.shiftY;
    DrawBody(c, cx, hy + 40, 86, p, look, 210);
    DrawHead(c, cx, hy, look.headR, look);
    if (!p.turnedAway) DrawFace(c, cx, hy - 2, look.headR, p, MakeArgb(150, 150, 160));
    // A long white beard over the chin.
    c.DrawShape(
        [=](double x, double y) {
            if (y < hy + 12) return false;
            // The half width falls from 24 at hy + 12 to 0 at hy + 68, and is 12 halfway at hy +
            // 40. Below that it turns negative, which no distance can satisfy, so the tip needs no
            // test of its own.
            const double half = 24 * (1 - (y - hy - 12) / 56);
            return std::fabs(x - cx) <= half;
        },
        look.hair, kInk, 1.5, {cx - 24, hy + 12, cx + 24, hy + 68});
    // Has to follow the beard, which starts at hy + 12 and would paint over a mouth at hy + 14.
    if (!p.turnedAway) Mouth(c, cx, hy + 14, 12, p.mood == Mood::Angry ? -4 : 3, p.mouthOpen);
    // The tall pointed hat with stars.
    Polygon(c, {{cx - 36, hy - 18}, {cx + 36, hy - 18}, {cx + 10, hy - 98}}, look.accent, 2);
    c.DrawRoundRect(cx - 42, hy - 24, 84, 10, 5, Shade(look.accent, 0.8), kInk, 1.5);
    for (const auto& at : {std::pair{cx - 8, hy - 40}, {cx + 10, hy - 62}, {cx + 14, hy - 32}}) {
        const Points star = StarPoints(at.first, at.second, 6, 5, 0.45);
        c.FillShape([&](double x, double y) { return InPolygon(x, y, star); },
                    MakeArgb(250, 220, 60), PointsBounds(star));
    }
}

void DrawWerewolf(Canvas& c, const Pose& p) {
    const Look look{MakeArgb(150, 110, 80), MakeArgb(110, 80, 60), MakeArgb(90, 130, 90),
                    MakeArgb(220, 190, 160), 33};
    const double cx = 75 + p.lean + p.shiftX, hy = 46 + p.rise + p.shiftY;
    DrawBody(c, cx, hy + 48, 96, p, look, 210);
    // Ears on top of the head.
    for (int side : {-1, 1}) {
        Polygon(c,
                {{cx + side * 10, hy - 26}, {cx + side * 34, hy - 46}, {cx + side * 32, hy - 14}},
                look.skin, 2);
        Polygon(c,
                {{cx + side * 16, hy - 26}, {cx + side * 31, hy - 39}, {cx + side * 29, hy - 20}},
                MakeArgb(220, 150, 140), 0.5);
    }
    // A furry head: a ruff of tufts round the face.
    for (int i = 0; i < 8; ++i) {
        // The angles cover 18 to 162 degrees, which is the lower half because y grows downward, so
        // the tufts hang round the jaw from right to left. Their bases lie inside the head, which
        // is drawn afterwards and hides them, leaving only the tips in view.
        const double a = kPi * (0.1 + 0.8 * i / 7.0);
        Polygon(c,
                {{cx + std::cos(a) * 28, hy + std::sin(a) * 24},
                 {cx + std::cos(a) * 44, hy + std::sin(a) * 40},
                 {cx + std::cos(a + 0.25) * 28, hy + std::sin(a + 0.25) * 24}},
                look.hair, 1.2);
    }
    Ellipse(c, cx, hy, look.headR, look.headR * 0.95, look.skin);
    // Everything after this belongs to his front: eyes, snout, mouth and flowers. He calls
    // DrawEyes directly instead of DrawFace because his mouth has to sit on the snout and be drawn
    // after it.
    if (p.turnedAway) return;
    DrawEyes(c, cx, hy - 8, 13, 5.5, p, MakeArgb(60, 40, 30));
    // The snout with its nose.
    Ellipse(c, cx, hy + 12, 17, 12, look.accent, 1.5);
    Ellipse(c, cx, hy + 6, 6, 4, kInk, 1);
    double curve = p.mood == Mood::Delighted ? 5 : p.mood == Mood::Happy ? 3 : 0;
    if (p.mood == Mood::Sad || p.mood == Mood::Angry) curve = -4;
    Mouth(c, cx, hy + 17, 16, curve, p.mouthOpen);
    // The mood alone would also bring out flowers for "Smile" or "DisappearGood", where the left
    // arm stays down. With the swing of "GotFood" or "Flowers" they show from about a tenth of the
    // way in until a tenth before the end, rising and sinking with the arm.
    if (p.armL > 0.3 && p.mood == Mood::Delighted) {
        // Flowers for the one who served him.
        for (int i = 0; i < 3; ++i) {
            const double fx = cx - 30 + i * 12, fy = hy + 40 - p.armL * 20;
            c.FillCircle(fx, fy, 6, i == 1 ? MakeArgb(250, 220, 60) : MakeArgb(240, 90, 150));
            c.FillCircle(fx, fy, 2, MakeArgb(255, 250, 220));
        }
    }
}

void DrawWitch(Canvas& c, const Pose& p) {
    const Look look{MakeArgb(230, 230, 200), MakeArgb(40, 30, 50), MakeArgb(70, 40, 90),
                    MakeArgb(20, 20, 28), 28};
    // The hat's tip is 92 above the head's centre, so 94 leaves it 2 pixels below the top edge
    // when there is no rise or shift.
    const double cx = 75 + p.lean + p.shiftX, hy = 94 + p.rise + p.shiftY;
    c.DrawRoundRect(cx - 34, hy - 10, 68, 80, 20, look.hair, kInk, 2);  // black hair
    DrawBody(c, cx, hy + 44, 84, p, look, 210);
    DrawHead(c, cx, hy, look.headR, look);
    if (!p.turnedAway) DrawFace(c, cx, hy + 2, look.headR, p, look.hair);
    // The wide-brimmed black hat.
    Ellipse(c, cx, hy - 22, 62, 11, look.accent);
    Polygon(c, {{cx - 28, hy - 24}, {cx + 28, hy - 24}, {cx + 22, hy - 70}, {cx + 40, hy - 92}},
            look.accent, 2);
    c.FillRect(static_cast<int>(cx - 28), static_cast<int>(hy - 34), 56, 7, MakeArgb(160, 60, 200));
    if (p.notes) DrawNotes(c, cx + 40, hy + 10, 0);
}

void DrawWitchItem(Canvas& c, const std::string& item, int frame, int count) {
    // The item turns up out of a little sparkle and bobs while it is held in the air.
    const double t = count > 1 ? static_cast<double>(frame) / (count - 1) : 0;
    // Gives two full bobs of 3 pixels during the animation, beginning and ending at the middle
    // height.
    const double bob = 3 * std::sin(2 * kPi * t * 2);
    const double cx = 30, cy = 32 + bob;
    if (item == "Apple") {
        Ellipse(c, cx, cy, 18, 17, MakeArgb(220, 40, 40));
        c.FillCircle(cx - 6, cy - 6, 4, MakeArgb(255, 150, 150));
        Stroke(c, cx, cy - 16, cx + 3, cy - 24, 2, MakeArgb(100, 60, 30));
        Ellipse(c, cx + 9, cy - 20, 7, 3.5, MakeArgb(70, 170, 60), 1);
    } else if (item == "Book") {
        c.DrawRoundRect(cx - 20, cy - 15, 40, 30, 3, MakeArgb(60, 90, 170), kInk, 2);
        c.FillRect(static_cast<int>(cx - 16), static_cast<int>(cy - 11), 32, 22,
                   MakeArgb(240, 230, 200));
        c.FillRect(static_cast<int>(cx) - 1, static_cast<int>(cy - 13), 2, 26, kInk);
    } else if (item == "Frog") {
        Ellipse(c, cx, cy + 4, 20, 13, MakeArgb(90, 180, 70));
        for (int side : {-1, 1}) {
            Ellipse(c, cx + side * 9, cy - 8, 6, 6, MakeArgb(90, 180, 70), 1.5);
            c.FillCircle(cx + side * 9, cy - 8, 2.5, kInk);
        }
        Mouth(c, cx, cy + 6, 16, 3, false);
    } else {
        // A little cauldron.
        Ellipse(c, cx, cy + 4, 20, 15, MakeArgb(50, 50, 60));
        Ellipse(c, cx, cy - 8, 20, 5, MakeArgb(120, 220, 90), 1.5);
        for (int i = 0; i < 2; ++i)
            c.FillCircle(cx - 6 + 12 * i, cy - 14 - std::fmod(frame + i * 5, 10.0), 3,
                         MakeArgb(160, 240, 120));
    }
    // Sparkles round it.
    for (int i = 0; i < 4; ++i) {
        // The four sparkles sit a quarter turn apart and circle once during the animation, so the
        // last frame matches the first. They are centred on a fixed 30 and do not bob with the
        // item.
        const double a = 2 * kPi * (i / 4.0 + t);
        const double sx = cx + std::cos(a) * 25, sy = 30 + std::sin(a) * 24;
        const Points star = StarPoints(sx, sy, 4, 4, 0.4);
        c.FillShape([&](double x, double y) { return InPolygon(x, y, star); },
                    MakeArgb(255, 240, 120), PointsBounds(star));
    }
}

// The bubble: a cloud with thought puffs trailing down to the customer, its weather by mood.
void DrawCloud(Canvas& c, const std::string& path, int frame, int count) {
    struct Weather {
        const char* name;
        Argb body;
    };
    const Weather weathers[4] = {{"Sunny", MakeArgb(255, 252, 236)},
                                 {"White", MakeArgb(248, 248, 252)},
                                 {"Gray", MakeArgb(176, 180, 190)},
                                 {"Stormy", MakeArgb(96, 100, 118)}};
    // Without a slash, rfind gives npos and adding 1 wraps it to 0, so the whole path is taken as
    // the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    int from = 0, to = 0;
    for (int i = 0; i < 4; ++i) {
        // A plain name such as "Gray" sets both ends to the same weather. A change such as
        // "SunnyToGray" gets `from` = 0 here from its beginning, and `to` = 2 in the next loop
        // from "ToGray". A name that fits neither form stays Sunny at both ends.
        if (name == weathers[i].name) from = to = i;
        if (name.rfind(weathers[i].name, 0) == 0 && name.find("To") != std::string::npos) from = i;
    }
    for (int i = 0; i < 4; ++i) {
        if (name.size() > 2 && name.find(std::string("To") + weathers[i].name) != std::string::npos)
            to = i;
    }
    const double mix = from == to || count < 2 ? 0.0 : static_cast<double>(frame) / (count - 1);
    auto lerp = [&](int shift) {
        const int a = (weathers[from].body >> shift) & 0xFF,
                  b = (weathers[to].body >> shift) & 0xFF;
        // Blends one colour channel at a time. Halfway from White to Gray, red goes from 248 to
        // 212 on its way to 176.
        return static_cast<int>(a + (b - a) * mix);
    };
    const Argb body = MakeArgb(lerp(16), lerp(8), lerp(0));
    // Divides by count and not by count - 1, so the last frame stops one step short of the first
    // and a repeated animation does not show the same size twice in a row. The max guards against
    // a count of 0.
    const double puff = 2.5 * std::sin(2 * kPi * frame / std::max(1, count));
    // The sun fades as the weather leaves Sunny. The lightning is there throughout plain Stormy,
    // and in a change to Stormy it appears once more than half of the change is done.
    const double sunny = from == 0 ? 1 - mix : 0;
    const double stormy = to == 3 ? (from == 3 ? 1 : mix) : 0;
    // The sun goes first because the cloud's upper right bump overlaps it and must cover its lower
    // part. Its rays turn by 0.05 radians a frame.
    if (sunny > 0.05) {
        const Argb sun = MakeArgb(255, 200, 40, static_cast<int>(255 * sunny));
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * kPi * i / 8 + frame * 0.05;
            Stroke(c, 140 + std::cos(a) * 20, 26 + std::sin(a) * 20, 140 + std::cos(a) * 27,
                   26 + std::sin(a) * 27, 2, sun);
        }
        c.FillCircle(140, 26, 16, sun);
    }
    const double bumps[][3] = {{50, 52, 30}, {88, 40, 34},  {124, 54, 28},
                               {40, 80, 28}, {132, 82, 27}, {86, 92, 36}};
    // The ellipse and the six bumps are tested as a single shape, so the outline follows the
    // outside of the whole cloud. Drawn one by one, each bump would show its own edge inside it.
    c.DrawShape(
        [&](double x, double y) {
            if (InEllipse(x, y, 86, 70, 66, 36)) return true;
            for (const auto& b : bumps) {
                if (InEllipse(x, y, b[0], b[1], b[2] + puff, b[2] + puff)) return true;
            }
            return false;
        },
        body, Shade(body, 0.55), 2.5,
        [&] {
            ShapeBounds b = EllipseBounds(86, 70, 66, 36);
            for (const auto& bump : bumps) {
                const ShapeBounds e =
                    EllipseBounds(bump[0], bump[1], bump[2] + puff, bump[2] + puff);
                b = {std::min(b.left, e.left), std::min(b.top, e.top), std::max(b.right, e.right),
                     std::max(b.bottom, e.bottom)};
            }
            return b;
        }());
    // Puffs trailing toward the customer below.
    Ellipse(c, 40, 122, 8, 7, body, 2);
    Ellipse(c, 28, 134, 5, 4, body, 1.5);
    if (stormy > 0.5) {
        Polygon(c,
                {{112, 100}, {100, 120}, {110, 120}, {98, 139}, {124, 114}, {113, 114}, {122, 100}},
                MakeArgb(255, 220, 40), 1.5);
    }
}

void DrawTray(Canvas& c) {
    const Argb metal = MakeArgb(200, 204, 214);
    // The darker ellipse is slightly larger and 3 pixels lower, so a strip of it stays visible
    // under the plate and reads as the rim.
    Ellipse(c, 75, 46, 72, 12, Shade(metal, 0.7), 2);
    Ellipse(c, 75, 43, 70, 11, metal, 2);
    c.FillShape([](double x, double y) { return InEllipse(x, y, 60, 40, 30, 4); },
                MakeArgb(245, 248, 255), EllipseBounds(60, 40, 30, 4));
}

}  // namespace

// Returns true when a picture was drawn. An unknown look or an unknown customer gives false, and
// in both cases nothing has been painted on the canvas.
bool DrawCustomerLook(Canvas& c, const std::string& look, const std::string& path, int frame,
                      int frameCount) {
    if (look == "cloud") {
        DrawCloud(c, path, frame, frameCount);
        return true;
    }
    if (look == "tray") {
        DrawTray(c);
        return true;
    }
    if (look == "witchitem") {
        DrawWitchItem(c, path.substr(path.rfind('/') + 1), frame, frameCount);
        return true;
    }
    if (look != "customer") return false;
    // "/Customers/<Who>/<Animation>" (the ghost's still picture is "/Customers/Ghost/Still/Stay").
    const std::size_t whoStart = std::string("/Customers/").size();
    const std::size_t whoEnd = path.find('/', whoStart);
    const std::string who = path.substr(whoStart, whoEnd - whoStart);
    // Taken from the last slash, not from the part after the name, so the ghost's
    // "/Customers/Ghost/Still/Stay" gives "Stay" and finds his ordinary row in kOffsets.
    const std::string animation = path.substr(path.rfind('/') + 1);
    Pose pose = PoseOf(animation, frame, frameCount);
    ShiftFor(who, animation, pose);
    // The mage's arrival runs on in Appear2: his first part rises only part of the way.
    if (who == "Mage" && animation == "Appear") {
        const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
        // Replaces the rise PoseOf chose, so it must come after that call. The figure climbs from
        // 100 pixels low to 60, and Appear2 takes it from 60 to 0.
        pose.rise = (1 - 0.4 * t) * 100;
    }
    if (who == "ElfGirl") {
        DrawElfGirl(c, pose);
    } else if (who == "Neila") {
        DrawNeila(c, pose);
    } else if (who == "Student") {
        DrawStudent(c, pose);
    } else if (who == "Twins") {
        DrawTwins(c, pose);
    } else if (who == "Ghost") {
        DrawGhost(c, pose);
    } else if (who == "Mage") {
        DrawMage(c, pose);
    } else if (who == "Werewolf") {
        DrawWerewolf(c, pose);
    } else if (who == "Witch") {
        DrawWitch(c, pose);
    } else {
        return false;
    }
    return true;
}
