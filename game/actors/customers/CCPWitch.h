#pragma once
// The witch: sings now and then while content; waiting, she conjures one thing after
// another (an apple, a book, a frog, a pot) in the air before her, and she never goes back
// to being content until she is served or leaves.

#include "game/actors/customers/CCClient.h"

class CCPWitch : public CCClient {
  public:
    enum Animation : int {
        Appear,
        Blink,
        DisappearBad,
        GotFood,
        Materialize,
        Rematerialize,
        Sing,
        Stay,
        ItemApple,
        ItemBook,
        ItemFrog,
        ItemPot,
        AnimationCount
    };
    static const CustomerAnimation kAnimations[AnimationCount];
    static constexpr int kItemFrames = 51;
    static constexpr float kItemX = 75;
    static constexpr float kItemY = 153;

    CCPWitch();

    void DimFigure() override;
    void UndimFigure() override;
    void OnGotFood() override;
    bool IsFemale() override { return true; }
    bool IsTalking() override;

    CKCImage& ItemImage() { return item_; }
    std::uint8_t GetItemChoice() const { return itemChoice_; }

  protected:
    void RunState() override;
    void AddExtraImages() override { AddChild(&item_); }
    void OnOpened() override;

  private:
    // The conjured item's window of 51 steps of 3 ticks, from step `start`.
    void StepItem(int start);
    void EndConjuring();
    void EndSong();

    CKCImage item_;
    std::uint8_t itemChoice_ = 0;
    CKSound voice_;
    CKSound caw_;
};
