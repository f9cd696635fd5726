#pragma once
// The ghost: never waits and never gets angry. It hovers on a still picture between its
// animations, flickers when its patience is low, fades back out when it runs out, and
// wins a cup for the player who serves it while it is still patient.

#include "game/actors/customers/CCClient.h"

inline constexpr char16_t GhostStillPath[] = u"/Customers/Ghost/Still/Stay";

class CCPGhost : public CCClient {
  public:
    enum Animation : int { Appear, DisappearGood, GotFood, Hello, Joke, Nails, AnimationCount };
    static const CustomerAnimation kAnimations[AnimationCount];
    static constexpr float kStillX = 164;
    static constexpr float kStillY = 45;

    CCPGhost();

    void Initialize() override;
    void Render() override;
    bool Resume() override;
    void OnGotFood() override;
    bool IsFemale() override { return false; }
    bool IsTalking() override;

    CKTexture& StillPicture() { return still_; }
    std::uint32_t GetHover() const { return hover_; }

  protected:
    void RunState() override;
    void OnThanksFrame(int frame) override;
    void OnSeated() override;
    void OnTicked() override { ++hover_; }
    void PlaceFigure() override;

  private:
    void ShowStill();

    CKTexture still_;
    std::uint32_t hover_ = 0;
    CKSound voice_;
};
