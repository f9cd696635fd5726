#pragma once
// A customer at the counter: the animated figure with its order bubble, its tray and its
// coin. The rules model decides who sits where, what is ordered, the patience and the
// price; the playing scene mirrors a seat into the customer every frame, and the customer
// only shows it: it arrives, waits, grows impatient, reacts to being served, pays with a
// coin and leaves. Each character runs the shared state machine with its own animations,
// timings and voices; this base holds what they share.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/customers/CCCloud.h"
#include "game/actors/customers/CCMoney.h"
#include "game/actors/customers/CCTray.h"
#include "game/rules/LevelModel.h"

enum CustomerState : std::int32_t {
    StateAppear = 0,
    StateStay = 1,
    StateStayAnim = 2,
    StateStayToWait = 3,
    StateWaitToStay = 4,
    StateGotFood = 5,
    StateWait = 6,
    StateWaitAnim = 7,
    StateToAngry = 8,
    StateFromAngry = 9,
    StateAngry = 10,
    StateDisappearGood = 12,
    StateDisappearBad = 13,
    StatePay = 14,
    StatePayWait = 15,
};

// One frame animation of a character: a list resource of `count` pictures, each shown for
// `ticks` updates, drawn at the base position plus (dx, dy).
struct CustomerAnimation {
    const char16_t* path;
    int count;
    int ticks;
    float dx;
    float dy;
};

// Where a character's figure stands at each seat: x in the wide layout (128 less in the
// narrow one) and y.
struct CustomerSeatPlaces {
    float x[3];
    float y[3];
};

class CCClient : public CKCFrame {
  public:
    // What a step of an animation did.
    static constexpr int kNoStep = -1;
    // The patience below which a content character turns to waiting (and above which a
    // waiting one calms down), and below which a waiting one grows angry (above which an
    // angry one calms down).
    static constexpr std::int32_t kUneasyPatience = 6000;
    static constexpr std::int32_t kAngryPatience = 500;

    CCClient(const CustomerAnimation* animations, int animationCount,
             const CustomerSeatPlaces& places);
    ~CCClient() override;

    // How a character comes in: the bubble shows after frame `cloudAfter`; the figure fades
    // in by `fadeStep` a frame from an alpha of 10 up to frame `fadeFrames`, opaque after
    // (a `fadeFrames` of -1 shows it opaque at once).
    struct Arrival {
        int cloudAfter;
        int fadeFrames;
        int fadeStep;
    };
    // An idle choice: `choice` for a roll in [from, to) while the patience is below
    // `patienceBelow`.
    struct IdleOdds {
        int from;
        int to;
        std::int32_t patienceBelow;
        int choice;
    };
    // A fade out: opaque up to frame `hold`, then `step` less a frame.
    struct FadeOut {
        int hold;
        int step;
    };
    // How most characters end a visit: the ticks of Pay before the coin, the fades of the
    // content and the angry leave (animations `good` and `bad`, then the first picture of
    // `appear`), and the line said at `badLineFrame` of the angry leave.
    struct Leaving {
        int appear;
        int good;
        int bad;
        int payPause;
        FadeOut content;
        FadeOut angry;
        int badLineFrame;
        const char16_t* badLine;
        int badLines;
        int volume;
        bool badLineOnlyWhenSilent;
    };

    void Initialize() override;
    bool Open() override;
    bool Close() override;
    void Update() override;
    void Render() override;
    bool HitTest(float x, float y) override;

    virtual void Dim();
    virtual void Undim();
    virtual void DimFigure();
    virtual void UndimFigure();
    virtual void DimCloud() { cloud_.Dim(); }
    virtual void UndimCloud() { cloud_.Undim(); }
    virtual void DimTray() { tray_.Dim(); }
    virtual void UndimTray() { tray_.Undim(); }
    // The tray (while shown) and the coin, drawn by the front layer over the counter.
    virtual void RenderFront();
    // Stored clamped to 0..10000 and passed to the bubble.
    virtual void SetPatience(std::int32_t value);
    // Seat 0..2 (the twins' parade place 3 too): places the figure, the bubble, the tray and
    // the coin, and pans the voices.
    virtual void SetSeat(std::int32_t seat);
    virtual void ResetCustomer();
    // The whole order has been served; the quick-service and big-order cups are tested,
    // except in the credits parade, where nobody has earned them.
    virtual void OnServed();
    // One item of a two-item order has been served.
    virtual void OnGotFood() {}
    virtual bool IsGone() { return gone_ != 0; }
    virtual void SetActive(bool active);
    virtual void ShowOrder(Dish cake, Dish drink, bool keepMood);
    virtual void ShowTray(Dish cake, Dish drink, bool keepLayout);
    virtual bool IsReady() { return ready_ != 0; }
    // A click on the coin, passed on while the figure is leaving content or has left.
    virtual void CollectMoney();
    virtual std::int32_t GetState() { return state_; }
    virtual bool IsFemale() = 0;
    virtual bool IsTrayShown() { return trayShown_ != 0; }
    // One of the character's voices is playing.
    virtual bool IsTalking() = 0;
    // Whether a served item may still reach this customer: not once it is paying or leaving.
    virtual bool CanBeServed();

    bool IsActive() const { return active_ != 0; }
    bool HasGotFood() const { return gotFood_ != 0; }
    // The line about the food was said this visit (or since the character resets it).
    bool HasSaidFoodLine() const { return foodSaid_ != 0; }
    std::int32_t GetSeat() const { return seat_; }
    std::int32_t GetTick() const { return tick_; }
    std::int32_t GetPatience() const { return patience_; }
    std::int32_t GetIdleChoice() const { return idleChoice_; }
    float GetBaseX() const { return baseX_; }
    float GetBaseY() const { return baseY_; }
    CKCImage& Figure() { return figure_; }
    CCCloud& Cloud() { return cloud_; }
    CCTray& Tray() { return tray_; }
    CCMoney& Coin() { return coin_; }
    // Picture `frame` of animation `animation`.
    CKTexture* AnimationFrame(int animation, int frame);

  protected:
    // The character's rule for the present state, run once per update after the tick; the
    // base waits out the coin in PayWait itself.
    virtual void RunState() = 0;
    // Images drawn right after the figure (the witch's conjured item).
    virtual void AddExtraImages() {}
    // After the base's Open: the figure on its first arrival picture, transparent, and no
    // food line said yet.
    virtual void OnOpened();
    // After the base's seating: the figure at its place; characters clear their flags.
    virtual void OnSeated();
    // Right after the tick of every update while active.
    virtual void OnTicked() {}
    // Where the figure stands while seated at `seat`; the base uses the arrival's offset.
    virtual void PlaceFigure();
    // Places the bubble, the tray and the coin for the seat.
    virtual void PlaceParts(std::int32_t seat);

    // The seat's order as the model holds it; a constant empty one outside the three seats.
    const SeatOrder& Order() const;
    static const SeatOrder& OrderOf(std::int32_t seat);

    // Starts an animation at `frame`: tick 0 and the new state, the picture on screen
    // released and the new one made, at the animation's offset with full alpha.
    void StartAnimation(int animation, std::int32_t state, int frame = 0);
    // Shows `frame` of an animation without starting it; `keepGeometry` keeps the figure's
    // position and size, otherwise the picture is fitted and moved to the offset.
    void ShowFrame(int animation, int frame, bool keepGeometry);
    // Releases the GPU copy of the picture on screen.
    void ReleaseShown();
    // On a step tick (a multiple of the animation's ticks) the frame tick / ticks shows, or
    // the animation has ended (the result is the frame count). With `food`, gotFood at a
    // step jumps to the last frame. Otherwise kNoStep.
    int StepAnimation(int animation, bool food = false);
    // Plays an animation backwards from `top` (already on screen) down to frame 0, a frame
    // every `ticks` updates, each fitted at the animation's offset. With `holdTop` the first
    // step keeps `top`. With `foodJump` a set gotFood skips to frame 0. Gives kNoStep, the
    // frame shown, or kBackDone after frame 0.
    int StepBackward(int animation, int top, bool holdTop, bool foodJump);
    static constexpr int kBackDone = -2;
    int FrameCount(int animation) const { return animations_[animation].count; }
    int TicksPerFrame(int animation) const { return animations_[animation].ticks; }

    // A voice line: `format` with a "%02d" (or "%d") gets a number drawn from 0..maxNumber.
    // `onlyWhenSilent` skips it while the character talks. True when it was said.
    bool Say(CKSound& sound, const char16_t* format, int maxNumber, int volume,
             bool onlyWhenSilent);
    // The same with the number chosen by the caller.
    bool SayNumbered(CKSound& sound, const char16_t* format, int number, int volume,
                     bool onlyWhenSilent);
    // Sounds panned by seat and freed at Close.
    void AddSound(CKSound* sound) { sounds_.push_back(sound); }
    const std::vector<CKSound*>& Sounds() const { return sounds_; }
    virtual void PanSounds(std::int32_t seat);

    static std::uint8_t FadeAlpha(int frame, FadeOut fade);
    // The choice of the first of `odds` that holds for `roll`, else 0.
    int ChooseIdle(int roll, std::span<const IdleOdds> odds) const;

    // The state from its first tick.
    void EnterState(std::int32_t state) {
        state_ = state;
        tick_ = 0;
    }
    // Pay, DisappearGood and DisappearBad by `leaving`; false in any other state.
    bool RunLeaving(const Leaving& leaving, CKSound& voice);
    // Stay, not served: below kUneasyPatience the `stayToWait` animation starts
    // (StayToWait), else the idle animation of `idle` that `odds` chooses (StayAnim).
    void StayOrTurnToWait(int stayToWait, std::span<const int> idle,
                          std::span<const IdleOdds> odds);
    // Steps an animation (see StepAnimation); once it has ended the state is `next`.
    void StepInto(int animation, std::int32_t next, bool food = false);
    // Steps the arrival; at its end the character is ready and content. Gives the frame
    // shown, the frame count once it has ended, or kNoStep.
    int StepArrival(int animation, const Arrival& arrival);
    // Steps the content leave with the figure fading; at its end the figure waits, unseen,
    // on the first picture of `appearAnimation` for the coin. Gives what StepAnimation gives.
    int StepLeaveContent(int animation, int appearAnimation, FadeOut fade);
    // Steps the angry leave with the figure and the bubble fading; at its end the visit is
    // over. Gives the frame shown, the frame count once it has ended, or kNoStep.
    int StepLeaveAngry(int animation, int appearAnimation, FadeOut fade);
    // The line about one item of the order, unless a voice plays; remembered for the thanks.
    void SayFoodLine(CKSound& voice, const char16_t* line, int maxNumber, int volume);
    // The thanks for the whole order, unless a voice plays: one of the five lines of
    // `goodLine` or, unless the food line was said, one of the `foodLines` of `foodLine`.
    void SayThanks(CKSound& voice, const char16_t* goodLine, const char16_t* foodLine,
                   int foodLines, int volume);

    // The common ends of the machine.
    void EndAppear();
    // After `pause` ticks of Pay: the coin, the tray goes, and the content leave starts.
    void PayAfter(int pause, int leaveAnimation);
    // The figure back on its first arrival picture, transparent; then PayWait.
    void EndDisappearGood(int appearAnimation);
    void PayWaitRule();
    // The figure back on its first arrival picture with `alpha`; the visit is over.
    void EndDisappearBad(int appearAnimation, std::uint8_t alpha);

    std::int32_t patience_ = 10000;
    std::uint8_t active_ = 0;
    std::uint8_t trayShown_ = 1;
    std::uint8_t ready_ = 0;
    std::int32_t state_ = StateAppear;
    std::int32_t tick_ = 0;
    std::int32_t seat_ = -1;
    std::int32_t idleChoice_ = 0;
    std::uint8_t gotFood_ = 0;
    std::uint8_t gone_ = 0;
    std::uint8_t foodSaid_ = 0;
    CCCloud cloud_;
    CCTray tray_;
    CCMoney coin_;
    CKCImage figure_;
    float baseX_ = 0;
    float baseY_ = 0;

  private:
    const CustomerAnimation* animations_;
    int animationCount_;
    CustomerSeatPlaces places_;
    std::vector<std::unique_ptr<CKTexture[]>> frames_;
    std::vector<CKSound*> sounds_;
};
