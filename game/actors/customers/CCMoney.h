#pragma once
// The coin a customer leaves on the counter when paying. It spins for 152 updates, then
// turns into the paid amount, which rises and fades. The money reaches the level exactly
// once per coin: when the spin ends, when the player clicks the spinning coin, or at once
// for a coin of no value.

#include <array>
#include <cstdint>

#include "engine/base/Text.h"
#include "engine/media/CKSound.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"

inline constexpr char16_t CoinFramesPath[] = u"/Money/Coin";
inline constexpr char16_t CoinDigitZeroPath[] = u"/Money/Digits/0";
inline constexpr char16_t CoinPlusPath[] = u"/Money/Digits/Plus";
inline constexpr char16_t MoneySoundPath[] = u"/Sounds/Game/Money";

enum MoneyState : std::int32_t { MoneyIdle = 0, MoneySpinning = 1, MoneyRising = 2 };

class CCMoney : public CKCFrame {
  public:
    static constexpr int kCoinFrames = 38;
    static constexpr int kUpdatesPerFrame = 4;
    static constexpr int kDigitImages = 5;
    static constexpr float kTextCentreX = 35;
    static constexpr float kSpinEndTextY = 100;

    CCMoney();
    ~CCMoney() override = default;

    void Initialize() override;
    bool Open() override;
    void Update() override;

    virtual void Dim();
    virtual void Undim();
    // Shows the spinning coin for `amount`; the seat only pans the sound.
    virtual void Start(std::int32_t amount, int seat);
    virtual bool IsActive() { return state_ == MoneySpinning || state_ == MoneyRising; }
    // The seat whose order the coin pays.
    virtual void SetSeat(int seat) { seat_ = seat; }
    // The player clicked the coin: a spinning coin pays at once, its amount at the pointer.
    virtual void Collect();

    std::int32_t GetMoneyState() const { return state_; }
    std::int32_t GetAmount() const { return amount_; }
    std::uint32_t GetCounter() const { return counter_; }
    const WString& GetAmountText() const { return text_; }
    CKCImage& CoinImage() { return coin_; }
    CKCImage& DigitImage(int i) { return digits_[static_cast<std::size_t>(i)]; }

  private:
    void ShowAmount(float y);
    void Pay();

    CKCImage coin_;
    std::array<CKCImage, kDigitImages> digits_;
    std::uint32_t counter_ = 0;
    std::int32_t amount_ = 0;
    WString text_;
    float textWidth_ = 0;
    int seat_ = 0;
    std::int32_t state_ = MoneyIdle;
    CKSound sound_;
};
