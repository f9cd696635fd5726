// The 34 tips of the playing scene, as one table: where the lines stand, the click delay,
// what is dimmed and lit, the arrows, and what the overlay draws again above its veil.

#include <cstddef>
#include <initializer_list>

#include "engine/base/Screen.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/rules/ProfileVariables.h"

namespace {

// A coordinate as a + b·W, W the screen width.
struct WidthTerm {
    float a = 0, b = 0;
    // At W = 1280 the left edge of step 3, Wm(-200, 0.5f), comes to -200 + 640 = 440, and its
    // width, Wm(50, 0.5f), to 690.
    float At(float w) const { return a + b * w; }
};

// The two ends of an arrow and an angle for each. SetArrow takes each angle right after its own
// point, so the field order here differs from its arguments.
struct StepArrow {
    float x1, y1, x2, y2, angle1, angle2;
};

enum StepLight : unsigned {
    LightNone = 0,
    LightDim = 1,
    LightWorkplace = 2,
    LightPanel = 4,
    LightAllObjects = 8,
    LightSeatsCherry = 16,   // seats with a cherry order: customers and seat arrows
    LightOrderObjects = 32,  // and the objects of the order
    LightHolders = 64,       // the machines and bottles that hold the order
    LightSeatsSpell = 128,   // seats with a lighting order
};

struct GameStep {
    WidthTerm x, width;
    float y0;
    std::int32_t clickDelay;
    unsigned light;
    std::initializer_list<std::int32_t> customers;
    std::initializer_list<std::int32_t> objects;  // H(k), and R(k) when redrawObjects
    // Covers the objects list alone: kinds lit through LightAllObjects or through a seat are
    // redrawn whatever this says.
    bool redrawObjects;
};

constexpr WidthTerm Px(float a) {
    return {a, 0};
}
// The default b of 1 makes Wm(-100) mean 100 less than the screen width; with Px(50) as the left
// edge that leaves 50 free on both sides.
constexpr WidthTerm Wm(float a, float b = 1) {
    return {a, b};
}

constexpr unsigned kDimPanel = LightDim | LightPanel;

// The row number is the step number, and kStepArrows has to keep the same order. A row missing at
// the end would be zero-filled without a compile error, giving lines of width 0.
const GameStep kGameSteps[34] = {
    /*0*/ {Px(50), Wm(-100), 64, 60, LightNone, {}, {}, false},
    /*1*/ {Px(50), Wm(-100), 48, 60, LightDim | LightWorkplace | LightAllObjects, {}, {}, true},
    /*2*/ {Px(50), Wm(-100), 32, 60, LightDim, {1}, {}, false},
    /*3*/ {Wm(-200, 0.5f), Wm(50, 0.5f), 185, 0, LightDim, {}, {2}, true},
    /*4*/ {Wm(-200, 0.5f), Wm(50, 0.5f), 185, 0, LightDim, {}, {2}, true},
    /*5*/ {Px(50), Wm(-220, 0.5f), 332, 0, LightDim, {}, {5}, true},
    /*6*/ {Px(50), Wm(-220, 0.5f), 332, 0, LightDim, {}, {5}, true},
    /*7*/ {Px(40), Wm(-180), 200, 60, kDimPanel, {1}, {}, false},
    /*8*/ {Px(50), Wm(-100, 0.75f), 282, 60, kDimPanel, {}, {}, false},
    /*9*/ {Wm(20, 0.5f), Wm(-80, 0.5f), 132, 0, LightDim, {}, {3}, true},
    /*10*/ {Wm(20, 0.5f), Wm(-80, 0.5f), 132, 0, LightDim, {}, {4}, true},
    /*11*/ {Px(50), Wm(-100), 600, 60, LightDim, {0, 1, 2}, {}, false},
    /*12*/ {Px(50), Wm(-100), 432, 60, LightDim, {1}, {}, false},
    /*13*/ {Px(50), Wm(-60, 0.5f), 120, 0, LightDim, {}, {17}, true},
    /*14*/ {Px(40), Wm(-20, 0.5f), 82, 0, LightDim, {}, {8}, true},
    /*15*/ {Px(220), Px(400), 332, 0, LightDim, {1}, {8}, true},
    /*16*/ {Px(50), Wm(-100), 64, 60, LightNone, {}, {}, false},
    /*17*/ {Px(50), Wm(-100), 32, 60, LightDim, {}, {}, false},
    /*18*/ {Px(40), Wm(-80, 0.75f), 320, 60, kDimPanel, {}, {}, false},
    /*19*/ {Px(40), Wm(-80, 0.75f), 320, 60, kDimPanel, {}, {}, false},
    /*20*/ {Px(50), Wm(-100), 64, 60, LightDim, {}, {27}, true},
    /*21*/ {Px(50), Wm(-100), 64, 60, LightDim, {}, {27}, true},
    /*22*/ {Px(50), Wm(-100), 32, 60, LightDim | LightSeatsCherry, {}, {}, false},
    /*23*/ {Px(40), Wm(-80), 32, 0, LightDim | LightSeatsCherry | LightOrderObjects, {}, {}, true},
    /*24*/ {Px(50), Wm(-100), 64, 0, LightDim | LightHolders, {}, {11}, true},
    /*25*/ {Px(100), Wm(100, 0.5f), 400, 60, LightDim, {}, {2, 3, 4, 18, 19, 20}, true},
    /*26*/ {Px(40), Wm(-80), 64, 60, LightDim | LightSeatsSpell | LightOrderObjects, {}, {}, true},
    /*27*/ {Px(380), Wm(-480), 64, 0, LightDim | LightSeatsSpell | LightHolders, {}, {24}, true},
    /*28*/ {Px(50), Wm(-50, 0.5f), 282, 60, kDimPanel, {}, {}, false},
    /*29*/ {Px(50), Wm(-100), 64, 60, LightDim, {}, {27}, true},
    /*30*/ {Px(50), Wm(-100), 64, 60, LightNone, {}, {}, false},
    /*31*/ {Px(40), Wm(-80), 264, 60, LightDim, {}, {0, 1}, true},
    /*32*/ {Wm(20, 0.5f), Wm(-80, 0.5f), 232, 60, LightDim, {}, {18, 19, 20}, true},
    /*33*/ {Px(50), Wm(-100), 64, 60, LightNone, {}, {}, false},
};

// The fixed arrows of each step, in the wide layout; the seat arrows and the plates' arrows
// depend on the kitchen and are set apart.
const std::initializer_list<StepArrow> kStepArrows[34] = {
    /*0*/ {},
    /*1*/
    {{640, 200, 640, 300, 180, 180},
     {540, 200, 490, 300, 180, 240},
     {740, 200, 790, 300, 180, 120}},
    /*2*/ {{370, 180, 470, 300, 180, 110}, {870, 180, 770, 300, 180, 250}},
    /*3*/ {{750, 345, 900, 440, 180, 90}},
    /*4*/ {{750, 345, 900, 440, 180, 90}},
    /*5*/ {{560, 400, 560, 460, 180, 180}},
    /*6*/ {{560, 400, 560, 460, 180, 180}, {640, 530, 640, 490, 0, 0}},
    /*7*/ {{580, 550, 600, 500, 20, 20}},
    /*8*/ {{490, 545, 490, 645, 180, 180}},
    /*9*/ {{1015, 295, 1015, 395, 180, 180}},
    /*10*/ {{1085, 300, 1085, 400, 180, 180}},
    /*11*/ {{640, 500, 640, 450, 0, 0}, {472, 500, 472, 450, 0, 0}, {808, 500, 808, 450, 0, 0}},
    /*12*/ {{440, 330, 580, 200, 0, 90}, {840, 330, 700, 200, 0, -90}},
    /*13*/ {{440, 330, 360, 330, 270, 270}},
    /*14*/ {{200, 295, 200, 395, 180, 180}},
    /*15*/ {{200, 295, 200, 395, 180, 180}, {640, 550, 640, 500, 0, 0}},
    /*16*/ {},
    /*17*/ {},
    /*18*/ {{490, 525, 490, 600, 180, 180}},
    /*19*/ {{490, 525, 490, 600, 180, 180}},
    /*20*/ {},
    /*21*/ {},
    /*22*/ {},
    /*23*/ {},
    /*24*/ {},
    /*25*/ {},
    /*26*/ {},
    /*27*/ {},
    /*28*/ {{200, 545, 200, 645, 180, 180}},
    /*29*/ {},
    /*30*/ {},
    /*31*/ {},
    /*32*/
    {{925, 410, 925, 520, 180, 180},
     {1000, 420, 1000, 530, 180, 180},
     {1075, 430, 1075, 540, 180, 180}},
    /*33*/ {},
};

}  // namespace

// Sets up the overlay for one step between BeginStep and FinishStep: dim, light parts of the
// scene, place the lines, set the arrows. The Game hooks used here are tested before each call, so
// an unset one merely skips its light. A step outside 0 to 33 changes nothing.
void CSubSceneTutorial::ShowGameStep(std::int32_t step) {
    if (step < 0 || step >= 34) return;
    const GameStep& s = kGameSteps[step];
    BeginStep(TutorialModeGame, step);
    // The code below only appends to redrawKinds_ and only sets the two flags to true, so all
    // three must start afresh, or parts of the previous step would stay above the veil.
    redrawKinds_.clear();
    redrawPanel_ = false;
    redrawWorkplace_ = false;

    const float W = ScreenWidth;
    // The arrow table holds positions for the wide layout; the other layout lies 128 further left,
    // so an arrow at 640 goes to 512.
    const float shiftX = WideMode ? 0.0f : -128.0f;
    auto lightObject = [this](std::int32_t kind, bool redraw) {
        if (Game.highlightObject) Game.highlightObject(kind);
        if (redraw) redrawKinds_.push_back(kind);
    };

    // Dimming goes before the highlights: CSceneGame::DimAll tints the workplace and dims the
    // panel, so a later dim would take back what HighlightWorkplace and HighlightPanel had
    // restored.
    if (s.light & LightDim) Dim();
    if (s.light & LightWorkplace) {
        if (Game.highlightWorkplace) Game.highlightWorkplace();
        redrawWorkplace_ = true;
    }
    if (s.light & LightAllObjects)
        for (std::int32_t k = 0; k < 28; ++k)
            lightObject(k, true);
    for (std::int32_t seat : s.customers)
        if (Game.highlightCustomer) Game.highlightCustomer(seat);
    if (s.light & LightPanel) {
        if (Game.highlightPanel) Game.highlightPanel();
        redrawPanel_ = true;
    }
    PlaceLines(s.x.At(W), s.y0, s.width.At(W));
    ClickDelay = s.clickDelay;

    // Fixed arrows count up from 0. The seat and plate arrows below use the indices 0 and 1 again,
    // which works because the steps that have them (22, 23, 26 and 31) have empty rows in
    // kStepArrows.
    std::uint8_t arrowIndex = 0;
    for (const StepArrow& a : kStepArrows[step]) {
        // In the narrow layout step 28 does not shift by 128: adding 100 - x1 to both ends puts
        // its arrow at x = 100, where the usual shift would give 200 - 128 = 72.
        const float ax = step == 28 && !WideMode ? 100.0f - a.x1 : shiftX;
        SetArrow(arrowIndex++, a.x1 + ax, a.y1, a.angle1, a.x2 + ax, a.y2, a.angle2);
    }

    if (s.light & (LightSeatsCherry | LightSeatsSpell | LightHolders)) {
        const std::vector<TutorialGameHooks::SeatLight> seats =
            Game.seatLights ? Game.seatLights(step) : std::vector<TutorialGameHooks::SeatLight>{};
        for (const TutorialGameHooks::SeatLight& seat : seats) {
            // Holders take precedence over seats: step 27 carries LightSeatsSpell as well, and its
            // seats light the kinds in holderKinds but no customer, and set no arrows.
            if (s.light & LightHolders) {
                for (std::int32_t k : seat.holderKinds)
                    lightObject(k, true);
                continue;
            }
            if (Game.highlightCustomer) Game.highlightCustomer(seat.seat);
            // Seats are 170 apart, so seat 1 in the wide layout has x = 520, with one arrow
            // running from 420 to 520 and the other from 820 to 720, towards each other.
            float x = (WideMode ? 350.0f : 222.0f) + 170.0f * static_cast<float>(seat.seat);
            if (seat.customerKind == 5) x += 110;
            SetArrow(0, x - 100, 180, 90, x, 180, 90);
            SetArrow(1, x + 300, 180, 270, x + 200, 180, 270);
            if (s.light & LightOrderObjects)
                for (std::int32_t k : seat.orderKinds)
                    lightObject(k, true);
        }
    }
    for (std::int32_t k : s.objects)
        lightObject(k, s.redrawObjects);
    // An unset ownsPlate hook counts as not owned, so neither arrow is set then. In the narrow
    // layout the arrows stand at 455 - 128 = 327 and 818 - 128 = 690.
    if (step == 31) {
        // One arrow per assembly plate the player owns; both plates are lit regardless.
        auto owns = [this](std::int32_t plate) { return Game.ownsPlate && Game.ownsPlate(plate); };
        if (owns(0)) SetArrow(0, 455 + shiftX, 425, 180, 455 + shiftX, 515, 180);
        if (owns(1)) SetArrow(1, 818 + shiftX, 425, 180, 818 + shiftX, 515, 180);
    }
    FinishStep("TutorialGame", 0.55f);
}
