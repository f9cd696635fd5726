#pragma once
// The bar at the bottom of a scene: 68 pixels high, as wide as the screen, sliding up from
// below the bottom edge. The owning scene adds a row of elements (buttons, a clock timer,
// counters with an icon, a money display that counts up, a progress bar towards two money
// goals); Begin spreads them evenly across the width. An element's id is its index in the
// order of adding, all kinds together; a clicked button reaches the scene's handler as its
// element id.
//
// Life: construct empty, Add elements, Initialize (loads textures and sounds; may run on the
// loading thread), then Begin each time the scene opens, SlideIn, and SlideOut before leaving.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Screen.h"
#include "engine/base/Text.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"

enum ElementKind : std::int32_t {
    ElementButton = 0,
    ElementTimer = 1,
    ElementCounter = 2,
    ElementMoney = 3,
    ElementProgress = 4,
};

// The seven pictures of a progress element besides its fill (which is the element's image).
enum ProgressPicture : int {
    ProgressBack = 0,
    ProgressBorderA,  // socket at the left end of the first stretch
    ProgressBorderB,  // the star's socket
    ProgressBorderC,  // the cup's socket
    ProgressBorderD,  // socket at the right end of the second stretch
    ProgressCupIcon,
    ProgressStarIcon,
    ProgressPictureCount
};

constexpr int ClockPictureCount = 61;     // 00 with the whole time left .. 60 with none
constexpr int ProgressMarkPictures = 14;  // 0 the plain mark .. 13 the reached mark

struct BottomPanelElement {
    std::int32_t kind = ElementButton;
    std::unique_ptr<CKCButton> button;
    // Clock picture, counter icon, coins picture, or the progress fill.
    std::unique_ptr<CKCImage> image;
    std::unique_ptr<CKCLabel> label;
    WString caption;
    std::int32_t shownValue = 0;  // a timer's in seconds
    std::int32_t target = 0;      // what money and progress count towards
    std::int32_t firstGoal = 0;   // money: first goal; progress: star goal
    std::int32_t maximum = 0;     // timer: total seconds; money: second goal; progress: cup goal
    float textScale = 0;
    std::int32_t animationCounter = -1;  // progress: -1 while no goal animation runs
    std::array<std::unique_ptr<CKCImage>, ProgressPictureCount> progress;
};

// What a progress element draws and plays; the panel owns them.
struct BottomPanelProgressArt {
    CKTexture* back = nullptr;
    CKTexture* fill = nullptr;
    CKTexture* border = nullptr;
    CKTexture* cup = nullptr;   // ProgressMarkPictures of them
    CKTexture* star = nullptr;  // ProgressMarkPictures of them
    CKSound* starReached = nullptr;
    CKSound* cupReached = nullptr;
};

// The text of a money display: v alone without a second goal; else v, U+0002 and the first
// goal below it; v, U+0001 and the second goal below that; v alone past both.
WString BottomPanelMoneyText(std::int32_t value, std::int32_t firstGoal, std::int32_t secondGoal);
// The clock picture for a value out of a maximum: 60 - value * 60 / maximum, which lies
// outside 0..60 for a value outside 0..maximum. A maximum of 0 or less shows picture 00.
std::int32_t BottomPanelClockPicture(std::int32_t value, std::int32_t maximum);

class CCBottomPanel : public CKCFrame {
  public:
    using ClickHandler = std::function<void(std::int32_t id)>;

    CCBottomPanel();
    ~CCBottomPanel() override;

    void Initialize() override;
    void Free() override;
    // The panel's open: lays the elements out below the screen and opens them.
    bool Open() override { return Begin(); }
    bool Close() override;
    void Update() override;

    virtual void Dim();
    virtual void Undim();
    virtual void SetClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }

    // Before Initialize; each gives the new element's id.
    std::int32_t AddButton(WStringView caption);
    std::int32_t AddTimer(std::int32_t seconds, std::int32_t totalSeconds, float textScale);
    std::int32_t AddCounter(CKTexture* icon, std::int32_t value, std::int32_t maximum,
                            float textScale);
    std::int32_t AddMoney(std::int32_t value, std::int32_t firstGoal, std::int32_t secondGoal,
                          float textScale);
    std::int32_t AddProgress(std::int32_t value, std::int32_t starGoal, std::int32_t cupGoal);

    bool Begin();

    // A maximum below 0 keeps the stored one. Money: shown at once, no count-up.
    // Progress: the value becomes its target.
    void SetValue(std::int32_t id, std::int32_t value, std::int32_t maximum);
    // Money only: shown at once; a second goal of 0 or more replaces both goals.
    void SetMoney(std::int32_t id, std::int32_t value, std::int32_t firstGoal,
                  std::int32_t secondGoal);
    void SetTarget(std::int32_t id, std::int32_t target);
    // Pictures follow at the next Begin.
    void SetProgress(std::int32_t id, std::int32_t value, std::int32_t starGoal,
                     std::int32_t cupGoal);
    // 0 for an unknown id.
    std::int32_t GetValue(std::int32_t id);
    // Counting or a goal animation under way; false for an unknown id.
    bool IsAnimating(std::int32_t id);
    void EnableButton(std::int32_t id);
    void DisableButton(std::int32_t id);
    void SlideIn();
    void SlideOut();

    // Passes a click of one of the panel's buttons to the handler as its element id.
    void ButtonClicked(CKCButton* button);

    std::size_t CountElements() const { return elements_.size(); }
    // Null for an unknown id.
    const BottomPanelElement* GetElement(std::int32_t id) const;
    CKCImage& GetBackground() { return background_; }
    bool IsSlidingIn() const { return slideIn_; }
    bool IsSlidingOut() const { return slideOut_; }
    CKTexture* GetClockTexture(int picture) { return &clockTextures_[picture]; }
    const BottomPanelProgressArt& GetProgressArt() const { return progressArt_; }

  private:
    bool IsValidId(std::int32_t id) const;
    // Logs "CCBottomPanel::<method>: id (..) more than element size (..)" when out of range.
    BottomPanelElement* CheckedElement(std::int32_t id, const char16_t* method);
    std::int32_t AppendElement(BottomPanelElement element);
    float ElementWidth(BottomPanelElement& element);
    void LayOutButton(BottomPanelElement& element, float x);
    bool LayOutTimer(BottomPanelElement& element, std::int32_t id, float x);
    void LayOutValueLabel(BottomPanelElement& element, std::int32_t widthFactor);
    void ShowMoneyText(BottomPanelElement& element);
    void ShowClock(BottomPanelElement& element, std::int32_t picture);
    void UpdateMoney(BottomPanelElement& element);

    CKTexture backTexture_;
    CKCImage background_;
    std::array<CKTexture, 4> buttonTextures_;  // by button state
    CKTexture coinsTexture_;
    std::array<CKTexture, ClockPictureCount> clockTextures_;
    CKTexture progressBackTexture_;
    CKTexture progressFillTexture_;
    CKTexture progressBorderTexture_;
    std::array<CKTexture, ProgressMarkPictures> cupTextures_;
    std::array<CKTexture, ProgressMarkPictures> starTextures_;
    bool slideIn_ = false;
    bool slideOut_ = false;
    std::vector<BottomPanelElement> elements_;
    ClickHandler clickHandler_;
    CKSound starReachedSound_;
    CKSound cupReachedSound_;
    BottomPanelProgressArt progressArt_;
};

// The panel opened last and not closed since; the shared button callback reaches it here.
extern CCBottomPanel* CurrentBottomPanel;

// The click callback of every panel button: the Click sound, then the current panel.
void BottomPanelButtonClicked(CKCButton* button);
