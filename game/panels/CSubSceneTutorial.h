#pragma once
// The tip overlay (sub-scene 7): a framed hint of up to eight lines, up to four swinging
// arrows and a click prompt over a scene that goes on being drawn below it. The host
// scenes are reached only through the hooks of TutorialHost, so the overlay stays below
// the scenes in the layers; the program connects them.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"

enum TutorialModeId : std::int32_t {
    TutorialModeGame = 0,
    TutorialModeNewSpell = 1,
    TutorialModeTeachBeasty = 2,
    TutorialModeLevelsMap = 3,
    TutorialModeShop = 4,
    TutorialModeCredits = 5,
};
constexpr std::int32_t kTutorialModeCount = 6;

// What the overlay needs of the scene below, per mode. Any hook may be empty.
struct TutorialHost {
    std::function<void()> update;
    std::function<void(CKEvent)> handleEvent;
    std::function<void()> dimAll;
    std::function<void()> undimAll;
    std::function<void()> renderCursor;
};

// The playing scene's extra hooks for the game steps.
struct TutorialGameHooks {
    std::function<void(std::int32_t kind)> highlightObject;
    std::function<void(std::int32_t seat)> highlightCustomer;
    std::function<void()> highlightPanel;
    std::function<void()> highlightWorkplace;
    std::function<void(std::int32_t kind)> renderObject;
    std::function<void()> renderPanel;
    std::function<void()> renderWorkplace;
    // Whether the pointer is over the kitchen object of a kind.
    std::function<bool(std::int32_t kind)> pointerOver;
    // The seats whose order carries a cherry (lighting false) or the lighting spell, with
    // the kinds of the kitchen objects that serve it; steps 22 to 27 use it.
    struct SeatLight {
        std::int32_t seat = 0;
        std::int32_t customerKind = 0;
        std::vector<std::int32_t> orderKinds;   // form, glazings, bottle, additions
        std::vector<std::int32_t> holderKinds;  // machines and bottles holding the order
    };
    std::function<std::vector<SeatLight>(std::int32_t step)> seatLights;
    // Which assembly plates (0 left, 1 right) the player owns.
    std::function<bool(std::int32_t plate)> ownsPlate;
};

struct TutorialArrow {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float angle1 = 0, angle2 = 0;
    CKCImage picture;
};

class CSubSceneTutorial : public CKScene {
  public:
    CSubSceneTutorial();
    ~CSubSceneTutorial() override;
    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    void Render() override;
    int GetId() override { return 7; }
    int GetNextScene() override { return NextAnswer; }
    void HandleEvent(CKEvent event) override;

    void ShowGameStep(std::int32_t step);
    void ShowNewSpellStep(std::int32_t step);
    void ShowTeachBeastyStep(std::int32_t step);
    void ShowLevelsMapStep(std::int32_t step);
    void ShowShopStep(std::int32_t step);
    void ShowCredit(std::int32_t k);

    void SetArrow(std::uint8_t i, float x1, float y1, float angle1, float x2, float y2,
                  float angle2);
    void LayoutFrame(std::int32_t lineCount);
    std::int32_t FillTipText(std::string_view section, std::int32_t step, float measureScale);
    // Fills the lines from a ready text, as FillTipText does.
    std::int32_t FillLines(WStringView text, float measureScale);

    std::array<TutorialHost, kTutorialModeCount> Hosts{};
    TutorialGameHooks Game{};

    int NextAnswer = 0;
    std::int32_t TutorialMode = 0;
    std::int32_t TipStep = 0;
    std::uint32_t TipPhase = 0;
    CKCImage Veil;
    CKCLabel TextLines[8];
    CKCLabel FlashLines[8];
    CKCLabel ClickPrompt;
    TutorialArrow Arrows[4];
    CKCImage FramePieces[9];
    std::uint32_t ArrowClock = 0;
    CKSound AppearSound, DisappearSound;
    std::int32_t ClickDelay = 0;
    bool closeOffered_ = false;  // the log has said that this tip takes its close
    // The step dimmed its host and no closing click has undimmed it yet: a close of the
    // overlay by anything else (a pause, a skip) must undim it.
    bool HostDimmed = false;

  private:
    // What every step does first: the mode and step, the step's hint marked as shown, no
    // arrows, and a host that no step has dimmed yet.
    void BeginStep(std::int32_t mode, std::int32_t step);
    // The steps of the new-spell puzzle and the dragon lesson: the host dimmed, the lines
    // across the top, no arrows, the click prompt after a second.
    void ShowDimmingStep(std::int32_t mode, std::int32_t step, std::string_view section,
                         float measureScale);
    void PlaceLines(float x, float y0, float width);
    void FinishStep(std::string_view section, float measureScale);
    void Dim();
    void Undim();
    bool ClosesGameStep(bool& passDown) const;
    void LogClosingEvent(const CKEvent& event) const;
    void RenderHighlights();
    void SetFrameAlpha(std::uint8_t alpha);
    // Where the click prompt goes, below the last line in use.
    KRect PromptRect();
    static float DrawnHeight(CKCLabel& label);

    CKTexture whiteTexture_, arrowTexture_;
    CKTexture frameTextures_[9];
    // What the current game step redraws above the veil.
    std::vector<std::int32_t> redrawKinds_;
    bool redrawPanel_ = false, redrawWorkplace_ = false;
};

extern CSubSceneTutorial SubSceneTutorial;
