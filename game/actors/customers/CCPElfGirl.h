#pragma once
// The elf girl: calm and patient. She idles rarely, waits with a ball, never turns angry,
// and leaves with a wave or, unserved, in a huff.

#include "game/actors/customers/CCClient.h"

class CCPElfGirl : public CCClient {
  public:
    enum Animation : int {
        Appear,
        DisappearBad,
        DisappearGood,
        Stay1,
        Stay2,
        Stay3,
        Stay4,
        StayToWait,
        Wait,
        AnimationCount
    };
    static const CustomerAnimation kAnimations[AnimationCount];

    CCPElfGirl();

    void OnGotFood() override;
    bool IsFemale() override { return true; }
    bool IsTalking() override;

  protected:
    void RunState() override;
    void OnLeavingContent(int frame) override;

  private:
    // Patience gone, or back up / served, checked before each frame of waiting. Served
    // comes first, so a complete order never leaves unpaid.
    bool LeaveWaiting();

    CKSound voice_;
    CKSound second_;
};
