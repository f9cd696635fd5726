/*
 * Takes a coin from spinning through a rising amount back to idle. Start begins the spin and
 * Update counts the updates, changing the coin picture on every fourth. Either the end of the spin
 * or a click through Collect leads to ShowAmount, which swaps the coin for digit pictures and
 * pays. Update then enlarges, lifts and fades those digits. Payment goes to the seat stored by
 * SetSeat, not the one given to Start, so it must be set before the coin pays.
 */
#include "game/actors/customers/CCMoney.h"

#include <cmath>

#include "engine/base/FormatString.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "engine/media/CKTexture.h"
#include "game/actors/CCObject.h"
#include "game/rules/LevelModel.h"
#include "game/shared/GameGlobals.h"

namespace {

// The plus sign shares the digits array, directly after indices 0 to 9.
constexpr std::size_t kPlus = 10;

// Binds the coin frames, the ten digits that follow "0" in the pack and the plus sign, each
// set once for every coin.
void LoadMoneyTextures() {
    if (!MoneyTextures.coin[0].HasSource()) {
        CKTexture::LoadFromMultiResourcePath(MoneyTextures.coin.data(), CoinFramesPath,
                                             CCMoney::kCoinFrames);
    }
    if (!MoneyTextures.digits[0].HasSource()) {
        CKResource* digit = FindResource(CoinDigitZeroPath);
        // Each picture is found as the neighbour of the one before, so the pack's order decides
        // which digit lands at which index. If the chain ends early, the remaining digits stay
        // unbound.
        for (std::size_t i = 0; i < 10 && digit != nullptr; ++i) {
            MoneyTextures.digits[i].LoadFromResource(digit);
            digit = digit->GetNeighbour(1);
        }
    }
    if (!MoneyTextures.digits[kPlus].HasSource()) {
        MoneyTextures.digits[kPlus].LoadFromResourcePath(CoinPlusPath);
    }
}

}  // namespace

CCMoney::CCMoney() = default;

void CCMoney::Initialize() {
    AddChild(&coin_);
    for (CKCImage& digit : digits_)
        AddChild(&digit);
    CKCFrame::Initialize();
    LoadMoneyTextures();
    coin_.SetPosition(10, 0);
    sound_.Initialize(MoneySoundPath, SoundGroupEffects, false, 100, true);
}

bool CCMoney::Open() {
    if (!CKCFrame::Open()) return false;
    coin_.Hide();
    for (CKCImage& digit : digits_)
        digit.Hide();
    state_ = MoneyIdle;
    counter_ = 0;
    amount_ = 0;
    return true;
}

void CCMoney::Start(std::int32_t amount, int seat) {
    coin_.SetTexture(&MoneyTextures.coin[0]);
    amount_ = amount;
    state_ = MoneySpinning;
    counter_ = 0;
    // A coin worth nothing pays at the next update; it is never seen lying on the counter.
    if (amount != 0) {
        coin_.Show();
        // Seats 0, 1 and 2 give a panning of -50, 0 and 50.
        sound_.SetPanning(seat * 50 - 50);
        sound_.Play();
    }
}

void CCMoney::Collect() {
    // Once the amount is rising, further clicks are ignored and cannot pay again.
    if (state_ != MoneySpinning) return;
    // Subtracting the coin's own Y turns the pointer position into one relative to this frame,
    // which is what its child pictures use.
    ShowAmount(MouseY - GetY());
}

void CCMoney::Pay() {
    // Only the seat is passed on, so capping the displayed amount has no effect on the payment. A
    // seat out of range pays nothing.
    if (seat_ >= 0 && seat_ < kSeatCount) LevelModel::PaySeat(seat_);
}

void CCMoney::ShowAmount(float y) {
    textWidth_ = 0;
    state_ = MoneyRising;
    counter_ = 0;
    // Five pictures hold the plus sign and four digits; order prices stay far below that.
    const std::int32_t shown = amount_ < 0 ? 0 : (amount_ > 9999 ? 9999 : amount_);
    // An amount of 250 becomes four characters, the marker U+00AA and then 2, 5 and 0, and the
    // fifth picture is hidden. The loop below maps the marker to the plus sign.
    FormatString(text_, u"\u00aa%d", shown);
    for (std::size_t i = 0; i < digits_.size(); ++i) {
        if (i >= text_.size()) {
            digits_[i].Hide();
            continue;
        }
        const char16_t c = text_[i];
        CKTexture* picture = c == u'\u00aa'
                                 ? &MoneyTextures.digits[kPlus]
                                 : &MoneyTextures.digits[static_cast<std::size_t>(c - u'0')];
        digits_[i].SetTexture(picture);
        digits_[i].Show();
        textWidth_ += digits_[i].GetWidth();
    }
    // The full width must be known before the first digit can be placed. A text 80 wide starts at
    // 35 - 40 = -5.
    float x = kTextCentreX - textWidth_ / 2;
    for (std::size_t i = 0; i < digits_.size() && i < text_.size(); ++i) {
        digits_[i].SetPosition(x, y);
        x += digits_[i].GetWidth();
    }
    coin_.Hide();
    counter_ = 0;
    Pay();
}

void CCMoney::Update() {
    // A coin of no value skips the spin. Going idle before paying makes IsActive false, so later
    // updates do not pay again.
    if (amount_ == 0 && IsActive()) {
        state_ = MoneyIdle;
        coin_.Hide();
        Pay();
        return;
    }
    ++counter_;
    if (state_ == MoneySpinning && counter_ % kUpdatesPerFrame == 0) {
        // The first picture was set by Start, so update 4 shows frame 1 and update 148 shows frame
        // 37. Update 152 gives 38, which ends the spin.
        const std::uint32_t frame = counter_ / kUpdatesPerFrame;
        if (frame >= kCoinFrames) {
            ShowAmount(kSpinEndTextY);
        } else {
            coin_.ReplaceTexture(&MoneyTextures.coin[frame]);
        }
    } else if (state_ == MoneyRising) {
        // The power matches the 1.02 by which each digit grows per update, so the row stays
        // centred while it spreads. After 30 updates it is about 1.81 times as wide. This relies
        // on ShowAmount having reset counter_ to 0.
        const float grown = textWidth_ * std::pow(1.02f, static_cast<float>(counter_));
        float x = kTextCentreX - grown / 2;
        for (std::size_t i = 0; i < digits_.size() && i < text_.size(); ++i) {
            CKCImage& digit = digits_[i];
            digit.SetSize(digit.GetWidth() * 1.02f, digit.GetHeight() * 1.02f);
            digit.SetPosition(x, digit.GetY() - 4);
            x += digit.GetWidth();
            if (counter_ >= 30) {
                // The test above keeps the unsigned subtraction from wrapping. Alpha is 255 at
                // update 30, 130 at 35 and 30 at 39; update 40 then clears it completely.
                const int alpha = 255 - 25 * static_cast<int>(counter_ - 30);
                digit.SetAlpha(static_cast<std::uint8_t>(alpha < 0 ? 0 : alpha));
            }
        }
        if (counter_ >= 40) {
            for (CKCImage& digit : digits_)
                digit.SetAlpha(0);
            state_ = MoneyIdle;
            counter_ = 0;
        }
    }
    CKCFrame::Update();
}

void CCMoney::Dim() {
    coin_.SetColor(DimTint);
    for (CKCImage& digit : digits_)
        digit.SetColor(DimTint);
}

void CCMoney::Undim() {
    coin_.SetColor(NormalTint);
    for (CKCImage& digit : digits_)
        digit.SetColor(NormalTint);
}
