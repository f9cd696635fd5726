/*
 * Shows a short hint in a three-part frame that drifts upwards and fades out. ShowTip lets
 * ChooseText pick a text id, lays the frame out around the text and starts timer_, which Update
 * counts down until the parts are hidden. lastShown_ carries the last id from one tip to the next,
 * so that a different text is preferred. A new ShowTip during a running tip takes over its parts
 * and restarts the timer.
 */
#include "game/actors/CCOTip.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "game/shared/GameGlobals.h"

namespace {

// A caller that breaks the limits (a first id of -1 with candidates that are all -1 or all
// the text shown last) would otherwise draw for ever.
constexpr int kMaxRedraws = 64;

}  // namespace

void CCOTip::Initialize() {
    if (!childrenAdded_) {
        AddChild(&left_);
        AddChild(&centre_);
        AddChild(&right_);
        AddChild(&text_);
        childrenAdded_ = true;
    }
    text_.Setup(&GameFont, 0.6f, 255, TipTextColor, AlignCenter, u"");
    text_.SetOutline(OutlineFourCopies, TipOutlineColor, 1.0f);
    leftTexture_.LoadFromResourcePath(u"/Tutorial/TipLeft");
    centreTexture_.LoadFromResourcePath(u"/Tutorial/TipCenter");
    rightTexture_.LoadFromResourcePath(u"/Tutorial/TipRight");
    CCObject::Initialize();
}

bool CCOTip::Open() {
    const bool opened = CCObject::Open();
    if (opened) {
        left_.SetTexture(&leftTexture_);
        centre_.SetTexture(&centreTexture_);
        right_.SetTexture(&rightTexture_);
        content_ = Dish{};
        timer_ = 0;
        SetPartsVisible(false);
    }
    return opened;
}

void CCOTip::Reset() {
    CCObject::Reset();
}

// A tip never holds a dish, so the result is always a default one.
Dish CCOTip::GetContent() {
    content_ = Dish{};
    return Dish{};
}

void CCOTip::Dim() {
    text_.SetColor(TipDimColor);
}

void CCOTip::Undim() {
    text_.SetColor(TipTextColor);
}

void CCOTip::SetPartsVisible(bool visible) {
    text_.SetVisible(visible);
    left_.SetVisible(visible);
    centre_.SetVisible(visible);
    right_.SetVisible(visible);
}

std::int32_t CCOTip::ChooseText(std::int32_t first, std::span<const std::int32_t> candidates) {
    // With no alternatives first is returned even if it was also the last text shown.
    if (candidates.empty()) {
        lastShown_ = -1;
        if (first == -1) Log(LogError, u"CCOTip::ShowTip: no text to choose from");
        return first;
    }
    std::int32_t c = first;
    // The highest index, not the size, is the upper bound of the draw; the empty case has already
    // returned, so the subtraction cannot wrap.
    const std::uint32_t last = static_cast<std::uint32_t>(candidates.size() - 1);
    // A first id that is neither -1 nor the last one shown is used without a draw. If 57 was just
    // shown and comes again with {20, 28}, one of those two replaces it.
    for (int draw = 0; draw < kMaxRedraws && (c == -1 || c == lastShown_); ++draw)
        c = candidates[RandomU32(0, last)];
    if (c == -1 || c == lastShown_) {
        // Repeat the text rather than show none; only -1 everywhere leaves nothing.
        Log(LogError, u"CCOTip::ShowTip: candidates do not allow a new text");
        if (c == -1) c = first;
        for (std::size_t k = 0; c == -1 && k < candidates.size(); ++k)
            c = candidates[k];
    }
    return c;
}

void CCOTip::ShowTip(float x, float y, std::int32_t first,
                     std::span<const std::int32_t> candidates) {
    const std::int32_t c = ChooseText(first, candidates);
    if (c == -1) return;
    text_.SetText(CKXMLConfig::GetTranslation("Tip", c));

    const float textWidth = text_.GetTextWidth();
    std::int32_t w = static_cast<std::int32_t>(textWidth);
    // Rounds an odd width up to an even one, so that w / 2 is a whole number of pixels.
    w += w % 2;
    float shift = 0;
    // Keeps 16 pixels between the text and the screen edge. For a text 100 wide at x = 40, 40 - 50
    // - 16 is -26, so the tip moves right by 26 to a centre of 66. If both edges are crossed, the
    // right one wins.
    if (x - textWidth / 2 - 16 < 0) shift = textWidth / 2 + 16 - x;
    if (x + textWidth / 2 + 16 > ScreenWidth) shift = ScreenWidth - (x + textWidth / 2 + 16);
    const float centreX = x + shift;

    text_.SetPosition(centreX, y - 12);
    text_.SetAlpha(250);
    left_.SetPosition(std::trunc(centreX - w / 2.0f - 15), std::trunc(y - 8));
    // The middle part stretches with the text. For w = 100 and a centre of 66 the left part starts
    // at 1, the middle covers 32 to 100 and the right starts at 99, overlapping by one pixel.
    // Texts under 32 wide get a middle of width 0.
    centre_.SetRect(KRect(left_.GetX() + 31, y - 8, static_cast<float>(std::max(0, w - 32)), 46));
    right_.SetPosition(centre_.GetX() + centre_.GetWidth() - 1, y - 8);
    left_.SetAlpha(255);
    centre_.SetAlpha(255);
    right_.SetAlpha(255);
    SetPartsVisible(true);
    timer_ = kTipLife;
    // Stored only once a tip is really shown; the early return above skips it.
    lastShown_ = c;
}

void CCOTip::Update() {
    CCObject::Update();
    if (timer_ == 0) {
        SetPartsVisible(false);
        return;
    }
    // The end test compares with exactly 0, so kTipLife has to be a multiple of 5.
    timer_ -= 5;
    CKComponent* parts[] = {&text_, &left_, &centre_, &right_};
    for (CKComponent* part : parts) {
        // The parts stay opaque until the timer drops below 255, then the timer itself is the
        // alpha: 250, 245 and so on down to 0.
        if (timer_ < 255) part->SetAlpha(static_cast<std::uint8_t>(timer_));
        part->SetY(part->GetY() - 2);
    }
}
