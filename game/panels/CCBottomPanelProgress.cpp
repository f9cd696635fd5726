/*
 * Lays out and animates one progress element. LayOutProgress arranges the pictures for the shown
 * value; after that UpdateProgress, meant to run once a frame, either counts or runs one step of a
 * goal animation. animationCounter links the two: counting onto a goal sets it to 0, the step
 * functions advance it, and -1 means that nothing runs. Both entry points leave an element alone
 * when one of its pictures is missing, so the helpers dereference pictures without checking.
 */
#include "game/panels/CCBottomPanelProgress.h"

#include <algorithm>

namespace {

// Offsets of the pictures from the element's place.
constexpr float BackOffsetX = 42;
constexpr float FillOffsetX = 44;
constexpr float PictureTop = 16;
constexpr float FillTop = 18;
constexpr float IconOffset = 29;  // an icon sits up and left of its socket

// The star socket's travel per animation step, and the cup's (single precision, as the
// bar was tuned with them).
constexpr float StarStep = 2.84f;
// Both steps are made for the 284 pixels between the bar's ends: 100 star steps of 2.84, or 200
// units of 1.42, of which the cup travels the first 100 and so stops at 142, the middle.
constexpr float CupStep = 1.42f;
constexpr std::int32_t StarFrames = 100;  // steps 0..100, then the end step
constexpr std::int32_t CupFrames = 50;

enum Stretch { StretchToStar = 1, StretchToCup = 2, StretchPastCup = 3 };

// A value equal to a goal already belongs to the next stretch: with goals 100 and 300, 99 is
// StretchToStar, 100 is StretchToCup and 300 is StretchPastCup.
Stretch StretchOf(std::int32_t value, std::int32_t starGoal, std::int32_t cupGoal) {
    if (value < starGoal) return StretchToStar;
    if (value < cupGoal) return StretchToCup;
    return StretchPastCup;
}

// a / b, or 0 when b cannot divide (goals of 0 or equal goals).
float SafeShare(double a, double b) {
    // A negative b, as from a cup goal below the star goal, gives 0 too.
    return b > 0 ? static_cast<float>(a / b) : 0.0f;
}

bool IsComplete(const BottomPanelElement& element) {
    if (!element.image) return false;
    return std::all_of(element.progress.begin(), element.progress.end(),
                       [](const std::unique_ptr<CKCImage>& picture) { return bool(picture); });
}

CKCImage& Picture(BottomPanelElement& element, ProgressPicture which) {
    return *element.progress[which];
}

CKTexture* Mark(CKTexture* marks, int index) {
    // A missing array gives a null texture. The clamp keeps the index inside the array even if the
    // frame counts are changed.
    return marks != nullptr ? &marks[std::clamp(index, 0, ProgressMarkPictures - 1)] : nullptr;
}

// The fill cut to a width (negative taken as 0).
void SetFillWidth(CKCImage& fill, float width) {
    width = std::max(width, 0.0f);
    // Source and drawn width change together, so the picture is cropped at its right end, not
    // squeezed.
    fill.SetSourceRect(0, 0, width, ProgressFillHeight);
    fill.SetWidth(width);
}

// The fill while counting: the part of the stretch that the value has covered.
void ShowCountingFill(BottomPanelElement& element) {
    const std::int32_t v = element.shownValue;
    const std::int32_t s = element.firstGoal;
    const std::int32_t c = element.maximum;
    // Unlike StretchOf, v <= s keeps a value just counted onto the star goal in the first stretch,
    // so the bar is full when the star starts to move. With goals 100 and 300, 100 gives 238
    // pixels and 101 gives 238 * 1 / 200 = 1.19.
    const float share = v <= s ? SafeShare(v, s) : SafeShare(double(v) - s, double(c) - s);
    SetFillWidth(*element.image, ProgressFillWidth * share);
}

void PlaceIcon(CKCImage& icon, CKCImage& socket) {
    // Reads the socket's current place, so call it after the socket has been moved for this frame.
    icon.SetPosition(socket.GetX() - IconOffset, socket.GetY() - IconOffset);
}

std::uint8_t Alpha(std::int32_t value) {
    // Clamped before narrowing, because a bare cast would wrap: -1 would become 255 and flash a
    // faded picture.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Swaps the first stretch for the second while the star's socket travels from the right end to the
// left. The sockets end as LayOutProgress sets them for StretchToCup, so a later layout in that
// stretch causes no jump.
void StepStarAnimation(BottomPanelElement& element, const BottomPanelProgressArt& art) {
    CKCImage& borderA = Picture(element, ProgressBorderA);
    CKCImage& borderB = Picture(element, ProgressBorderB);
    CKCImage& borderC = Picture(element, ProgressBorderC);
    CKCImage& cupIcon = Picture(element, ProgressCupIcon);
    CKCImage& starIcon = Picture(element, ProgressStarIcon);
    CKCImage& fill = *element.image;
    std::int32_t& k = element.animationCounter;
    if (k <= StarFrames) {
        // Reaches 250 at step 100, which leaves borderA at 5 and borderC at 250; the end step sets
        // the exact 0 and 255.
        const std::int32_t fade = 5 * k / 2;
        borderA.SetAlpha(Alpha(255 - fade));
        borderC.SetAlpha(Alpha(fade));
        cupIcon.SetAlpha(Alpha(fade));
        borderB.SetX(borderA.GetX() + static_cast<float>(StarFrames - k) * StarStep);
        // Step 100 gives picture 12, so the reached mark, 13, appears only in the end step.
        starIcon.ReplaceTexture(Mark(art.star, k / 8));
        k += 1;
        // The full stretch shrinks into the star's socket as it travels.
        SetFillWidth(fill, std::clamp(borderB.GetX() - fill.GetX(), 0.0f, ProgressTravel));
    } else {
        borderB.SetX(borderA.GetX());
        borderA.SetAlpha(0);
        borderC.SetAlpha(255);
        cupIcon.SetAlpha(255);
        starIcon.ReplaceTexture(Mark(art.star, ProgressMarkPictures - 1));
        if (element.shownValue != element.target) {
            // Moving the value off the star goal is what lets counting resume, since
            // UpdateProgress does not count while the value equals a goal.
            element.shownValue += 1;
            ShowCountingFill(element);
            k = -1;
        } else {
            // With the target met, the counter stays at 101 and this end step repeats each frame
            // until the target changes.
            SetFillWidth(fill, 0);
        }
    }
    PlaceIcon(starIcon, borderB);
}

void StepCupAnimation(BottomPanelElement& element, const BottomPanelProgressArt& art) {
    CKCImage& borderA = Picture(element, ProgressBorderA);
    CKCImage& borderB = Picture(element, ProgressBorderB);
    CKCImage& borderC = Picture(element, ProgressBorderC);
    CKCImage& cupIcon = Picture(element, ProgressCupIcon);
    CKCImage& starIcon = Picture(element, ProgressStarIcon);
    CKCImage& back = Picture(element, ProgressBack);
    CKCImage& fill = *element.image;
    std::int32_t& k = element.animationCounter;
    // The counter stops at 51, so the final look is set again each frame while the value stays at
    // the cup goal.
    if (k <= CupFrames) {
        const std::uint8_t fade = Alpha(255 - 5 * k);
        borderB.SetAlpha(fade);
        starIcon.SetAlpha(fade);
        fill.SetAlpha(fade);
        back.SetAlpha(fade);
        // Runs from 200 * 1.42 = 284 at step 0, the right end, to 100 * 1.42 = 142 at step 50.
        // borderA is transparent by now but still marks the left end.
        borderC.SetX(borderA.GetX() + static_cast<float>(2 * (100 - k)) * CupStep);
        cupIcon.ReplaceTexture(Mark(art.cup, k / 4));
        k += 1;
    } else {
        // The final look: the cup in the middle of a faded bar, for good.
        borderB.SetAlpha(0);
        starIcon.SetAlpha(0);
        fill.SetAlpha(0);
    }
    PlaceIcon(cupIcon, borderC);
}

}  // namespace

float ProgressElementWidth(const BottomPanelProgressArt& art) {
    const float back = art.back != nullptr ? art.back->GetImageWidthF() : 0;
    const float border = art.border != nullptr ? art.border->GetImageWidthF() : 0;
    return back + 2 * border;
}

float ProgressFraction(std::int32_t value, std::int32_t starGoal, std::int32_t cupGoal) {
    const double v = value;
    const double s = starGoal;
    const double c = cupGoal;
    switch (StretchOf(value, starGoal, cupGoal)) {
        case StretchToStar:
            return SafeShare(v, s);
        case StretchToCup:
            return SafeShare(v - s, c - s);
        case StretchPastCup:
            // There is no further goal to measure against, so the share starts at 0 on the cup
            // goal and nears 1 without reaching it: 0.5 at three times the goal.
            return SafeShare(v - c, v + c);
    }
    return 0;
}

void LayOutProgress(BottomPanelElement& element, float x, const BottomPanelProgressArt& art) {
    if (!IsComplete(element)) return;
    CKCImage& back = Picture(element, ProgressBack);
    CKCImage& fill = *element.image;
    back.SetTexture(art.back);
    back.SetPosition(x + BackOffsetX, PictureTop);
    back.Show();
    fill.SetTexture(art.fill);
    fill.SetPosition(x + FillOffsetX, FillTop);
    fill.Show();
    for (ProgressPicture border :
         {ProgressBorderA, ProgressBorderB, ProgressBorderC, ProgressBorderD}) {
        Picture(element, border).SetTexture(art.border);
        Picture(element, border).Show();
    }
    // Drops any animation that was cut short; the sockets below follow from the value alone.
    element.animationCounter = -1;

    const float left = x;
    const float right = x + ProgressRightEnd;
    const std::int32_t v = element.shownValue;
    const std::int32_t s = element.firstGoal;
    const std::int32_t c = element.maximum;
    struct Socket {
        float x;
        std::uint8_t alpha;
    };
    Socket a{}, b{}, cc{}, d{};
    int starPicture = 0, cupPicture = 0;
    std::uint8_t starAlpha = 0, cupAlpha = 0;
    // Hidden sockets are placed too, where the animations expect them: borderC waits transparent
    // at the right end, and the star animation fades it in there without moving it.
    switch (StretchOf(v, s, c)) {
        case StretchToStar:
            a = {left, 255}, b = {right, 255}, cc = {right, 0}, d = {right, 0};
            starPicture = 0, starAlpha = 255, cupPicture = 0, cupAlpha = 0;
            break;
        case StretchToCup:
            a = {left, 0}, b = {left, 255}, cc = {right, 255}, d = {right, 0};
            starPicture = ProgressMarkPictures - 1, starAlpha = 255, cupPicture = 0, cupAlpha = 255;
            break;
        case StretchPastCup:
            a = {left, 0}, b = {left, 0}, cc = {left, 255}, d = {right, 255};
            starPicture = ProgressMarkPictures - 1, starAlpha = 0;
            cupPicture = ProgressMarkPictures - 1, cupAlpha = 255;
            break;
    }
    const std::pair<ProgressPicture, Socket> sockets[] = {
        {ProgressBorderA, a}, {ProgressBorderB, b}, {ProgressBorderC, cc}, {ProgressBorderD, d}};
    for (const auto& [which, socket] : sockets) {
        Picture(element, which).SetPosition(socket.x, PictureTop);
        Picture(element, which).SetAlpha(socket.alpha);
    }
    CKCImage& starIcon = Picture(element, ProgressStarIcon);
    CKCImage& cupIcon = Picture(element, ProgressCupIcon);
    starIcon.SetTexture(Mark(art.star, starPicture));
    starIcon.SetAlpha(starAlpha);
    cupIcon.SetTexture(Mark(art.cup, cupPicture));
    cupIcon.SetAlpha(cupAlpha);

    // With goals 100 and 300, a value of 150 draws 238 * 50 / 200 = 59.5 pixels. A value equal to
    // the star goal gives an empty bar here, not the full one that counting onto it shows.
    SetFillWidth(fill, ProgressFillWidth * ProgressFraction(v, s, c));
    PlaceIcon(starIcon, Picture(element, ProgressBorderB));
    PlaceIcon(cupIcon, Picture(element, ProgressBorderC));
}

void UpdateProgress(BottomPanelElement& element, const BottomPanelProgressArt& art) {
    if (!IsComplete(element)) return;
    std::int32_t& v = element.shownValue;
    const std::int32_t s = element.firstGoal;
    const std::int32_t c = element.maximum;
    // Counting halts on either goal to leave the frames to its animation.
    if (v != element.target && v != s && v != c) {
        // Counting only rises: a target below the value is never reached this way.
        v += 1;
        // Beyond the cup goal the fill keeps the width that the layout gave it.
        if (v <= c) ShowCountingFill(element);
        if (v == s || v == c) {
            // This frame returns below, so the first animation step runs on the next one. If both
            // goals are equal, the star's sound and animation are chosen.
            element.animationCounter = 0;
            CKSound* sound = v == s ? art.starReached : art.cupReached;
            if (sound != nullptr) sound->Play();
        }
        return;
    }
    if (element.animationCounter < 0) return;
    if (v == s) {
        StepStarAnimation(element, art);
    } else if (v == c) {
        StepCupAnimation(element, art);
    }
}
