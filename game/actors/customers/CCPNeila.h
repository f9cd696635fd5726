#pragma once
// Neila: lively, always doing something while content (blinking, looking round, playing
// with her red curls), tired and then angry while waiting, calm again when patience rises.

#include "game/actors/customers/CCClient.h"

class CCPNeila : public CCClient {
  public:
    enum Animation : int {
        Appear,
        Blink,
        DisappearBad,
        DisappearGood,
        GotFood,
        Hair,
        LookLeft,
        LookRight,
        StayToWait,
        Stay,
        Wait,
        WaitAndTired,
        WaitToAngry,
        AnimationCount
    };
    static const CustomerAnimation kAnimations[AnimationCount];

    CCPNeila();

    void OnGotFood() override;
    bool IsFemale() override { return true; }
    bool IsTalking() override;

  protected:
    void RunState() override;
    void OnSeated() override;

  private:
    CKSound voice_;
};
