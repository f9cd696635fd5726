/*
 * Draws the scroll with its three runes and keeps the chosen spell in content_. SetLevel decides
 * which runes are visible, and Update drives the rune pulse, the scroll frames and the glow of the
 * chosen rune from the single counter counter_. GetContentAt reads the rune rectangles last set by
 * PlaceRunes, so clicks follow the sway of the scroll. The choice lasts until PutContent clears
 * it. Runes are numbered from 1 in the methods and from 0 in the arrays.
 */
#include "game/actors/CCOSpellList.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"

namespace {

constexpr const char16_t* kRestingPaths[kRuneCount] = {u"/Rune/0m", u"/Rune/1m", u"/Rune/2m"};
constexpr const char16_t* kHighlightPaths[kRuneCount] = {u"/Rune/0", u"/Rune/1", u"/Rune/2"};
constexpr int kSoundPan = -80;
// The narrow screen places the list 128 pixels further left.
constexpr float kWideX = 128, kNarrowX = 0, kFrameY = 2, kFrameW = 231, kFrameH = 260;
constexpr float kRuneX = 93, kRuneW = 58;
constexpr float kReach = 150;      // farther from every rune, a click chooses nothing
constexpr float kFarAway = 10000;  // the distance of a rune not learned
// These equal the alphas that Update computes at a count of 0, so the pulse starts without a jump.
constexpr std::uint8_t kRestAlphas[kRuneCount] = {180, 200, 220};

// The scroll sways, so the lower runes move and stretch with its frames.
constexpr float kRune2Heights[kSpellListFrames] = {70, 70, 71, 72, 72, 73, 74, 75,
                                                   76, 77, 76, 74, 73, 72, 71};
// In each frame the third rune starts one or two pixels below the bottom of the second: 92 + 70 =
// 162 against 163 in frame 0, 92 + 77 = 169 against 171 in frame 9. Change the three tables
// together.
constexpr float kRune3Ys[kSpellListFrames] = {163, 163, 164, 165, 166, 167, 168, 169,
                                              170, 171, 170, 168, 167, 166, 164};
constexpr float kRune3Heights[kSpellListFrames] = {70, 70, 71, 72, 73, 74, 75, 76,
                                                   77, 78, 77, 75, 74, 73, 71};

}  // namespace

KRect CCOSpellList::RuneRect(int rune, int frame) {
    // A frame out of range falls back to frame 0, which keeps the table lookups below in bounds.
    // The first rune does not move and ignores the frame.
    if (frame < 0 || frame >= kSpellListFrames) frame = 0;
    switch (rune) {
        case 1:
            return KRect(kRuneX, 21, kRuneW, 70);
        case 2:
            return KRect(kRuneX, 92, kRuneW, kRune2Heights[frame]);
        default:
            return KRect(kRuneX, kRune3Ys[frame], kRuneW, kRune3Heights[frame]);
    }
}

bool CCOSpellList::IsLearned(int rune) {
    // Needs the three spells to be consecutive in ObjectKind, starting with ObjectLightingSpell
    // for rune 1.
    return UpgradeLevels[ObjectLightingSpell + rune - 1] != 0;
}

void CCOSpellList::Initialize() {
    AddChild(&listImage_);
    for (CKCImage& image : runeImages_)
        AddChild(&image);
    for (CKCImage& image : highlightImages_)
        AddChild(&image);
    CCObject::Initialize();
    CKTexture::LoadFromMultiResourcePath(listTextures_.data(), u"/Objects/SpellList",
                                         kSpellListFrames);
    for (int i = 0; i < kRuneCount; ++i) {
        runeTextures_[i].LoadFromResourcePath(kRestingPaths[i]);
        highlightTextures_[i].LoadFromResourcePath(kHighlightPaths[i]);
    }
    SetRect(KRect(WideMode ? kWideX : kNarrowX, kFrameY, kFrameW, kFrameH));
    listSound_.Initialize(u"/Sounds/Game/SpellList", SoundGroupEffects, true, 255, true);
    chooseSound_.Initialize(u"/Sounds/Game/ChooseRainbow", SoundGroupEffects, false, 255, true);
    listSound_.SetPanning(kSoundPan);
    chooseSound_.SetPanning(kSoundPan);
}

bool CCOSpellList::Open() {
    const bool opened = CCObject::Open();
    if (opened) {
        listImage_.SetTexture(&listTextures_[0]);
        listImage_.Show();
        listFrame_ = 0;
        // The runes only get their textures here; SetLevel decides whether they are shown.
        for (int i = 0; i < kRuneCount; ++i) {
            runeImages_[i].SetTexture(&runeTextures_[i]);
            highlightImages_[i].SetTexture(&highlightTextures_[i]);
        }
        counter_ = 0;
    }
    return opened;
}

bool CCOSpellList::Close() {
    listSound_.Stop();
    return CCObject::Close();
}

void CCOSpellList::Reset() {
    CCObject::Reset();
    counter_ = 0;
}

void CCOSpellList::PlaceRunes(int frame) {
    for (int r = 1; r <= kRuneCount; ++r)
        runeImages_[r - 1].SetRect(RuneRect(r, frame));
}

void CCOSpellList::RestAlphas() {
    for (int i = 0; i < kRuneCount; ++i)
        runeImages_[i].SetAlpha(kRestAlphas[i]);
}

void CCOSpellList::SetLevel(std::int32_t level) {
    CCObject::SetLevel(level);
    if (level != 0) {
        // Back to the rectangles of frame 0, so the runes have a valid place before Update first
        // moves them.
        PlaceRunes(0);
        listImage_.Show();
        // A rune shows only with every rune above it: spells are learned in order.
        bool shown = true;
        for (int r = 1; r <= kRuneCount; ++r) {
            // Once one rune is missing, shown stays false for the rest: with runes 1 and 3 learned
            // but not 2, only rune 1 appears.
            shown = shown && IsLearned(r);
            runeImages_[r - 1].SetVisible(shown);
        }
    } else {
        listImage_.Hide();
        for (CKCImage& image : runeImages_)
            image.Hide();
    }
    RestAlphas();
    for (CKCImage& image : highlightImages_)
        image.Hide();
    counter_ = 0;
}

void CCOSpellList::Update() {
    CCObject::Update();
    counter_ += 1;
    const int p = static_cast<int>(counter_ % 80);
    // Three triangle waves between 180 and 220, a third of a period apart.
    runeImages_[0].SetAlpha(static_cast<std::uint8_t>(p < 40 ? 180 + p : 260 - p));
    // This wave begins in the middle of its climb: at p = 20 it peaks at 220 while the other two
    // are both at 200.
    runeImages_[1].SetAlpha(
        static_cast<std::uint8_t>(p < 20 ? 200 + p : (p < 60 ? 240 - p : 120 + p)));
    runeImages_[2].SetAlpha(static_cast<std::uint8_t>(p < 40 ? 220 - p : p + 140));

    // The scroll changes picture every ten updates. At a count of 150 the jump gives 160, and 16 %
    // 15 selects frame 1 instead of frame 0.
    if (counter_ % 10 == 0) {
        // Every 150 updates the count jumps ahead by one frame's worth, so the first
        // picture of the scroll shows only on the first pass.
        if (counter_ % 150 == 0) counter_ += 10;
        listFrame_ = static_cast<int>((counter_ / 10) % kSpellListFrames);
        listImage_.SetTexture(&listTextures_[listFrame_]);
        PlaceRunes(listFrame_);
    }

    // Starts the sound on the first update with a level, and again whenever it has ended.
    if (level_ != 0 && !listSound_.IsPlaying()) listSound_.Play();

    if (content_.type == DishSpell && content_.spell >= 1 && content_.spell <= kRuneCount) {
        const int r = content_.spell;
        // Read after PlaceRunes, so the glow follows the rune in the current scroll frame.
        const KRect rune = runeImages_[r - 1].GetRect();
        const float s = 0.02f * static_cast<float>(p);
        CKCImage& glow = highlightImages_[r - 1];
        // The glow grows about the rune's centre, because half of the added size is taken off the
        // position. At p = 50, s is 1: a width of 58 becomes 116 and x moves from 93 to 64.
        glow.SetRect(KRect(rune.x - rune.w * s / 2, rune.y - rune.h * s / 2, rune.w * (1 + s),
                           rune.h * (1 + s)));
        // Holds 150 for 30 counts and then fades by 3 per count. The lowest value is 3 at p = 79,
        // so the cast never sees a negative number.
        glow.SetAlpha(static_cast<std::uint8_t>(p < 30 ? 150 : 150 - 3 * (p - 30)));
        glow.Show();
    }
}

bool CCOSpellList::PutContent(Dish) {
    content_ = EmptyDish();
    for (CKCImage& image : highlightImages_)
        image.Hide();
    return false;
}

Dish CCOSpellList::GetContent() {
    Log(LogException, u"CCOSpellList::GetContent: No coordinates passed");
    return EmptyDish();
}

void CCOSpellList::Dim() {
    listImage_.SetColor(DimTint);
    for (int i = 0; i < kRuneCount; ++i) {
        runeImages_[i].SetColor(DimTint);
        highlightImages_[i].SetColor(DimTint);
    }
}

void CCOSpellList::Undim() {
    listImage_.SetColor(NormalTint);
    for (int i = 0; i < kRuneCount; ++i) {
        runeImages_[i].SetColor(NormalTint);
        highlightImages_[i].SetColor(NormalTint);
    }
}

Dish CCOSpellList::GetContentAt(float x, float y) {
    int nearest = 0;
    float best = 0;
    for (int r = 1; r <= kRuneCount; ++r) {
        // An unlearned rune keeps a distance far beyond kReach, so with nothing learned the check
        // after the loop returns the empty dish.
        float distance = kFarAway;
        if (IsLearned(r)) {
            const KRect rune = runeImages_[r - 1].GetRect();
            // Rune rectangles are relative to the list, while x and y are screen coordinates.
            const float cx = GetX() + rune.x + rune.w / 2;
            const float cy = GetY() + rune.y + rune.h / 2;
            distance = std::hypot(x - cx, y - cy);
        }
        // The first rune is taken unconditionally because best starts at 0. The strict comparison
        // then leaves a tie with the lower number.
        if (nearest == 0 || distance < best) {
            nearest = r;
            best = distance;
        }
    }
    // Leaves before content_ is touched, so a click too far away keeps the earlier choice. Exactly
    // 150 still counts as a hit.
    if (best > kReach) return EmptyDish();
    content_ = SpellDish(nearest);
    CKCImage& glow = highlightImages_[nearest - 1];
    glow.SetRect(runeImages_[nearest - 1].GetRect());
    glow.Show();
    // The spell is chosen whatever the hand holds; only the sound depends on the hand being empty
    // or already holding a spell.
    if (LevelModel::Hand.IsEmpty() || LevelModel::Hand.type == DishSpell) chooseSound_.Play();
    return content_;
}

void CCOSpellList::PauseSounds() {
    // Only the looping sound is paused; the short choosing sound is left alone.
    listSound_.Pause();
}

// At level 0 the loop never ran, and resuming would start it.
void CCOSpellList::ResumeSounds() {
    if (level_ != 0) listSound_.Resume();
}
