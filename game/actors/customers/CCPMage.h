#pragma once
// The mage: arrives in a two-part puff, reads while content, waits without a transition,
// loses his temper below 500 and finds it again above, and storms off unserved.

#include "game/actors/customers/CCClient.h"

class CCPMage : public CCClient {
  public:
    enum Animation : int {
        Appear,
        Appear2,
        StayAnim1,
        StayAnim2,
        StayAnim3,
        StayAnim4,
        GotFood,
        WaitAnim1,
        WaitAnim2,
        WaitToAngry,
        AngryAnim,
        AnimationCount
    };
    static const CustomerAnimation kAnimations[AnimationCount];
    // The arrival's frames: Appear's twelve, then Appear2's eighteen.
    static constexpr int kArrivalFrames = 30;

    CCPMage();

    void OnGotFood() override;
    bool IsFemale() override { return false; }
    bool IsTalking() override;

  protected:
    void RunState() override;
    void OnSeated() override;
    void PlaceFigure() override;
    // Waiting, he may also read, and he may curse as he storms off.
    void StartWaitIdle(const Moods& moods) override;
    void OnLeavingAngry() override;

  private:
    CKSound voice_;
    CKSound hit_;
};
