#pragma once
// The levels map (scene 5): a picture of the three locations with twenty level buttons
// each, the difficulty check boxes, the money owned and a bottom panel (menu, shop, cups,
// quit). A click on a level that the kitchen can serve fades the map out and leads to the
// level, its spell puzzle or, before level 0, the story; a level that needs upgrades opens
// the need-shop notice instead.
//
// Each frame (LevelsMapUpkeep.cpp) the map fades, flies its birds, pulses the highlight on
// the next open level, animates the locations, sets their ambience by the pointer, awards
// the cups it checks, starts its tutorial steps and watches the typed text for two words.

#include <array>
#include <cstdint>

#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "game/panels/CCBottomPanel.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneIds.h"

constexpr int kMapLocations = 3;
constexpr int kMapLocationFrames = 24;
constexpr int kMapBirds = 10;
constexpr int kMapBirdAnimations = 24;
constexpr int kMapBirdFrames = 26;
constexpr int kMapFadeFrames = 51;
constexpr int kMapWordCheckFrames = 60;

// The looks of a level button: plain and spell levels, each unplayed, passed and gold.
enum LevelLook : int {
    LevelLookUndone = 0,
    LevelLookSilver = 1,
    LevelLookGold = 2,
    LevelLookUndoneSpell = 3,
    LevelLookSilverSpell = 4,
    LevelLookGoldSpell = 5,
};
constexpr int kLevelLookCount = 6;

// Bottom-panel buttons of the map, by element id.
enum MapPanelButton : std::int32_t {
    MapPanelMenu = 0,
    MapPanelShop = 1,
    MapPanelCups = 2,
    MapPanelQuit = 3,
};

// The look a level button takes for its state.
int LevelLookFor(int level, std::int32_t state);
// The scene a level leads to once the map has faded out: the spell puzzle for 5, 25 and
// 45, the story before level 0, the playing scene otherwise.
int LevelRouteScene(int level);

// The tutorial overlay, as the map needs it. The overlay registers itself here; until it
// does, the map's steps wait.
struct LevelsMapTutorialLink {
    // Marks the step's hint as shown and opens the overlay over the map.
    void (*showStep)(int step) = nullptr;
};
extern LevelsMapTutorialLink LevelsMapTutorial;

struct MapBird {
    CKCImage* image = nullptr;
    std::int32_t direction = 0;  // BirdDirection
    std::int32_t turn = 0;       // BirdTurn
    std::int32_t ticks = -1;     // ticks in the leg; -1 while not flying
    std::int32_t frame = 0;
};

class CSceneLevelsMap : public CKScene {
  public:
    CSceneLevelsMap();
    ~CSceneLevelsMap() override;

    void Initialize() override;
    void Open() override;
    void Close() override;
    // Also called by the panels that lie over the map and keep it alive.
    void Update() override;
    int GetId() override { return SceneIdLevelsMap; }
    int GetNextScene() override { return nextScene_; }

    // Level buttons and difficulty boxes.
    void OnButton(CKCButton* button);
    void OnPanelButton(std::int32_t id);

    std::int32_t GetPendingScene() const { return pendingScene_; }
    std::int32_t GetFadeOutFrames() const { return fadeOutFrames_; }
    std::int32_t GetFramesSinceOpen() const { return framesSinceOpen_; }
    std::int32_t GetHighlightPulse() const { return highlightPulse_; }
    std::uint8_t GetNeedMoneyHint() const { return needMoneyHint_; }
    // The last scene or panel asked for that this build lacks (0: none since Open).
    std::int32_t GetRefusedScene() const { return refusedScene_; }
    std::int32_t GetRefusedSubScene() const { return refusedSubScene_; }
    // The level the highlight marks, -1 when none.
    int GetHighlightedLevel() const { return highlightedLevel_; }

    CKCImage& GetBackImage() { return backImage_; }
    CKCImage& GetLocationPicture(int location) { return locationPictures_[location]; }
    CKCImage& GetHighlightImage() { return highlightImage_; }
    CKCImage& GetBlackOverlay() { return blackOverlay_; }
    CKCImage& GetCursorImage() { return cursorImage_; }
    CKCButton& GetLevelButton(int level) { return levelButtons_[level]; }
    CKCButton& GetDifficultyBox(int difficulty) { return difficultyBoxes_[difficulty]; }
    CKCLabel& GetDifficultyLabel(int difficulty) { return difficultyLabels_[difficulty]; }
    CKCLabel& GetWalletLabel() { return walletLabel_; }
    CCBottomPanel& GetBottomPanel() { return bottomPanel_; }
    MapBird& GetBird(int bird) { return birds_[bird]; }
    CKSound& GetAmbience(int location) { return ambience_[location]; }
    CKTexture* GetLevelLookTexture(int look, int state) { return &levelLooks_[look][state]; }
    CKTexture* GetLocationFrame(int location, int frame) {
        return &locationFrames_[location][frame];
    }
    CKTexture* GetBirdTexture(int animation, int frame) { return &birdTextures_[animation][frame]; }
    CKTexture* GetCheckBoxTexture(int picture) { return &checkBoxTextures_[picture]; }

  private:
    void BuildComponentTree();
    void BindResources();
    void SetUpLabelsAndBoxes();
    void SetUpLevelButtons();
    void PlaceLocations();
    void PlaceHighlight();
    void RefreshLevelButtons();
    void RefreshDifficultyBoxes();
    void OnLevelClick(int level);
    // Asks for a panel; a panel this build lacks is only recorded.
    bool OpenPanel(int subScene);
    float MapX(float x) const;
    float MapY(float y) const;

    // Frame steps (LevelsMapUpkeep.cpp).
    void UpdatePointer();
    void UpdateAmbience();
    void UpdateBirds();
    void UpdateBird(MapBird& bird);
    void LaunchBird(MapBird& bird);
    void UpdateHighlight();
    void AwardMapCups();
    // True when a step started.
    bool StartDueTutorialStep();
    void UpdateFadeOut();
    void UpdateLocationPictures();
    void CheckHiddenWords();

    // Components, in the scene's list order.
    CKCImage backImage_;
    std::array<CKCImage, kMapLocations> locationPictures_;
    CKCLabel walletLabel_;
    CKCImage highlightImage_;
    std::array<CKCButton, kLevelCount> levelButtons_;
    std::array<CKCButton, 3> difficultyBoxes_;
    std::array<CKCLabel, 3> difficultyLabels_;
    std::array<CKCImage, kMapBirds> birdImages_;
    CCBottomPanel bottomPanel_;
    CKCImage cursorImage_;
    CKCImage blackOverlay_;

    // Pictures and sounds.
    CKTexture backTexture_;
    CKTexture arrowTexture_;
    CKTexture blackTexture_;
    std::array<CKTexture, 2> highlightTextures_;  // ring, star
    std::array<std::array<CKTexture, 4>, kLevelLookCount> levelLooks_;
    std::array<std::array<CKTexture, kMapLocationFrames>, kMapLocations> locationFrames_;
    std::array<std::array<CKTexture, kMapBirdFrames>, kMapBirdAnimations> birdTextures_;
    std::array<CKTexture, 5> checkBoxTextures_;  // disabled, normal, over, down, selected
    std::array<CKSound, kMapLocations> ambience_;

    // State.
    std::array<MapBird, kMapBirds> birds_;
    std::int32_t nextScene_ = 0;
    std::int32_t pendingScene_ = 0;
    std::int32_t fadeOutFrames_ = 0;
    std::int32_t framesSinceOpen_ = 0;
    std::int32_t highlightPulse_ = 0;
    std::int32_t refusedScene_ = 0;
    std::int32_t refusedSubScene_ = 0;
    int highlightedLevel_ = -1;
    std::uint8_t needMoneyHint_ = 0;
};

// The one map object that the program registers.
extern CSceneLevelsMap SceneLevelsMap;
