#pragma once
// The thought bubble above a seated customer: the cake and the drink still to be served,
// side by side, in a cloud whose weather follows the customer's patience, from sunny
// through white and grey to stormy and back. Customers feed it the patience every frame.

#include <cstdint>

#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCODish.h"
#include "game/rules/Dish.h"

// Even moods loop; odd ones are the transitions between their neighbours.
enum MoodAnimation : std::int32_t {
    MoodSunny = 0,
    MoodSunnyToWhite = 1,
    MoodWhite = 2,
    MoodWhiteToGray = 3,
    MoodGray = 4,
    MoodGrayToStormy = 5,
    MoodStormy = 6,
};

class CCCloud : public CKCFrame {
  public:
    static constexpr int kMoodCount = 7;
    static constexpr int kStillFrames = 30;
    static constexpr int kTransitionFrames = 8;
    static constexpr int kUpdatesPerStep = 14;

    CCCloud() = default;
    ~CCCloud() override = default;

    void Initialize() override;
    bool Open() override;
    bool Close() override;
    void Update() override;

    virtual void Dim();
    virtual void Undim();
    // Stored clamped to 0..10000.
    virtual void SetPatience(std::int32_t value);
    // The items still to serve (the empty dish for one served or not ordered). Without
    // keepMood the bubble starts sunny and the icons take their places at once; with it
    // they glide there.
    virtual void ShowOrder(Dish cake, Dish drink, bool keepMood);
    // The owner lets the bubble fade in.
    virtual void SetShown(bool shown) { shown_ = shown; }

    std::int32_t GetPatience() const { return patience_; }
    std::int32_t GetMood() const { return mood_; }
    std::int32_t GetFrame() const { return frame_; }
    bool IsReverse() const { return reverse_ != 0; }
    bool IsShown() const { return shown_ != 0; }
    CKCImage& Bubble() { return bubble_; }
    CCODish& CakeIcon() { return cake_; }
    CCODish& DrinkIcon() { return drink_; }

    // The frames of one mood animation, shared by every cloud.
    static CKTexture* MoodFrame(int mood, int frame);
    static int MoodFrameCount(int mood);

  private:
    // Where the icons belong: the present ones centred, 3 pixels apart.
    void Targets(float& cakeX, float& drinkX);
    void LayOut();
    void StepMood();

    std::int32_t patience_ = 10000;
    CKCImage bubble_;
    CCODish cake_;
    CCODish drink_;
    std::int32_t steps_ = 0;
    std::int32_t frame_ = 0;
    std::int32_t mood_ = MoodSunny;
    std::uint8_t reverse_ = 0;
    std::uint8_t shown_ = 0;
};
