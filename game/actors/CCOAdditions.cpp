/*
 * Shows six addition pictures in a frame and turns a screen point into the addition under it. One
 * item index, cherry 0 to parasol 5, runs through the paths, places, hit ranges, textures, images
 * and presence flags, so their orders must agree. Presence arrives one item per SetLevel call,
 * counted by nextItem_, and Reset starts that count again. Picking works from the fixed hit ranges
 * alone and leaves its result in content_.
 */
#include "game/actors/CCOAdditions.h"

#include "engine/base/Log.h"
#include "engine/base/Screen.h"

namespace {

constexpr const char16_t* kSoundPaths[kAdditionSoundCount] = {
    u"/Sounds/Game/CherryToGlass",  u"/Sounds/Game/LemonToGlass",  u"/Sounds/Game/ParasolToGlass",
    u"/Sounds/Game/AdditionToCake", u"/Sounds/Game/SeasameToCake", u"/Sounds/Game/TakeAddition",
};
constexpr const char16_t* kItemPaths[kAdditionKindCount] = {
    u"/Objects/Addition/OnShelf/Cherry",  u"/Objects/Addition/OnShelf/Lemon",
    u"/Objects/Addition/OnShelf/Seasame", u"/Objects/Addition/OnShelf/Strawberry",
    u"/Objects/Addition/OnShelf/Nut",     u"/Objects/Addition/OnShelf/Parasol",
};
constexpr int kSoundPan = 80;

struct Place {
    float x, y;
};
constexpr Place kItemPlaces[kAdditionKindCount] = {{2, 166}, {87, 172},  {102, 17},
                                                   {21, 2},  {181, 186}, {169, 5}};

// Where a click finds each item, in screen pixels of the wide layout; each range includes
// its low end and not its high end. The pictures overlap, so the first match wins.
struct HitRange {
    float xFrom, xBelow, yFrom, yBelow;
};
constexpr HitRange kHitRanges[kAdditionKindCount] = {
    {897, 979, 305, 441}, {980, 1062, 311, 449},  {995, 1068, 156, 293},
    {914, 991, 150, 305}, {1072, 1145, 325, 459}, {1067, 1156, 144, 299},
};

// The narrow frame lies 128 pixels left of the wide one (900 - 772), the same shift that
// FindItemAt applies to the hit ranges.
constexpr float kWideX = 900, kNarrowX = 772, kFrameY = 181, kFrameW = 248, kFrameH = 238;

}  // namespace

void CCOAdditions::Initialize() {
    for (CKCImage& image : images_)
        AddChild(&image);
    CCObject::Initialize();
    for (int i = 0; i < kAdditionKindCount; ++i) {
        textures_[i].LoadFromResourcePath(kItemPaths[i]);
        images_[i].SetPosition(kItemPlaces[i].x, kItemPlaces[i].y);
        images_[i].SetTexture(&textures_[i]);
    }
    for (int i = 0; i < kAdditionSoundCount; ++i) {
        sounds_[i].Initialize(kSoundPaths[i], SoundGroupEffects, false, 255, true);
        sounds_[i].SetPanning(kSoundPan);
    }
    SetRect(KRect(WideMode ? kWideX : kNarrowX, kFrameY, kFrameW, kFrameH));
}

// Only the pictures are hidden here; the presence flags stay as they were until Reset or SetLevel
// changes them.
bool CCOAdditions::Open() {
    const bool opened = CCObject::Open();
    if (opened)
        for (CKCImage& image : images_)
            image.Hide();
    return opened;
}

bool CCOAdditions::Close() {
    const bool closed = CCObject::Close();
    if (closed)
        for (CKSound& sound : sounds_)
            sound.FreeStream();
    return closed;
}

// Setting nextItem_ back to 0 makes the next SetLevel call speak of the cherry. Without it a new
// run of levels would land on the wrong items.
void CCOAdditions::Reset() {
    CCObject::Reset();
    available_.fill(0);
    nextItem_ = 0;
    for (CKCImage& image : images_)
        image.Hide();
}

// Levels 1, 0 after a Reset show the cherry, hide the lemon and leave the shelf's level at 1,
// because the cherry's flag still counts. Six calls go once round and bring nextItem_ back to 0.
void CCOAdditions::SetLevel(std::int32_t level) {
    available_[nextItem_] = level != 0 ? 1 : 0;
    images_[nextItem_].SetVisible(level != 0);
    bool any = false;
    for (std::uint8_t present : available_)
        any = any || present != 0;
    CCObject::SetLevel(any ? 1 : 0);
    nextItem_ = (nextItem_ + 1) % kAdditionKindCount;
}

bool CCOAdditions::PutContent(Dish) {
    return false;
}

Dish CCOAdditions::GetContent() {
    Log(LogException, u"CCOAdditions::GetContent: No coordinates passed");
    return EmptyDish();
}

void CCOAdditions::Dim() {
    for (CKCImage& image : images_)
        image.SetColor(DimTint);
}

void CCOAdditions::Undim() {
    for (CKCImage& image : images_)
        image.SetColor(NormalTint);
}

void CCOAdditions::DimItem(int item) {
    if (item >= 0 && item < kAdditionKindCount) images_[item].SetColor(DimTint);
}

void CCOAdditions::UndimItem(int item) {
    if (item >= 0 && item < kAdditionKindCount) images_[item].SetColor(NormalTint);
}

Dish CCOAdditions::GetContentAt(float x, float y) {
    FindItemAt(x, y);
    return content_;
}

// The range is tested first, so a bad index gives false and never reaches the array.
bool CCOAdditions::IsItemAvailable(int item) const {
    return item >= 0 && item < kAdditionKindCount && available_[item] != 0;
}

// Clearing content_ first makes a miss give the empty dish. In the wide layout the point (1067,
// 200) lies in both the seasame and the parasol range, and seasame wins as index 2 comes before 5.
// In the narrow layout the same spot is x = 939.
void CCOAdditions::FindItemAt(float x, float y) {
    content_ = EmptyDish();
    const float d = WideMode ? 0.0f : -128.0f;
    for (int i = 0; i < kAdditionKindCount; ++i) {
        const HitRange& r = kHitRanges[i];
        if (x >= r.xFrom + d && x < r.xBelow + d && y >= r.yFrom && y < r.yBelow) {
            content_ = AdditionDish(i);
            return;
        }
    }
}
