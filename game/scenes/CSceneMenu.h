#pragma once
// The main menu (scene 3): a castle that lights up from black, a waving flag, and one page
// at a time. Small pages (main, options, name entry, delete confirmation) ride on a panel
// that a dragon carries in from above, holds while it hovers and carries off again; the
// profile list sits on a big panel that unrolls from its middle; the cups page is the cups
// gallery opened over the menu. The bottom panel's three buttons switch between the main
// page, the options and the cups.
//
// The scene is a state machine of MenuState (intro, arriving, idle, leaving) and, for the
// small pages, CarrierPhase. Page controls act only while the menu is idle and only for the
// page shown; the check boxes and sliders of the options page act whenever it is shown.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Text.h"
#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "engine/ui/CKCSlider.h"
#include "game/panels/CCBottomPanel.h"
#include "game/scenes/MenuCarrier.h"
#include "game/shared/SceneIds.h"

enum MenuPageId : std::int32_t {
    MenuPageMain = 0,
    MenuPageOptions = 1,
    MenuPageNameEntry = 2,
    MenuPageProfiles = 3,
    MenuPageCups = 4,
    MenuPageDelete = 5,
};

enum MenuStateId : std::int32_t {
    MenuIntro = 0,
    MenuArriving = 1,
    MenuIdle = 2,
    MenuLeaving = 3,
};

// Bottom-panel buttons of the menu, by element id.
enum MenuPanelButton : std::int32_t {
    MenuPanelMain = 0,
    MenuPanelOptions = 1,
    MenuPanelCups = 2,
};

constexpr int MenuCastleTextureCount = 45;
constexpr int MenuFlagTextureCount = 11;
constexpr int MenuProfileRows = 10;
constexpr int MenuNameLimit = 20;  // UTF-16 units

// The cups panel, as the menu needs it for its gallery page. The panel registers itself
// here once it exists; until then the menu's cups button stays disabled.
struct MenuCupsGalleryLink {
    // Starts the gallery's leave animation, after which it closes itself.
    void (*startLeave)() = nullptr;
};
extern MenuCupsGalleryLink MenuCupsGallery;

// The controls of the main page, in MainPageFrame.
struct MenuMainPage {
    CKCLabel greeting;
    CKCBlinkButton play;
    CKCBlinkButton changeProfile;
    CKCBlinkButton quit;
};

// The name entry and the delete confirmation share NamePageFrame: the OK button is the
// delete confirmation's yes, cancel its no.
struct MenuNamePage {
    CKCLabel title;
    CKCLabel name;
    CKCBlinkButton ok;
    CKCBlinkButton cancel;
};

struct MenuProfilesPage {
    CKCLabel title;
    std::array<CKCImage, 2> lines;
    std::array<CKCBlinkButton, MenuProfileRows> rows;
    std::array<CKCBlinkButton, MenuProfileRows> deleteMarks;
    CKCBlinkButton newProfile;
    CKCBlinkButton back;
};

struct MenuOptionsPage {
    CKCLabel title;
    CKCButton windowedBox;
    CKCButton fullScreenBox;
    CKCButton systemCursorBox;
    CKCButton customCursorBox;
    CKCSlider effectsSlider;
    CKCSlider musicSlider;
    // windowed, full screen, system cursor, custom cursor, effects, music
    std::array<CKCLabel, 6> labels;
    CKCBlinkButton back;
};

class CSceneMenu : public CKScene {
  public:
    CSceneMenu();
    ~CSceneMenu() override;

    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    void Render() override;
    void Pause() override;
    void Resume() override;
    void HandleEvent(CKEvent event) override;
    int GetId() override { return SceneIdMenu; }
    int GetNextScene() override { return nextScene_; }

    // The bottom panel's click handler.
    void OnPanelButton(std::int32_t id);
    // Every blink button of the pages.
    void OnButton(CKCBlinkButton* button);
    // The four check boxes of the options page.
    void OnCheckBox(CKCButton* box);
    // The two volume sliders.
    void OnSlider(CKCSlider* slider, std::int32_t value);

    // Prepares a small page (TargetPage 0, 1, 2 or 5) and starts the carrier's arrival.
    void BuildPage();
    // Prepares the profile list (TargetPage 3) and starts the unrolling, or opens the cups
    // gallery (TargetPage 4).
    void BuildProfilePage();
    void LeaveSmallPage();
    void LeaveBigPage();
    // The caret and whether OK may be offered; every frame on the name entry.
    void RefreshNameEntry();

    std::int32_t GetMenuPage() const { return menuPage_; }
    std::int32_t GetTargetPage() const { return targetPage_; }
    std::int32_t GetMenuState() const { return menuState_; }
    std::int32_t GetCarrierPhase() const { return carrier_.Phase(); }
    std::int32_t GetPendingScene() const { return pendingScene_; }
    std::uint32_t GetStateCounter() const { return stateCounter_; }
    KPoint GetCarrierBase() const { return carrier_.Base(); }
    KPoint GetCarrierOffset() const { return carrier_.PictureOffset(); }
    const WString& GetTypedName() const { return typedName_; }
    std::uint8_t GetSavedProfile() const { return savedProfile_; }

    // The components, for whoever must look at them (the cups gallery draws the cursor).
    CKCImage& GetCastleImage() { return castleImage_; }
    CKCImage& GetFlagImage() { return flagImage_; }
    CKCLabel& GetTopLine() { return topLine_; }
    CCBottomPanel& GetBottomPanel() { return bottomPanel_; }
    CKCImage& GetCarrierImage() { return carrierImage_; }
    CKCFrame& GetSmallPanel() { return smallPanel_; }
    CKCFrame& GetBigPanel() { return bigPanel_; }
    CKCImage& GetBlackOverlay() { return blackOverlay_; }
    CKCImage& GetCursorImage() { return cursorImage_; }
    CKCImage& GetSmallTopImage() { return smallTop_; }
    CKCImage& GetBigTopImage() { return bigTop_; }
    CKCImage& GetBigMiddleImage() { return bigMiddle_; }
    CKCImage& GetBigBottomImage() { return bigBottom_; }
    CKCFrame& GetMainPageFrame() { return mainPageFrame_; }
    CKCFrame& GetOptionsPageFrame() { return optionsPageFrame_; }
    CKCFrame& GetNamePageFrame() { return namePageFrame_; }
    CKCFrame& GetProfilesFrame() { return profilesFrame_; }
    MenuMainPage& GetMainPage() { return mainPage_; }
    MenuNamePage& GetNamePage() { return namePage_; }
    MenuProfilesPage& GetProfilesPage() { return profilesPage_; }
    MenuOptionsPage& GetOptionsPage() { return optionsPage_; }
    CKTexture* GetCastleTexture(int i) { return &castleTextures_[i]; }
    CKTexture* GetFlagTexture(int i) { return &flagTextures_[i]; }
    CKTexture* GetDragonTexture(int i) { return &dragonTextures_[i]; }
    CKTexture* GetCheckBoxSelectedTexture() { return &checkBoxTextures_[4]; }
    CKSound& GetDragonFlySound() { return dragonFlySound_; }
    CKSound& GetAtmosphereSound() { return atmosphereSound_; }

  private:
    // Component tree and resources (Initialize).
    void BuildComponentTree();
    void BindResources();
    void SetUpLabels();
    void SetUpOptionsControls();
    void WireCallbacks();

    // Frame steps.
    void UpdatePointer();
    void UpdateIntro();
    void UpdateSmallArrival();
    void UpdateBigArrival();
    void UpdateIdle();
    void UpdateSmallLeaving();
    void UpdateBigLeaving();
    void UpdateFlag();
    // After a page has left: the next page, or nothing when a scene change is pending.
    void BringNextPage();
    // Shows the picture and releases the pictures a step of the dragon's cycle names.
    void ApplyCarrierStep(const MenuCarrier::Step& step);
    // Enables the bottom panel's buttons, except the one of the page now shown.
    void EnablePanelButtons();
    void DisablePanelButtons();
    // The pointer at the end of an arrival: the game's picture or the system cursor.
    void ShowPointer();
    // Shows one of the small panel's page frames (or none) and keeps the others inert.
    void ShowPageFrame(CKCFrame* frame);
    void SetPanelShown(CKCFrame& panel, bool shown);
    float WideX(float x) const;

    // Pages (MenuProfilePages.cpp).
    void FillMainPage();
    void FillNameEntry();
    void FillDeleteConfirmation();
    void FillProfileList();
    void OnMainPageButton(CKCBlinkButton* button);
    void OnNameEntryButton(CKCBlinkButton* button);
    void OnProfilesButton(CKCBlinkButton* button);
    void OnDeleteButton(CKCBlinkButton* button);
    void HandleNameEntryEvent(const CKEvent& event);
    // The page that follows a profile change: the main page, or the name entry when the
    // current profile has no name (its saves would write nothing).
    std::int32_t PageForCurrentProfile();
    void StartNamingCurrentProfile(std::uint8_t returnProfile);

    // Options (MenuOptionsPage.cpp).
    void FillOptionsPage();
    void RefreshRadioPairs();
    void RefreshWindowModePair();
    void RefreshCursorPair();
    void WatchWindowMode();
    void SetBoxSelected(CKCButton& box, bool selected);

    // Components, in the scene's list order.
    CKCImage castleImage_;
    CKCImage flagImage_;
    CKCLabel topLine_;
    CCBottomPanel bottomPanel_;
    CKCImage carrierImage_;
    CKCFrame smallPanel_;
    CKCFrame bigPanel_;
    CKCImage blackOverlay_;
    CKCImage cursorImage_;

    // Inside the small panel.
    CKCImage smallTop_;
    CKCImage smallMiddle_;
    CKCImage smallBottom_;
    std::array<CKCImage, 2> smallLines_;
    CKCFrame mainPageFrame_;
    CKCFrame optionsPageFrame_;
    CKCFrame namePageFrame_;
    MenuMainPage mainPage_;
    MenuNamePage namePage_;
    MenuOptionsPage optionsPage_;

    // Inside the big panel.
    CKCImage bigTop_;
    CKCImage bigMiddle_;
    CKCImage bigBottom_;
    CKCFrame profilesFrame_;
    MenuProfilesPage profilesPage_;

    // Pictures and sounds.
    std::array<CKTexture, MenuCastleTextureCount> castleTextures_;
    std::array<CKTexture, MenuFlagTextureCount> flagTextures_;
    std::array<CKTexture, CarrierTextureCount> dragonTextures_;
    CKTexture smallTopTexture_;
    CKTexture smallTopWithHoleTexture_;
    CKTexture smallMiddleTexture_;
    CKTexture smallBottomTexture_;
    CKTexture lineTexture_;
    CKTexture bigTopTexture_;
    CKTexture bigMiddleTexture_;
    CKTexture bigBottomTexture_;
    std::array<CKTexture, 5> checkBoxTextures_;  // disabled, normal, over, down, selected
    std::array<CKTexture, 5> sliderTextures_;    // track, disabled, normal, over, down
    CKTexture arrowTexture_;
    CKTexture blackTexture_;
    CKSound dragonFlySound_;
    CKSound atmosphereSound_;

    // State.
    std::int32_t nextScene_ = 0;
    std::int32_t pendingScene_ = 0;
    std::int32_t menuPage_ = MenuPageMain;
    std::int32_t targetPage_ = MenuPageMain;
    std::int32_t menuState_ = MenuIntro;
    MenuCarrier carrier_;
    std::uint32_t stateCounter_ = 0;
    std::uint32_t flagCounter_ = 0;
    std::uint32_t frameCounter_ = 0;
    bool lastFullScreen_ = false;
    WString typedName_;
    std::uint8_t savedProfile_ = 0;
    std::uint8_t deleteIndex_ = 0;
    std::vector<WString> profileNames_;
};

// The one menu object that the program registers.
extern CSceneMenu SceneMenu;
