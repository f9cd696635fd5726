#pragma once
// The student: glasses, cap and a book. He thinks, reads and looks round while content,
// mutters nonsense while waiting, and once angry he stays angry.

#include "game/actors/customers/CCClient.h"

class CCPStudent : public CCClient {
  public:
    enum Animation : int {
        Appear,
        DisappearBad,
        DisappearGood,
        GotFood,
        Nonsense,
        Page,
        Stay,
        StayToWait,
        Think,
        LookLeft,
        LookRight,
        Wait,
        WaitToAngry,
        AnimationCount
    };
    static const CustomerAnimation kAnimations[AnimationCount];

    CCPStudent();

    void OnGotFood() override;
    bool IsFemale() override { return false; }
    bool IsTalking() override;

  protected:
    void RunState() override;
    void OnSeated() override;

  private:
    CKSound voice_;
};
