#pragma once
// The werewolf: gentle and patient. No waiting stage: content down to 500, sad below, glad
// again only above 6000. While content he looks at a neighbour who has just been served,
// and down at his own tray when one of his two items has come; served, he brings flowers.

#include "game/actors/customers/CCClient.h"

class CCPWerewolf : public CCClient {
  public:
    enum Animation : int {
        Appear,
        Blink,
        DisappearBad,
        DisappearGood,
        Flowers,
        LookAround,
        LookBottom,
        LookLeft,
        LookRight,
        Sad,
        Smile,
        Stay,
        StayToSad,
        AnimationCount
    };
    static const CustomerAnimation kAnimations[AnimationCount];

    CCPWerewolf();

    bool IsFemale() override { return false; }
    bool IsTalking() override;

  protected:
    void RunState() override;

  private:
    // Left neighbour, right neighbour and own seat: waiting with an item served.
    struct Looks {
        bool left = false;
        bool right = false;
        bool own = false;
    };
    Looks LooksNow() const;

    std::uint8_t seenLeft_ = 0;
    std::uint8_t seenRight_ = 0;
    std::uint8_t seenOwn_ = 0;
    CKSound voice_;
};
