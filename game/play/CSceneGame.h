#pragma once
// The playing scene (scene 4): one level at its location. It holds the location's scenery
// (its own class, which keeps the pictures and animations behind the counter), the kitchen
// art, the kitchen and counter objects, the customers and their seats, the bottom
// panel, the hint bubble and the hand; it starts the rules model at Open, mirrors it every
// frame and rates the level when the time is up and the last customer has left.
//
// The component list is the draw order (later on top) and the order in which pointer
// events reach the components:
//   fade; the scenery (back, three skies, top, six spheres, fountain, branch, leaf, bird,
//   butterfly, three stars, comet, people, person, frame, lamp 0, ray 0, lamp 1, ray 1);
//   intro;
//   decorations; customers; workplace, cookboard; kitchen objects; workplace wall;
//   counter front; tip; panel; cursor; black layer, paused picture.
// Kitchen objects and customers take their places in that list as their classes exist.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCOAdditions.h"
#include "game/actors/CCOAssemblyPlate.h"
#include "game/actors/CCOBottle.h"
#include "game/actors/CCOCursor.h"
#include "game/actors/CCODecoration.h"
#include "game/actors/CCODragon.h"
#include "game/actors/CCOGlasses.h"
#include "game/actors/CCOGlazingMachine.h"
#include "game/actors/CCOOven.h"
#include "game/actors/CCOSpellList.h"
#include "game/actors/CCOStockPlate.h"
#include "game/actors/CCOTip.h"
#include "game/actors/customers/CCClient.h"
#include "game/actors/customers/CCPElfGirl.h"
#include "game/actors/customers/CCPGhost.h"
#include "game/actors/customers/CCPMage.h"
#include "game/actors/customers/CCPNeila.h"
#include "game/actors/customers/CCPStudent.h"
#include "game/actors/customers/CCPTwins.h"
#include "game/actors/customers/CCPWerewolf.h"
#include "game/actors/customers/CCPWitch.h"
#include "game/actors/customers/CCTray.h"
#include "game/panels/CCBottomPanel.h"
#include "game/play/LevelEnd.h"
#include "game/play/LocationScenery.h"
#include "game/play/TutorialTriggers.h"
#include "game/rules/Dish.h"
#include "game/rules/LevelModel.h"
#include "game/shared/SceneIds.h"

constexpr int kFadeInFrames = 51;

// The location of a level: 0 below level 20 and in the parade, 1 below 40, else 2.
std::int32_t LocationOfLevel(std::int32_t level, std::int32_t sceneMode);

// The panel's element ids, in the order BuildScene adds them.
enum GamePanelElement : std::int32_t {
    GamePanelTimer = 0,
    GamePanelProgress = 1,
    GamePanelMoney = 2,
    GamePanelPause = 3,
};

class CSceneGame : public CKScene {
  public:
    CSceneGame();
    ~CSceneGame() override;

    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    void Render() override;
    void OnFocusLost() override;
    void OnFocusGained() override;
    bool CanExit() override;
    int GetId() override { return SceneIdGame; }
    int GetNextScene() override { return nextScene_; }
    void HandleEvent(CKEvent event) override;

    // The loading thread runs these once, in this order: BuildScene, Initialize,
    // LoadResources.
    void BuildScene();
    void LoadResources();

    // The bottom panel's click handler: the pause button (element 3) alone acts.
    void OnPanelButton(std::int32_t id);
    void PauseAllSounds();
    void ResumeAllSounds();

    // The tutorial's dimming, and what it brings back above its dim layer.
    void DimAll();
    void UndimAll();
    void HighlightObject(std::int32_t kind);
    void HighlightCustomer(std::int32_t seat);
    void HighlightPanel();
    void HighlightWorkplace();
    void RenderObject(std::int32_t kind);
    void RenderCursor();
    void RenderWorkplace();
    void RenderPanel();

    // Chooses the hand's shape from what it carries and what lies under the pointer.
    void UpdateCursor();
    // Tutorial steps asked for, in order; the overlay shows them once it exists.
    const std::vector<std::int32_t>& GetTutorialRequests() const { return tutorialRequests_; }
    // The tutorial overlay's entry for a step: it marks the step shown and opens itself.
    // Until one is set, the frame update tests no triggers and clicks only record steps.
    using TutorialShower = std::function<void(std::int32_t step)>;
    void SetTutorialShower(TutorialShower shower) { tutorialShower_ = std::move(shower); }
    TutorialSnapshot TakeTutorialSnapshot();
    // Credit captions the parade asked for, in order; the overlay shows them once it exists.
    const std::vector<std::int32_t>& GetCredits() const { return credits_; }
    // The overlay's entry for a credits caption of the closing parade.
    void SetCreditShower(TutorialShower shower) { creditShower_ = std::move(shower); }

    // Rates the level once its time is up, every seat is empty and the money counter has
    // stopped; runs through once per level (twice when cup 11 is announced first).
    void CheckLevelEnd();

    // For tests and the neighbouring scenes.
    std::int32_t GetLocation() const { return location_; }
    LocationScenery& Scenery() { return scenery_; }
    std::int32_t GetFadeInCounter() const { return fadeInCounter_; }
    bool HasLevelEnded() const { return levelEnded_; }
    // The result the level end computed last (what the result window shows).
    const LevelResult& GetLastResult() const { return lastResult_; }
    const Dish& GetSceneHand() const { return sceneHand_; }
    std::int32_t GetHandSource() const { return handSource_; }
    CCBottomPanel& Panel() { return panel_; }
    CCOTip& Tip() { return tip_; }
    CCOCursor& Cursor() { return cursor_; }
    // The figure at a seat, or null.
    CCClient* SeatFigure(int seat) { return seats_[seat]; }
    // The figure of a customer kind in this build, or null.
    CCClient* FigureOf(std::int32_t customerKind);
    // The kitchen or counter object of a kind (the additions shelf for 11..16, the spell
    // list for 24..26), or null when this build has none.
    CCObject* ObjectOf(std::int32_t kind);
    CCODragon& Dragon() { return dragon_; }
    CCOAdditions& Additions() { return additions_; }
    CCOSpellList& SpellList() { return spellList_; }
    CCOGlasses& Glasses() { return glasses_; }

    CKCImage& FadePicture() { return fade_; }
    CKCImage& IntroPicture() { return intro_; }
    CKCImage& WorkplacePicture() { return workplace_; }
    CKCImage& CookboardPicture() { return cookboard_; }
    CKCImage& WorkplaceWallPicture() { return workplaceWall_; }
    CKCImage& BlackPicture() { return black_; }
    CKCImage& PausedPicture() { return paused_; }

  private:
    void PlacePictures();
    void ShowLocation();
    void UpdatePanelValues();
    void UpdateParade();
    void UpdateFadeIn();
    void ResumeAfterPause();
    void StartPause();
    void LeftClick(float x, float y);
    bool ClickObjects(float x, float y, bool& spellMissed);
    void ClickSeats(float x, float y);
    void ClickSeat(int seat, float x, float y);
    void RightClick();
    void ShowTutorialStep(std::int32_t step);
    void ShowCredit(std::int32_t k);
    // Take into an empty hand, put from a full one (the patterns of the click chain).
    void Take(int kind, int source, CKSound* sound, int pan);
    void Put(int kind, std::int32_t type, CKSound* sound, int pan, bool& spellMissed);
    void DragonCheck(int kind);
    bool OvenClick(int kind);
    void StockPlateClick(int kind);
    bool ShelfClick(int kind, float x, float y);
    bool SpellClick(int kind, float x, float y);
    void FeedDragon();
    CKSound& LocationMusic(std::int32_t location) { return locationMusic_[location]; }
    // The music of a location by the level alone, as pausing and closing find it.
    CKSound& LevelMusic();
    void SetDimmableTint(KColor tint);
    void ResetObjects();
    void UpdateSeats();
    void UpdateDragon();
    void CheckCupSeven();
    // Every figure of this build, in the order the dimming goes through them.
    std::vector<CCClient*> Figures();

    // Effect sounds.
    CKSound glassSound_;
    CKSound takeGlassSound_;
    CKSound putCakeSound_;
    CKSound timeHasGoneSound_;
    CKSound takeCakeSound_;

    CCOTip tip_;
    CKCImage fade_;
    std::int32_t fadeInCounter_ = 0;

    // The location behind the counter, and the kitchen art of every location.
    LocationScenery scenery_;
    CKTexture workplaceTexture_;
    CKTexture cookboardTexture_;
    CKTexture workplaceWallTexture_;
    CKCImage workplace_;
    CKCImage cookboard_;
    CKCImage workplaceWall_;

    // Shown while the window has lost the focus.
    CKTexture blackTexture_;
    CKCImage black_;
    CKTexture pausedTexture_;
    CKCImage paused_;

    CCBottomPanel panel_;

    std::array<CCClient*, kSeatCount> seats_{};
    CCPNeila neila_;
    CCPMage mage_;
    CCPGhost ghost_;
    CCPTwins twins_;
    CCPStudent student_;
    CCPWitch witch_;
    CCPWerewolf werewolf_;
    CCPElfGirl elfGirl_;
    CCClientFront front_;

    CCOWater water_;
    CCOCola cola_;
    CCOChamp champ_;
    CCOGlasses glasses_;
    CCOCircle circle_;
    CCOStar star_;
    CCOWave wave_;
    CCOPlateCircle plateCircle_;
    CCOPlateStar plateStar_;
    CCOPlateWave plateWave_;
    CCOChocolator chocolator_;
    CCOMilker milker_;
    CCOJamer jamer_;
    CCODragon dragon_;
    CCOAdditions additions_;
    CCOSpellList spellList_;
    CCOLeftPlate leftPlate_;
    CCORightPlate rightPlate_;
    CCOBirdInCage birdInCage_;
    CCOAromaLamp aromaLamp_;
    CCONeonLogo neonLogo_;
    CCOCursor cursor_;

    Dish sceneHand_{};
    std::array<CKSound, 3> locationMusic_;
    std::uint8_t panelPaused_ = 0;
    std::uint8_t cursorUpdated_ = 0;
    std::int32_t handSource_ = ObjectDragon;
    std::uint8_t dragonSent_ = 0;
    DragonTask dragonTask_{};

    std::int32_t introTick_ = 0;
    CKTexture introTexture_;
    CKCImage intro_;
    CKSound voice_;
    std::int32_t introVoiceStage_ = 0;
    std::int32_t paradeStep_ = 0;
    std::int32_t paradeTimer_ = 0;
    std::int32_t nextScene_ = 0;

    std::int32_t location_ = 0;
    // The level end ran through this Open; set again only by the next Open.
    bool levelEnded_ = false;
    LevelResult lastResult_{};
    std::vector<std::int32_t> tutorialRequests_;
    std::vector<std::int32_t> credits_;
    TutorialShower tutorialShower_;
    TutorialShower creditShower_;
};

// The one playing scene.
extern CSceneGame SceneGame;
