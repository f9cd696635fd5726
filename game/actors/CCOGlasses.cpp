/*
 * Runs a shelf of five glasses that hands out the one nearest the pointer and refills itself once
 * the last has gone. GetContent and PutBack keep three records in step: the visibility of the
 * pictures, the present_ flags and glassesLeft_. Taking the last glass sets busy_ and restarts
 * tick_; Update then counts the ticks and shows the glasses one after another before it makes them
 * available together.
 */
#include "game/actors/CCOGlasses.h"

#include <cmath>

#include "engine/base/Screen.h"
#include "engine/input/MouseState.h"

namespace {

constexpr std::array<KPoint, kShelfGlasses> kGlassAt{
    {{10, 32}, {48, 8}, {89, 22}, {128, 0}, {169, 14}}};
// Drawn back to front.
constexpr std::array<int, kShelfGlasses> kDrawOrder{1, 3, 0, 2, 4};
// With steps of 8 ticks, the pictures come back at ticks 88, 96, 104, 112 and 120, and the shelf
// gives glasses again from tick 128.
constexpr int kRefillStart = 80;
constexpr int kRefillStepTicks = 8;
constexpr int kPan = -75;

}  // namespace

void CCOGlasses::Initialize() {
    // The flag keeps a repeated Initialize from adding the same pictures twice.
    if (!childrenAdded_) {
        for (int glass : kDrawOrder)
            AddChild(&images_[static_cast<std::size_t>(glass)]);
        childrenAdded_ = true;
    }
    CCObject::Initialize();
    texture_.LoadFromDoubleResourcePath(u"/Objects/GlassOnShelf", u"/Objects/GlassOnShelf_mask");
    SetRect(KRect(WideMode ? 132 : 4, 300, 220, 146));
    LoadEffect(takeSound_, u"/Sounds/Game/TakeGlass", false, kPan);
    LoadEffect(putBackSound_, u"/Sounds/Game/Glass", false, kPan);
}

bool CCOGlasses::Open() {
    const bool opened = CCObject::Open();
    if (!opened) return false;
    for (std::size_t i = 0; i < images_.size(); ++i) {
        images_[i].SetTexture(&texture_);
        images_[i].SetPosition(kGlassAt[i].x, kGlassAt[i].y);
    }
    return true;
}

void CCOGlasses::Reset() {
    CCObject::Reset();
    content_ = EmptyGlass();
    glassesLeft_ = kShelfGlasses;
    present_.fill(1);
    lastTaken_ = kNoGlass;
}

void CCOGlasses::SetLevel(std::int32_t level) {
    CCObject::SetLevel(level);
    // Visibility follows the level alone, whatever present_ holds for a glass.
    for (CKCImage& image : images_)
        image.SetVisible(level != 0);
}

Dish CCOGlasses::GetContent() {
    if (level_ == 0) return EmptyDish();
    // During a refill content_ is already empty, so the answer comes before the search. Picture 0
    // is the first to return, so its visibility tells whether glasses have begun to reappear and
    // picks the hint.
    if (busy_) {
        Hint(images_[0].IsVisible() ? 55 : 54, {19, 20});
        return EmptyDish();
    }
    // The glass standing nearest the pointer; the lower index wins a tie. Only glasses on
    // the shelf count, so a missing one is never given twice.
    int chosen = -1;
    float best = 10000;
    for (int i = 0; i < kShelfGlasses; ++i) {
        if (!present_[static_cast<std::size_t>(i)]) continue;
        CKCImage& image = images_[static_cast<std::size_t>(i)];
        // Picture positions are relative to the shelf, so its own position is added before the
        // centre is compared with the pointer.
        const float cx = GetX() + image.GetX() + image.GetWidth() / 2;
        const float cy = GetY() + image.GetY() + image.GetHeight() / 2;
        const float distance = std::hypot(MouseX - cx, MouseY - cy);
        if (chosen < 0 || distance < best) {
            best = distance;
            chosen = i;
        }
    }
    if (chosen < 0) return EmptyDish();
    glassesLeft_ -= 1;
    // Copied before the last glass empties content_ below; otherwise the fifth glass would be
    // handed out as an empty dish.
    const Dish glass = content_;
    present_[static_cast<std::size_t>(chosen)] = 0;
    images_[static_cast<std::size_t>(chosen)].Hide();
    lastTaken_ = chosen;
    // The fifth glass is also forgotten as the last taken, so PutBack cannot return it to a shelf
    // that is refilling.
    if (glassesLeft_ <= 0) {
        content_ = EmptyDish();
        busy_ = 1;
        tick_ = 0;
        lastTaken_ = kNoGlass;
    }
    takeSound_.Play();
    return glass;
}

void CCOGlasses::Update() {
    if (!busy_ || level_ == 0) return;
    ++tick_;
    if (tick_ <= kRefillStart || tick_ % kRefillStepTicks != 0) return;
    const int i = (tick_ - kRefillStart) / kRefillStepTicks;
    // Steps 1 to 5 show pictures 0 to 4. Step 6 restores the flags and the count, so a glass
    // already in view cannot be taken before then.
    if (i >= 1 && i <= kShelfGlasses) {
        images_[static_cast<std::size_t>(i - 1)].Show();
    } else if (i == kShelfGlasses + 1) {
        content_ = EmptyGlass();
        busy_ = 0;
        glassesLeft_ = kShelfGlasses;
        present_.fill(1);
    }
}

void CCOGlasses::PutBack() {
    if (level_ == 0 || lastTaken_ == kNoGlass) return;
    putBackSound_.Play();
    const std::size_t glass = static_cast<std::size_t>(lastTaken_);
    // The count rises just for a glass that is missing, which keeps it at five or less. Forgetting
    // the glass afterwards makes a second call do nothing.
    if (!present_[glass]) {
        images_[glass].Show();
        present_[glass] = 1;
        glassesLeft_ += 1;
    }
    lastTaken_ = kNoGlass;
}

void CCOGlasses::Dim() {
    for (CKCImage& image : images_)
        image.SetColor(DimTint);
}

void CCOGlasses::Undim() {
    for (CKCImage& image : images_)
        image.SetColor(NormalTint);
}
