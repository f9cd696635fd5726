#pragma once
// The twins: two small figures who take two seats and one order between them. They react
// to every item served, not only to the complete order: they clap for the first item while
// content, and turn sad rather than angry while waiting.

#include "game/actors/customers/CCClient.h"

class CCPTwins : public CCClient {
  public:
    enum Animation : int {
        Appear,
        Blink,
        DisappearBad,
        DisappearGood,
        GotFood,
        Joke,
        Mirror,
        Stay,
        StayToWait,
        Wait,
        WaitToSad,
        WaitToStay,
        AnimationCount
    };
    static const CustomerAnimation kAnimations[AnimationCount];
    // Their place in the credits parade, which is no seat.
    static constexpr std::int32_t kParadePosition = 3;

    CCPTwins();

    bool HitTest(float x, float y) override;
    bool IsFemale() override { return true; }
    bool IsTalking() override;
    std::uint8_t GetServedSeen() const { return servedSeen_; }

  protected:
    void RunState() override;
    void OnOpened() override;
    void PlaceFigure() override;
    void PlaceParts(std::int32_t position) override;
    void PanSounds(std::int32_t position) override;

  private:
    // Items of their order served so far.
    std::uint8_t ServedCount() const;

    std::uint8_t servedSeen_ = 0;
    std::uint8_t servedNow_ = 0;
    CKSound voice_;
    CKSound claps_;
    CKSound laugh0_;
    CKSound laugh1_;
};
