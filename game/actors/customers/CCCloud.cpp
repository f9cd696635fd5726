/*
 * Plays the bubble's weather and places the two order icons in it. Update fades the cloud, glides
 * the icons towards the places worked out by Targets, and on every fourteenth update with some
 * opacity left calls StepMood, which picks the next bubble frame. SetPatience only stores a
 * number; the mood reacts to it when StepMood next lands on frame 0, one link of the mood chain at
 * a time. The frames live in the global CloudTextures, so Initialize loads a list only if it is
 * still empty, and Close unloads the lists for all clouds.
 */
#include "game/actors/customers/CCCloud.h"

#include <algorithm>
#include <cmath>

#include "engine/media/CKTexture.h"
#include "game/actors/CCObject.h"
#include "game/shared/GameGlobals.h"

namespace {

struct MoodList {
    const char16_t* path;
    int count;
};

constexpr MoodList kMoodLists[CCCloud::kMoodCount] = {
    {u"/Customers/Clouds/Sunny", 30},  {u"/Customers/Clouds/SunnyToWhite", 8},
    {u"/Customers/Clouds/White", 30},  {u"/Customers/Clouds/WhiteToGray", 8},
    {u"/Customers/Clouds/Gray", 30},   {u"/Customers/Clouds/GrayToStormy", 8},
    {u"/Customers/Clouds/Stormy", 30},
};

CKTexture* MoodFrames(int mood) {
    switch (mood) {
        case MoodSunny:
            return CloudTextures.sunny.data();
        case MoodSunnyToWhite:
            return CloudTextures.sunnyToWhite.data();
        case MoodWhite:
            return CloudTextures.white.data();
        case MoodWhiteToGray:
            return CloudTextures.whiteToGray.data();
        case MoodGray:
            return CloudTextures.gray.data();
        case MoodGrayToStormy:
            return CloudTextures.grayToStormy.data();
        default:
            return CloudTextures.stormy.data();
    }
}

bool IsPresent(CCODish& icon) {
    return icon.PeekContent().type != DishNone;
}

}  // namespace

CKTexture* CCCloud::MoodFrame(int mood, int frame) {
    // The mood is clamped first because the next line uses it as an index. Mood 9 with frame 40
    // becomes mood 6 with frame 29.
    mood = std::clamp(mood, 0, kMoodCount - 1);
    frame = std::clamp(frame, 0, kMoodLists[mood].count - 1);
    return MoodFrames(mood) + frame;
}

int CCCloud::MoodFrameCount(int mood) {
    return kMoodLists[std::clamp(mood, 0, kMoodCount - 1)].count;
}

void CCCloud::Initialize() {
    AddChild(&bubble_);
    AddChild(&cake_);
    AddChild(&drink_);
    CKCFrame::Initialize();
    for (int mood = 0; mood < kMoodCount; ++mood) {
        CKTexture* frames = MoodFrames(mood);
        // The first frame answers for its whole list, so a second cloud does not load the list
        // again.
        if (frames[0].HasSource()) continue;
        CKTexture::LoadFromMultiResourcePath(frames, kMoodLists[mood].path, kMoodLists[mood].count);
    }
}

bool CCCloud::Open() {
    if (!CKCFrame::Open()) return false;
    mood_ = MoodSunny;
    frame_ = 0;
    reverse_ = 0;
    patience_ = 10000;
    bubble_.Hide();
    cake_.GetContent();
    drink_.GetContent();
    bubble_.SetTexture(MoodFrame(MoodSunny, 0));
    // The cloud takes the size of the first sunny frame, so the texture has to be set before this.
    // Targets and LayOut centre the icons within that size.
    SetSize(bubble_.GetWidth(), bubble_.GetHeight());
    return true;
}

bool CCCloud::Close() {
    for (int mood = 0; mood < kMoodCount; ++mood) {
        CKTexture* frames = MoodFrames(mood);
        for (int i = 0; i < kMoodLists[mood].count; ++i)
            frames[i].Unload(true);
    }
    return CKCFrame::Close();
}

void CCCloud::SetPatience(std::int32_t value) {
    patience_ = std::clamp(value, 0, 10000);
}

void CCCloud::Targets(float& cakeX, float& drinkX) {
    const bool hasCake = IsPresent(cake_);
    const bool hasDrink = IsPresent(drink_);
    // The gap counts only when both icons are there. In a cloud 120 wide, icons of 40 and 30 total
    // 73, so the cake starts at 23.5 and the drink at 66.5.
    float total = hasCake && hasDrink ? 3.0f : 0.0f;
    if (hasCake) total += cake_.GetWidth();
    if (hasDrink) total += drink_.GetWidth();
    float x = (GetWidth() - total) * 0.5f;
    cakeX = x;
    if (hasCake) x += cake_.GetWidth() + 3;
    drinkX = x;
}

void CCCloud::LayOut() {
    float cakeX = 0;
    float drinkX = 0;
    Targets(cakeX, drinkX);
    if (IsPresent(cake_)) cake_.SetPosition(cakeX, (GetHeight() - cake_.GetHeight()) * 0.5f);
    if (IsPresent(drink_)) {
        // The drink sits 3 pixels higher than the exact middle.
        drink_.SetPosition(drinkX, (GetHeight() - drink_.GetHeight()) * 0.5f - 3);
    }
}

void CCCloud::ShowOrder(Dish cake, Dish drink, bool keepMood) {
    cake_.GetContent();
    drink_.GetContent();
    cake_.PutContent(cake);
    drink_.PutContent(drink);
    // LayOut is skipped here, which leaves the icons where they were; Update then moves them to
    // their new targets.
    if (keepMood) return;
    bubble_.ReplaceTexture(MoodFrame(MoodSunny, 0));
    mood_ = MoodSunny;
    frame_ = 0;
    LayOut();
    bubble_.Show();
}

void CCCloud::StepMood() {
    frame_ += reverse_ ? -1 : 1;
    if (mood_ % 2 == 1) {
        // A transition that runs past its last frame, 7, hands over to the worse still mood at
        // frame 0, so the tests further down apply to that mood in the same step.
        if (frame_ >= kTransitionFrames) {
            ++mood_;
            frame_ = 0;
        } else if (frame_ < 0) {
            // Stepping back past frame 0 enters the calmer mood at frame 29. Its loop then counts
            // down, and reaching 0 clears the direction again.
            --mood_;
            frame_ = kStillFrames - 1;
        }
    } else if (frame_ >= kStillFrames) {
        frame_ = 0;
    }
    // Moods change only at frame 0, so a still loop that has started is finished first. Both
    // directions share a threshold: sunny leaves below 7500, white returns at 7500 or more. If
    // patience is already 4000 when white is reached from sunny, the step goes straight on to
    // WhiteToGray.
    if (frame_ == 0) {
        reverse_ = 0;
        if (mood_ == MoodSunny && patience_ < 7500) {
            mood_ = MoodSunnyToWhite;
        } else if (mood_ == MoodWhite && patience_ < 5000) {
            mood_ = MoodWhiteToGray;
        } else if (mood_ == MoodGray && patience_ < 2500) {
            mood_ = MoodGrayToStormy;
        } else if (mood_ == MoodWhite && patience_ >= 7500) {
            mood_ = MoodSunnyToWhite;
            reverse_ = 1;
        } else if (mood_ == MoodGray && patience_ >= 5000) {
            mood_ = MoodWhiteToGray;
            reverse_ = 1;
        } else if (mood_ == MoodStormy && patience_ >= 2500) {
            mood_ = MoodGrayToStormy;
            reverse_ = 1;
        }
    }
    bubble_.ReplaceTexture(MoodFrame(mood_, frame_));
}

void CCCloud::Update() {
    const bool hasCake = IsPresent(cake_);
    const bool hasDrink = IsPresent(drink_);
    if (!hasCake && !hasDrink) {
        // Comparing before subtracting keeps the unsigned alpha from wrapping below 0. A full 255
        // is gone after 51 updates.
        SetAlpha(static_cast<std::uint8_t>(GetAlpha() > 5 ? GetAlpha() - 5 : 0));
    } else if (shown_) {
        float cakeX = 0;
        float drinkX = 0;
        Targets(cakeX, drinkX);
        auto glide = [](CCODish& icon, float target) {
            const float x = icon.GetX();
            // Each update halves the distance, so 20 pixels shrink to 10, 5, 2.5 and 1.25. Within
            // 1.5 the halving stops and the coordinates lose their fractions.
            if (std::fabs(x - target) <= 1.5f) {
                icon.SetPosition(std::trunc(x), std::trunc(icon.GetY()));
            } else {
                icon.SetX((x + target) * 0.5f);
            }
        };
        if (hasCake) glide(cake_, cakeX);
        if (hasDrink) glide(drink_, drinkX);
        SetAlpha(static_cast<std::uint8_t>(GetAlpha() < 250 ? GetAlpha() + 5 : 255));
    }
    // The alpha test comes first, so steps_ does not count while the cloud is fully transparent
    // and the weather stands still.
    if (GetAlpha() != 0 && ++steps_ >= kUpdatesPerStep) {
        steps_ = 0;
        StepMood();
    }
    CKCFrame::Update();
}

void CCCloud::Dim() {
    bubble_.SetColor(DimTint);
    cake_.Dim();
    drink_.Dim();
}

void CCCloud::Undim() {
    bubble_.SetColor(NormalTint);
    cake_.Undim();
    drink_.Undim();
}
