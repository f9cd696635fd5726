#pragma once
// The result window (sub-scene 6) after a level, a new-spell lesson or a dragon lesson. Its
// caller fills it (ClearLines, AddLine / AddEmptyLine, SetTitle, SetResult) and opens it.
// It unrolls like a scroll, fades its title in, reveals the lines one by one while their
// values count up, offers continue, replay, menu and quit, then fades out, rolls up and
// only then switches to the chosen scene.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Text.h"
#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"

struct ResultLine {
    std::uint8_t kind = 0;  // 1 text and value; 0 an empty 15-pixel gap
    WString label;
    WString suffix;
    std::int32_t shown = 0;
    std::int32_t target = 0;
    // -1: the suffix alone; 0: "%d %s"; otherwise "%d/%d %s" (shown, goal, suffix).
    std::int32_t goal = 0;
    std::int32_t labelSlot = 0;
};

enum ResultPhase : std::int32_t {
    ResultOpening = 0,
    ResultTitleFadeIn = 1,
    ResultCounting = 2,
    ResultWaiting = 3,
    ResultFadingOut = 4,
    ResultClosing = 5,
};

inline constexpr int ResultLabelPairs = 10;
inline constexpr int ResultCupPictures = 34;
inline constexpr int ResultFireworkTypes = 5;
inline constexpr int ResultFireworkPictures = 16;

class CSubSceneComplete : public CKScene {
  public:
    void Initialize() override;
    void Open() override;
    void Update() override;
    void HandleEvent(CKEvent event) override;
    int GetId() override;
    int GetNextScene() override { return answer; }

    void ClearLines();
    // Lines past the tenth with text have no label pair to show them and are left out.
    void AddLine(WStringView label, WStringView suffix, std::int32_t start, std::int32_t target,
                 std::int32_t goal);
    void AddEmptyLine();
    void SetTitle(WStringView text) { title = WString(text); }
    void SetResult(bool isWon, bool withCup) {
        won = isWon ? 1 : 0;
        showCup = withCup ? 1 : 0;
    }
    void OnButton(CKCBlinkButton* button);

    // The value column of a line as it stands.
    static WString FormatValue(const ResultLine& line);

    std::int32_t answer = 0;
    std::int32_t chosenScene = 0;
    std::int32_t ticks = 0;
    std::int32_t fireworkSlots[3] = {-1, -1, -1};
    std::int32_t cupTicks = -1;
    std::uint8_t won = 0;
    std::uint8_t showCup = 0;
    std::int32_t nonEmptyCount = 0;
    std::vector<ResultLine> lines;
    WString title;
    std::int32_t lineIndex = 0;
    std::int32_t phase = ResultOpening;

    CKCImage dimImage;
    CKCFrame window;
    CKCImage topImage, middleImage, bottomImage;
    CKCImage cupImage;
    CKCImage fireworkImages[3];
    CKCLabel titleLabel;
    CKCImage underlineImage;
    CKCLabel leftLabels[ResultLabelPairs], rightLabels[ResultLabelPairs];
    CKCBlinkButton continueButton, replayButton, menuButton, quitButton;
    CKCImage pointerImage;
    CKSound scoreSound;

  private:
    void LayoutScroll(std::int32_t u);
    void SetArtAlpha(std::uint8_t alpha);
    void UpdateFireworks();
    void StepPhase();
    void StepCounting();
    void AnimateCup();
    // Finishes the line at lineIndex at once.
    void FinishLine(ResultLine& line);
    void NextLine();
    void EnterWaiting();
    void Leave();
    bool InTeachBeasty() const;

    CKTexture blackTexture_, topTexture_, middleTexture_, bottomTexture_, lineTexture_,
        arrowTexture_;
    std::array<CKTexture, ResultCupPictures> cupTextures_;
    std::array<std::array<CKTexture, ResultFireworkPictures>, ResultFireworkTypes>
        fireworkTextures_;
    CKSound looseSound_, winSound_, cupSound_;
    CKSound fireworkSounds_[5];
};

extern CSubSceneComplete SubSceneComplete;
