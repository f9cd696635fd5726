/*
 * Runs the main menu as a state machine that Update ticks once a frame: the castle intro, then a
 * page arriving, idle and leaving in turn. Small pages hang from the dragon and follow carrier_,
 * the profile list unrolls in the big panel, and the cups page runs as a sub scene. A panel button
 * sets targetPage_ and starts the leaving animation, whose last tick calls BringNextPage to build
 * the new page or, with pendingScene_ set, to hand that value to nextScene_. The intro and the big
 * panel's animations share stateCounter_, which has to be 0 when one of them starts.
 */
#include "game/scenes/CSceneMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/MenuLook.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneExchange.h"

CSceneMenu SceneMenu;
// While startLeave is null the cups page cannot be reached from the bottom panel:
// EnablePanelButtons keeps its button disabled and OnPanelButton ignores its id.
MenuCupsGalleryLink MenuCupsGallery;

namespace {

// Where the small panel and the dragon ride, and where the big panel unrolls, in the wide
// layout; the narrow one is 128 pixels to the left.
constexpr float SmallPanelX = 350;
// Uses the same PageBelow offset that the arrival and idle ticks add to the carrier's base, so the
// page keeps one distance below the dragon.
constexpr float SmallPanelStartY = MenuCarrier::StartY + MenuCarrier::PageBelow;
constexpr float BigPanelX = 160;
constexpr float FlagX = 492;
constexpr float FlagY = 181;

constexpr std::uint32_t IntroTicks = 180;
// The overlay loses 5 of its 255 per tick, and 51 * 5 = 255 brings it exactly to 0. A longer fade
// would go below 0 and wrap round in the 8-bit alpha.
constexpr std::uint32_t IntroFadeTicks = 51;
// Has to be a multiple of 4, because the castle changes picture on every fourth tick and the
// bottom panel's slide sits in the same branch. 176 / 4 makes 44 the last picture index, so at
// least 45 castle pictures are needed.
constexpr std::uint32_t IntroCastleEnd = 176;  // the last castle step; the panel rises
// The small page fades in over the first frames of the flight in.
constexpr std::uint32_t PageFadeInTicks = 25;
constexpr std::uint32_t PageFadeInStep = 10;
// Flying off, the page falls behind the dragon.
constexpr float PageRiseStep = 12;
// Each tick opens the big panel by 8 pixels up and 8 down, 280 each way after 35 ticks.
// UpdateBigLeaving counts from the same 35 back to 0, with its own literals 39 and 14, so the two
// have to change together.
constexpr std::uint32_t UnrollTicks = 35;
constexpr std::uint32_t FlagTicksPerPicture = 6;

// Picks the animation: these pages travel with the dragon, while the profile list and the cups
// page take the big panel's path.
bool IsSmallPage(std::int32_t page) {
    return page == MenuPageMain || page == MenuPageOptions || page == MenuPageNameEntry ||
           page == MenuPageDelete;
}

// The volume of the dragon's wings while it is near the top edge: silent above the screen,
// full from 100 pixels down.
bool CarrierNearTop(float y) {
    // Within these bounds CarrierVolume gives 0 to 100, for example 50 at y = -350. Callers test
    // this first, since the volume is not clamped.
    return y >= -400 && y <= -300;
}
int CarrierVolume(float y) {
    return static_cast<int>(std::floor(y + 400));
}

}  // namespace

CSceneMenu::CSceneMenu() = default;
CSceneMenu::~CSceneMenu() = default;

// Meant for things placed directly on the screen. Children of the panels have positions relative
// to their parent, so shifting them too would move them twice. The flag's 492 becomes 364 in the
// narrow layout.
float CSceneMenu::WideX(float x) const {
    return WideMode ? x : x - 128;
}

// --- Initialize --------------------------------------------------------------------------

void CSceneMenu::Initialize() {
    // The component tree and the panel's buttons are put together before CKScene::Initialize, and
    // textures, looks and callbacks follow it. CSceneLoading::Initialize adds its components and
    // loads its textures in the same order.
    BuildComponentTree();
    for (std::int32_t text = 0; text < 3; ++text)
        bottomPanel_.AddButton(CKXMLConfig::GetTranslation("MainMenu", text));
    CKScene::Initialize();
    BindResources();
    SetUpLabels();
    SetUpOptionsControls();
    WireCallbacks();
    dragonFlySound_.Initialize(u"/Sounds/Menu/DragonFly", SoundGroupEffects, true, 255, false);
    atmosphereSound_.Initialize(u"/Sounds/Menu/Atmosphere", SoundGroupEffects, true, 255, false);
}

void CSceneMenu::BuildComponentTree() {
    smallPanel_.AddChild(&smallTop_);
    smallPanel_.AddChild(&smallMiddle_);
    smallPanel_.AddChild(&smallBottom_);
    for (CKCImage& line : smallLines_)
        smallPanel_.AddChild(&line);
    // The three page frames lie on top of one another in the small panel. ShowPageFrame shows one
    // of them at a time and switches off the events of the others.
    smallPanel_.AddChild(&mainPageFrame_);
    smallPanel_.AddChild(&optionsPageFrame_);
    smallPanel_.AddChild(&namePageFrame_);

    mainPageFrame_.AddChild(&mainPage_.greeting);
    mainPageFrame_.AddChild(&mainPage_.play);
    mainPageFrame_.AddChild(&mainPage_.changeProfile);
    mainPageFrame_.AddChild(&mainPage_.quit);

    optionsPageFrame_.AddChild(&optionsPage_.title);
    for (CKCLabel& label : optionsPage_.labels)
        optionsPageFrame_.AddChild(&label);
    optionsPageFrame_.AddChild(&optionsPage_.windowedBox);
    optionsPageFrame_.AddChild(&optionsPage_.fullScreenBox);
    optionsPageFrame_.AddChild(&optionsPage_.systemCursorBox);
    optionsPageFrame_.AddChild(&optionsPage_.customCursorBox);
    optionsPageFrame_.AddChild(&optionsPage_.effectsSlider);
    optionsPageFrame_.AddChild(&optionsPage_.musicSlider);
    optionsPageFrame_.AddChild(&optionsPage_.back);

    namePageFrame_.AddChild(&namePage_.title);
    namePageFrame_.AddChild(&namePage_.name);
    namePageFrame_.AddChild(&namePage_.ok);
    namePageFrame_.AddChild(&namePage_.cancel);

    bigPanel_.AddChild(&bigTop_);
    bigPanel_.AddChild(&bigMiddle_);
    bigPanel_.AddChild(&bigBottom_);
    bigPanel_.AddChild(&profilesFrame_);

    profilesFrame_.AddChild(&profilesPage_.title);
    for (CKCImage& line : profilesPage_.lines)
        profilesFrame_.AddChild(&line);
    for (int i = 0; i < MenuProfileRows; ++i) {
        profilesFrame_.AddChild(&profilesPage_.rows[i]);
        profilesFrame_.AddChild(&profilesPage_.deleteMarks[i]);
    }
    profilesFrame_.AddChild(&profilesPage_.newProfile);
    profilesFrame_.AddChild(&profilesPage_.back);

    // The order of this list is the draw order, back to front. The page is drawn over the dragon
    // that carries it, the black overlay covers both panels, and the cursor stays on top of it
    // all.
    AddComponent(&castleImage_);
    AddComponent(&flagImage_);
    AddComponent(&topLine_);
    AddComponent(&bottomPanel_);
    AddComponent(&carrierImage_);
    AddComponent(&smallPanel_);
    AddComponent(&bigPanel_);
    AddComponent(&blackOverlay_);
    AddComponent(&cursorImage_);
}

void CSceneMenu::BindResources() {
    CKTexture::LoadFromMultiResourcePath(castleTextures_.data(), u"/Menu/Castle",
                                         MenuCastleTextureCount);
    CKTexture::LoadFromMultiResourcePath(flagTextures_.data(), u"/Menu/Flag", MenuFlagTextureCount);
    CKTexture::LoadFromMultiResourcePath(dragonTextures_.data(), u"/Menu/PanelSmall/Dragon",
                                         CarrierTextureCount);
    smallTopTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Top");
    smallTopWithHoleTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/TopWithHole");
    smallMiddleTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Middle");
    smallBottomTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Bottom");
    lineTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Line");
    bigTopTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Top");
    bigMiddleTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Middle");
    bigBottomTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Bottom");
    const char16_t* boxPaths[] = {
        u"/Menu/PanelSmall/CheckBox/Dsbl", u"/Menu/PanelSmall/CheckBox/Norm",
        u"/Menu/PanelSmall/CheckBox/Over", u"/Menu/PanelSmall/CheckBox/Down",
        u"/Menu/PanelSmall/CheckBox/Selected"};
    const char16_t* sliderPaths[] = {
        u"/Menu/PanelSmall/Slider/Back", u"/Menu/PanelSmall/Slider/Dsbl",
        u"/Menu/PanelSmall/Slider/Norm", u"/Menu/PanelSmall/Slider/Over",
        u"/Menu/PanelSmall/Slider/Down"};
    // One loop serves both lists, so they must keep the same length of five. The position in the
    // list becomes the texture index, and it means different things: index 0 is the disabled
    // picture of a check box but the background of a slider.
    for (int i = 0; i < 5; ++i) {
        checkBoxTextures_[i].LoadFromResourcePath(boxPaths[i]);
        sliderTextures_[i].LoadFromResourcePath(sliderPaths[i]);
    }
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    blackTexture_.LoadFromResourcePath(u"/Black");

    castleImage_.SetTexture(&castleTextures_[0]);
    flagImage_.SetTexture(&flagTextures_[0]);
    carrierImage_.SetTexture(&dragonTextures_[0]);
    blackOverlay_.SetTexture(&blackTexture_);
    cursorImage_.SetTexture(&arrowTexture_);
    smallTop_.SetTexture(&smallTopWithHoleTexture_);
    smallMiddle_.SetTexture(&smallMiddleTexture_);
    smallBottom_.SetTexture(&smallBottomTexture_);
    smallLines_[0].SetTexture(&lineTexture_);
    smallLines_[0].SetPosition(130, 12);
    smallLines_[1].SetTexture(&lineTexture_);
    smallLines_[1].SetPosition(130, 42);
    bigTop_.SetTexture(&bigTopTexture_);
    bigMiddle_.SetTexture(&bigMiddleTexture_);
    bigBottom_.SetTexture(&bigBottomTexture_);
    profilesPage_.lines[0].SetTexture(&lineTexture_);
    profilesPage_.lines[0].SetPosition(320, 19);
    profilesPage_.lines[1].SetTexture(&lineTexture_);
    profilesPage_.lines[1].SetPosition(320, 69);
}

void CSceneMenu::SetUpLabels() {
    SetMenuLabelLook(topLine_, 0.6f, AlignCenter);
    // The page frames match the 580 by 274 that BuildPage gives the small panel, and
    // profilesFrame_ matches the 960 by 600 of the big one.
    mainPageFrame_.SetRect(KRect(0, 0, 580, 274));
    namePageFrame_.SetRect(KRect(0, 0, 580, 274));
    optionsPageFrame_.SetRect(KRect(0, 0, 580, 274));
    profilesFrame_.SetRect(KRect(0, 0, 960, 600));

    SetMenuLabelLook(mainPage_.greeting, 0.35f, AlignCenter);
    mainPage_.greeting.SetRect(KRect(0, 15, 580, 35));
    mainPage_.greeting.SetAlpha(200);
    SetMenuLabelLook(namePage_.title, 0.35f, AlignCenter);
    namePage_.title.SetRect(KRect(0, 15, 580, 35));
    namePage_.title.SetAlpha(200);
    SetMenuLabelLook(namePage_.name, 0.5f, AlignCenter);
    SetMenuLabelLook(profilesPage_.title, 0.6f, AlignCenter);
    profilesPage_.title.SetRect(KRect(0, 20, 960, 50));
    profilesPage_.title.SetAlpha(200);
    profilesPage_.title.SetText(CKXMLConfig::GetTranslation("ChooseProfile", 0));

    // The three buttons are 50 high and 50 apart, so they touch without overlapping, and 50 + 480
    // + 50 centres them in the 580 of the page.
    mainPage_.play.SetRect(KRect(50, 80, 480, 50));
    mainPage_.changeProfile.SetRect(KRect(50, 130, 480, 50));
    mainPage_.quit.SetRect(KRect(50, 180, 480, 50));
    SetMenuButtonCaption(mainPage_.play, CKXMLConfig::GetTranslation("GameMenu", 4));
    SetMenuButtonCaption(mainPage_.changeProfile, CKXMLConfig::GetTranslation("GameMenu", 5));
    SetMenuButtonCaption(mainPage_.quit, CKXMLConfig::GetTranslation("GameMenu", 6));
    SetMenuButtonCaption(namePage_.ok, u"");
    SetMenuButtonCaption(namePage_.cancel, u"");
    for (int i = 0; i < MenuProfileRows; ++i) {
        SetMenuButtonCaption(profilesPage_.rows[i], u"");
        SetMenuButtonCaption(profilesPage_.deleteMarks[i], u"(x)", AlignLeft);
    }
    SetMenuButtonCaption(profilesPage_.newProfile, CKXMLConfig::GetTranslation("ChooseProfile", 1));
    SetMenuButtonCaption(profilesPage_.back, CKXMLConfig::GetTranslation("ChooseProfile", 2));
    profilesPage_.back.SetRect(KRect(50, 510, 860, 40));
}

void CSceneMenu::WireCallbacks() {
    bottomPanel_.SetClickHandler([this](std::int32_t id) { OnPanelButton(id); });
    // One handler is shared by all these buttons and receives the pointer of the one clicked. The
    // lambdas capture this, which is sound because the buttons are members of the same scene.
    auto onButton = [this](CKCBlinkButton* button) {
        ClickSound.Play();
        OnButton(button);
    };
    for (CKCBlinkButton* button :
         {&mainPage_.play, &mainPage_.changeProfile, &mainPage_.quit, &namePage_.ok,
          &namePage_.cancel, &profilesPage_.newProfile, &profilesPage_.back, &optionsPage_.back})
        button->SetOnClick(onButton);
    for (int i = 0; i < MenuProfileRows; ++i) {
        profilesPage_.rows[i].SetOnClick(onButton);
        profilesPage_.deleteMarks[i].SetOnClick(onButton);
    }
    auto onBox = [this](CKCButton* box) {
        ClickSound.Play();
        OnCheckBox(box);
    };
    for (CKCButton* box : {&optionsPage_.windowedBox, &optionsPage_.fullScreenBox,
                           &optionsPage_.systemCursorBox, &optionsPage_.customCursorBox})
        box->SetOnClick(onBox);
    auto onSlider = [this](CKCSlider* slider, std::int32_t value) { OnSlider(slider, value); };
    optionsPage_.effectsSlider.SetOnChange(onSlider);
    optionsPage_.musicSlider.SetOnChange(onSlider);
}

// --- Open, Close, Pause, Resume ----------------------------------------------------------

void CSceneMenu::Open() {
    // BringNextPage leaves both values set when the menu is left. A pendingScene_ kept from the
    // last visit would darken the screen at the first page change and leave the menu again.
    nextScene_ = 0;
    pendingScene_ = 0;
    CKScene::Open();
    topLine_.SetText(CKXMLConfig::GetTranslation("Copyright", 0));
    topLine_.SetRect(KRect(0, 0, ScreenWidth, 64));

    castleImage_.SetTexture(&castleTextures_[0]);
    castleImage_.SetPosition(WideX(0), 0);
    castleImage_.Show();
    flagImage_.SetTexture(&flagTextures_[0]);
    flagImage_.SetPosition(WideX(FlagX), FlagY);
    flagImage_.Hide();

    SetPanelShown(bigPanel_, false);
    SetPanelShown(smallPanel_, false);
    smallPanel_.SetAlpha(0);
    ShowPageFrame(nullptr);
    mainPageFrame_.SetPosition(0, 0);
    optionsPageFrame_.SetPosition(0, 0);
    cursorImage_.SetTexture(&arrowTexture_);
    bottomPanel_.Show();
    // The buttons stay disabled through the intro and the first arrival. EnablePanelButtons turns
    // them on once a page has landed.
    DisablePanelButtons();

    // A first run has no profile; a current profile without a name (its file was set aside
    // at start, or the stored number is past the last file) would save nothing: both start
    // on the name entry.
    const std::uint8_t profiles = CStorage::CountProfiles();
    std::int32_t first = MenuPageMain;
    if (profiles == 0) {
        CStorage::SetCurrentProfile(0);
        CStorage::LoadProfile(true);
        first = MenuPageNameEntry;
    } else if (PlayerName.empty()) {
        StartNamingCurrentProfile(0);
        first = MenuPageNameEntry;
    }
    // Both are set at once, so when the menu opens on the name entry, Update and HandleEvent
    // already treat that page as current during the intro and typed keys are taken before it
    // lands.
    menuPage_ = first;
    targetPage_ = first;
    typedName_.clear();
    LogFormat(LogInfo, u"CSceneMenu: Opening on page %d", first);

    menuState_ = MenuIntro;
    stateCounter_ = 0;
    frameCounter_ = 0;

    CKEngine::ShowCursor(false);
    cursorImage_.Hide();
    blackOverlay_.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    blackOverlay_.SetAlpha(255);
    blackOverlay_.Show();

    // UpdateIntro unloads picture 0 at its fourth tick, so it has to be brought back here when the
    // menu is opened again.
    castleTextures_[0].Initialize();
    lastFullScreen_ = CKEngine::IsFullscreen();

    // Close lets the music play on unless the program is ending, so it may still be running here
    // and must not start over.
    if (!MainMusic.IsPlaying()) {
        MainMusic.Play();
        MainMusic.FadeIn(1);
    }
    atmosphereSound_.Play();
    atmosphereSound_.FadeIn(1);
}

void CSceneMenu::Close() {
    // 255 is the value that ends the program; on the way to other scenes the music goes on.
    if (nextScene_ == 255) MainMusic.Stop();
    atmosphereSound_.Stop();
    dragonFlySound_.Stop();
    CKScene::Close();
}

void CSceneMenu::Pause() {
    CKScene::Pause();
    for (CKTexture& flag : flagTextures_)
        flag.Unload();
}

void CSceneMenu::Resume() {
    CKScene::Resume();
    // UpdateFlag may pick any of these pictures on the next frame, so the whole set that Pause
    // unloaded is brought back.
    for (CKTexture& flag : flagTextures_)
        flag.Initialize();
}

// --- Frame ---------------------------------------------------------------------------------

void CSceneMenu::Update() {
    if (menuPage_ == MenuPageNameEntry) RefreshNameEntry();
    ++frameCounter_;
    UpdatePointer();
    WatchWindowMode();
    // An arrival is chosen by targetPage_ and a departure by menuPage_, because during a change
    // targetPage_ already names the new page while menuPage_ still names the old one. The cups
    // page has no arrival: BuildProfilePage puts it straight into MenuIdle.
    switch (menuState_) {
        case MenuIntro:
            UpdateIntro();
            break;
        case MenuArriving:
            if (targetPage_ == MenuPageProfiles) {
                UpdateBigArrival();
            } else {
                UpdateSmallArrival();
            }
            break;
        case MenuIdle:
            UpdateIdle();
            break;
        case MenuLeaving:
            if (IsSmallPage(menuPage_)) {
                UpdateSmallLeaving();
            } else {
                UpdateBigLeaving();
            }
            break;
        default:
            break;
    }
    if (menuState_ != MenuIntro) UpdateFlag();
    CKScene::Update();
}

void CSceneMenu::UpdatePointer() {
    // Runs each frame, so the custom cursor disappears as soon as a page starts to move or the
    // mouse leaves the screen. In those cases the code below shows no cursor image.
    if (CKEngine::IsMouseInScreen() && CustomCursor && menuState_ == MenuIdle) {
        cursorImage_.SetPosition(MouseX, MouseY);
        cursorImage_.Show();
        return;
    }
    cursorImage_.Hide();
    if (!CustomCursor && menuState_ == MenuIdle) CKEngine::ShowCursor(true);
}

void CSceneMenu::UpdateIntro() {
    const std::uint32_t c = ++stateCounter_;
    if (c <= IntroFadeTicks) blackOverlay_.SetAlpha(static_cast<std::uint8_t>(255 - 5 * c));
    // Every fourth tick drops one castle picture and shows the next: at tick 4 picture 0 goes and
    // 1 appears, at tick 176 picture 43 goes and 44 stays as the backdrop.
    if (c % 4 == 0 && c <= IntroCastleEnd) {
        castleTextures_[c / 4 - 1].Unload();
        castleImage_.SetTexture(&castleTextures_[c / 4]);
        castleImage_.SetRect(KRect(WideX(0), 0, 1280, 800));
        // When the main page comes first, the bar starts 4 ticks before the page is built.
        // BuildPage calls SlideIn again at tick 180, so that call must put up with a bar already
        // on its way.
        if (c == IntroCastleEnd && targetPage_ == MenuPageMain) bottomPanel_.SlideIn();
    }
    if (c == IntroTicks) {
        flagImage_.Show();
        menuState_ = MenuArriving;
        stateCounter_ = 0;
        flagCounter_ = 0;
        BuildPage();
    }
}

void CSceneMenu::UpdateSmallArrival() {
    // Read before Tick, which may end the flight. The last tick of the flight then still sets the
    // page's alpha.
    const bool flyingIn = carrier_.Phase() == CarrierFlyingIn;
    if (flyingIn) {
        const float y = carrier_.Base().y;
        dragonFlySound_.SetVolume(CarrierNearTop(y) ? CarrierVolume(y) : 100);
    }
    const MenuCarrier::Step step = carrier_.Tick();
    ApplyCarrierStep(step);
    smallPanel_.SetY(carrier_.Base().y + MenuCarrier::PageBelow);
    if (flyingIn) {
        // The alpha climbs from 10 at tick 1 to 250 at tick 25 and is 255 from tick 26 on.
        smallPanel_.SetAlpha(step.tick <= PageFadeInTicks
                                 ? static_cast<std::uint8_t>(PageFadeInStep * step.tick)
                                 : 255);
    }
    // The page becomes current only on landing. Until then menuPage_ keeps the old page, so name
    // entry keys and panel clicks meant for the new one are not acted on after a page change.
    if (step.landed) {
        menuState_ = MenuIdle;
        stateCounter_ = 0;
        menuPage_ = targetPage_;
        EnablePanelButtons();
        ShowPointer();
        LogFormat(LogInfo, u"CSceneMenu: Page %d shown", menuPage_);
    }
}

void CSceneMenu::UpdateBigArrival() {
    const std::uint32_t c = ++stateCounter_;
    if (c <= UnrollTicks) {
        // The three pieces stay joined for any d: the middle starts 16 below the top piece and
        // ends at 308 + d, where the bottom begins. At c = 1 the middle is 24 high, at c = 35 it
        // is 568 high and the top piece rests at y = 4.
        const float d = 8.0f * static_cast<float>(c);
        bigTop_.SetPosition(0, 284 - d);
        bigMiddle_.SetRect(KRect(0, 300 - d, 960, 8 + 2 * d));
        bigBottom_.SetPosition(0, 308 + d);
        if (c <= 25) {
            const auto alpha = static_cast<std::uint8_t>(10 * c);
            bigTop_.SetAlpha(alpha);
            bigMiddle_.SetAlpha(alpha);
            bigBottom_.SetAlpha(alpha);
            menuPage_ = targetPage_;
        }
    } else if (c <= UnrollTicks + 4) {
        // The contents follow once the panel is open, with alpha 63, 126, 189 and 252 on ticks 36
        // to 39; tick 40 sets 255 and ends the arrival.
        profilesFrame_.SetAlpha(static_cast<std::uint8_t>(63 * (c - UnrollTicks)));
    } else {
        profilesFrame_.SetAlpha(255);
        menuState_ = MenuIdle;
        EnablePanelButtons();
        ShowPointer();
        LogFormat(LogInfo, u"CSceneMenu: Page %d shown", menuPage_);
    }
}

void CSceneMenu::UpdateIdle() {
    ++stateCounter_;
    if (IsSmallPage(menuPage_)) {
        // The page bobs with the hovering dragon.
        ApplyCarrierStep(carrier_.Tick());
        smallPanel_.SetY(carrier_.Base().y + MenuCarrier::PageBelow);
    } else if (menuPage_ == MenuPageCups && CKEngine::GetCurrentSubScene() == 0) {
        // The gallery has closed itself: back to the main page.
        targetPage_ = MenuPageMain;
        bottomPanel_.SlideOut();
        DisablePanelButtons();
        // Goes straight to building the main page, without MenuLeaving, because the cups page
        // shows neither panel of this scene and there is nothing to fly off or roll up.
        BuildPage();
    }
}

void CSceneMenu::UpdateSmallLeaving() {
    // Leaving has two stages. The page stays where it is while the dragon takes hold of it, and
    // the top piece changes to the picture without the hole at the moment of the grab; the flight
    // starts on a later tick.
    if (carrier_.Phase() == CarrierGrabbing) {
        const MenuCarrier::Step step = carrier_.Tick();
        ApplyCarrierStep(step);
        if (step.grabbed) smallTop_.ReplaceTexture(&smallTopTexture_);
        return;
    }
    const float y = carrier_.Base().y;
    if (pendingScene_ != 0) {
        // Leaving the menu: the screen darkens as the dragon rises out of sight.
        const int v = std::clamp(static_cast<int>(std::floor(y + 401)), 0, 255);
        // The overlay is clear while y is -146 or more, has alpha 155 at y = -301 and is fully
        // black from -401 upwards.
        blackOverlay_.SetAlpha(static_cast<std::uint8_t>(255 - v));
        // The fade is tied to a band of 8 pixels because y moves in steps. A dragon climbing more
        // than that in one tick could jump over it.
        if (y >= -358 && y < -350) atmosphereSound_.FadeOut(1);
    }
    // Screen y grows downwards, so the page sinks by 12 a tick while the dragon climbs. From here
    // on it no longer follows the carrier's base.
    smallPanel_.SetY(smallPanel_.GetY() + PageRiseStep);
    const MenuCarrier::Step step = carrier_.Tick();
    ApplyCarrierStep(step);
    if (CarrierNearTop(carrier_.Base().y))
        dragonFlySound_.SetVolume(CarrierVolume(carrier_.Base().y));
    if (step.gone) {
        dragonFlySound_.Stop();
        BringNextPage();
    }
}

void CSceneMenu::UpdateBigLeaving() {
    std::uint32_t c = ++stateCounter_;
    // The profile list fades out over three ticks with alpha 126, 63 and 0. The cups page has no
    // list to fade, so its counter jumps to 3 and the next tick begins the roll-up, which runs
    // unseen because BuildProfilePage hid the big panel.
    if (c <= 3) {
        if (menuPage_ == MenuPageProfiles) {
            profilesFrame_.SetAlpha(static_cast<std::uint8_t>(63 * (3 - c)));
        } else if (menuPage_ == MenuPageCups) {
            stateCounter_ = 3;
        }
        return;
    }
    if (c <= 39) {
        // Plays the arrival backwards: d runs from 35 at c = 4 to 0 at c = 39, so the panel starts
        // exactly where it stood open.
        const std::uint32_t d = 39 - c;
        const float step = 8.0f * static_cast<float>(d);
        bigTop_.SetPosition(0, 284 - step);
        bigMiddle_.SetRect(KRect(0, 300 - step, 960, 8 + 2 * step));
        bigBottom_.SetPosition(0, 308 + step);
        // Before tick 14 the product 10 * d would exceed 255 and wrap in 8 bits. At tick 14 it is
        // 250, the alpha the arrival left, so the fade starts without a jump.
        if (c >= 14) {
            const auto alpha = static_cast<std::uint8_t>(10 * d);
            bigTop_.SetAlpha(alpha);
            bigMiddle_.SetAlpha(alpha);
            bigBottom_.SetAlpha(alpha);
        }
        return;
    }
    BringNextPage();
}

void CSceneMenu::BringNextPage() {
    // With a scene pending no page is built and the state stays MenuLeaving, so the screen remains
    // as the animation left it.
    if (pendingScene_ != 0) {
        nextScene_ = pendingScene_;
        return;
    }
    if (IsSmallPage(targetPage_)) {
        BuildPage();
    } else {
        // Serves the cups page as well as the profile list, since neither is a small page.
        BuildProfilePage();
    }
    if (targetPage_ != MenuPageNameEntry) bottomPanel_.SlideIn();
}

void CSceneMenu::UpdateFlag() {
    ++flagCounter_;
    // Wrapping at ticks times pictures keeps the index below MenuFlagTextureCount. Each picture
    // lasts 6 ticks, so counter 12 shows picture 2.
    if (flagCounter_ >= FlagTicksPerPicture * MenuFlagTextureCount) flagCounter_ = 0;
    if (flagCounter_ % FlagTicksPerPicture == 0)
        flagImage_.ReplaceTexture(&flagTextures_[flagCounter_ / FlagTicksPerPicture]);
}

void CSceneMenu::Render() {
    // The dragon is drawn at DrawPosition, while the page hangs from Base. The position must be
    // set before CKScene::Render draws the components.
    const KPoint at = carrier_.DrawPosition();
    carrierImage_.SetPosition(at.x, at.y);
    CKScene::Render();
}

void CSceneMenu::HandleEvent(CKEvent event) {
    switch (event.type) {
        case EventMouseMove:
        case EventMouseDown:
        case EventMouseUp:
        case EventMouseWheel:
            cursorImage_.SetPosition(event.x, event.y);
            break;
        case EventMouseIn:
            cursorImage_.SetPosition(event.x, event.y);
            // May show the cursor while a page is still moving; UpdatePointer hides it again on
            // the next frame.
            if (CustomCursor) cursorImage_.Show();
            break;
        case EventMouseOut:
            cursorImage_.Hide();
            break;
        case EventSymbol:
        case EventKeyPress:
            // Both must name this page: while it flies off targetPage_ has usually changed, and
            // while it flies in after another page menuPage_ is still the old one.
            if (menuPage_ == MenuPageNameEntry && targetPage_ == MenuPageNameEntry)
                HandleNameEntryEvent(event);
            break;
        default:
            break;
    }
    CKScene::HandleEvent(event);
}

// --- Pages coming and going --------------------------------------------------------------

void CSceneMenu::BuildPage() {
    // The caller sets targetPage_ first. The wings start at volume 0 and the panel at alpha 0, so
    // neither is noticed before UpdateSmallArrival brings them up.
    dragonFlySound_.SetVolume(0);
    dragonFlySound_.Play();
    smallPanel_.SetAlpha(0);
    SetPanelShown(smallPanel_, true);
    SetPanelShown(bigPanel_, false);

    menuState_ = MenuArriving;
    stateCounter_ = 0;
    ApplyCarrierStep(carrier_.StartArrival(WideX(MenuCarrier::StartX)));

    // The last departure put the plain top piece on, so the one with the hole has to be set again
    // for each arrival.
    smallTop_.SetTexture(&smallTopWithHoleTexture_);
    smallTop_.SetPosition(0, 0);
    smallMiddle_.SetTexture(&smallMiddleTexture_);
    // 16 + 250 = 266 is where the bottom piece begins, which leaves it 8 pixels of the panel's
    // 274.
    smallMiddle_.SetRect(KRect(0, 16, 580, 250));
    smallBottom_.SetTexture(&smallBottomTexture_);
    smallBottom_.SetPosition(0, 266);
    smallPanel_.SetRect(KRect(WideX(SmallPanelX), SmallPanelStartY, 580, 274));

    switch (targetPage_) {
        case MenuPageMain:
            ShowPageFrame(&mainPageFrame_);
            FillMainPage();
            break;
        case MenuPageOptions:
            ShowPageFrame(&optionsPageFrame_);
            FillOptionsPage();
            break;
        case MenuPageNameEntry:
            ShowPageFrame(&namePageFrame_);
            FillNameEntry();
            break;
        case MenuPageDelete:
            // The delete confirmation borrows the frame of the name entry and fills it with its
            // own contents.
            ShowPageFrame(&namePageFrame_);
            FillDeleteConfirmation();
            break;
        default:
            ShowPageFrame(nullptr);
            break;
    }
    if (targetPage_ != MenuPageNameEntry) bottomPanel_.SlideIn();
    cursorImage_.Hide();
}

void CSceneMenu::BuildProfilePage() {
    if (targetPage_ == MenuPageCups) {
        bottomPanel_.EnableButton(MenuPanelMain);
        bottomPanel_.EnableButton(MenuPanelOptions);
        menuPage_ = MenuPageCups;
        menuState_ = MenuIdle;
        SetPanelShown(smallPanel_, false);
        SetPanelShown(bigPanel_, false);
        // Set before the sub scene is started, so that the value is in place when it runs.
        // UpdateIdle takes a current sub scene of 0 as the gallery having closed, so RunSubScene
        // has to make it nonzero before the next idle tick.
        CupToShow = CupGallery;
        CKEngine::RunSubScene(5);
        return;
    }
    SetPanelShown(smallPanel_, false);
    SetPanelShown(bigPanel_, true);
    PanelAppearSound.Play();
    bottomPanel_.SlideIn();
    stateCounter_ = 0;
    bigPanel_.SetRect(KRect(WideX(BigPanelX), 68, 960, 600));
    // These are the unroll formulas at d = 0, a closed strip 8 pixels high, so the first tick of
    // UpdateBigArrival continues from here without a jump.
    bigTop_.SetPosition(0, 284);
    bigMiddle_.SetRect(KRect(0, 300, 960, 8));
    bigBottom_.SetPosition(0, 308);
    bigTop_.SetAlpha(0);
    bigMiddle_.SetAlpha(0);
    bigBottom_.SetAlpha(0);
    profilesFrame_.SetAlpha(0);
    menuState_ = MenuArriving;
    profilesFrame_.Show();
    FillProfileList();
    cursorImage_.Hide();
}

void CSceneMenu::LeaveSmallPage() {
    // targetPage_ or pendingScene_ must be settled by the time the dragon is gone, when
    // BringNextPage reads them.
    DisablePanelButtons();
    bottomPanel_.SlideOut();
    menuState_ = MenuLeaving;
    ApplyCarrierStep(carrier_.StartLeaving());
    stateCounter_ = 0;
    cursorImage_.Hide();
}

void CSceneMenu::LeaveBigPage() {
    PanelDisappearSound.Play();
    DisablePanelButtons();
    bottomPanel_.SlideOut();
    stateCounter_ = 0;
    menuState_ = MenuLeaving;
    // The gallery draws its own panel, so it is told to leave at the same moment and has the ticks
    // of UpdateBigLeaving to do so.
    if (menuPage_ == MenuPageCups && MenuCupsGallery.startLeave != nullptr)
        MenuCupsGallery.startLeave();
    cursorImage_.Hide();
}

void CSceneMenu::OnPanelButton(std::int32_t id) {
    // A click during an animation would change targetPage_ under a page already on its way.
    if (menuState_ != MenuIdle) return;
    switch (id) {
        case MenuPanelMain:
            targetPage_ = MenuPageMain;
            break;
        case MenuPanelOptions:
            targetPage_ = MenuPageOptions;
            break;
        case MenuPanelCups:
            // The gallery is a panel of its own; without it the button does nothing.
            if (MenuCupsGallery.startLeave == nullptr) return;
            targetPage_ = MenuPageCups;
            break;
        default:
            return;
    }
    if (IsSmallPage(menuPage_)) {
        LeaveSmallPage();
    } else {
        LeaveBigPage();
    }
}

// --- Helpers -------------------------------------------------------------------------------

void CSceneMenu::ApplyCarrierStep(const MenuCarrier::Step& step) {
    // Released first: the picture shown next is never one of them.
    if (step.releaseFirst >= 0) {
        // Both ends of the range are released. A negative releaseFirst means there is nothing to
        // release, and a negative picture keeps the present one.
        for (int i = step.releaseFirst; i <= step.releaseLast; ++i)
            dragonTextures_[i].Unload();
    }
    if (step.picture >= 0) carrierImage_.ReplaceTexture(&dragonTextures_[step.picture]);
}

void CSceneMenu::EnablePanelButtons() {
    // Enables all three first and then takes away what does not apply, so the result does not
    // depend on which buttons were disabled before.
    for (std::int32_t id : {MenuPanelMain, MenuPanelOptions, MenuPanelCups})
        bottomPanel_.EnableButton(id);
    if (menuPage_ == MenuPageMain) bottomPanel_.DisableButton(MenuPanelMain);
    if (menuPage_ == MenuPageOptions) bottomPanel_.DisableButton(MenuPanelOptions);
    if (menuPage_ == MenuPageCups || MenuCupsGallery.startLeave == nullptr)
        bottomPanel_.DisableButton(MenuPanelCups);
}

void CSceneMenu::DisablePanelButtons() {
    for (std::int32_t id : {MenuPanelMain, MenuPanelOptions, MenuPanelCups})
        bottomPanel_.DisableButton(id);
}

void CSceneMenu::ShowPointer() {
    // Needed on the landing tick itself, because UpdatePointer ran earlier in the same Update,
    // when the state was not yet MenuIdle.
    if (CustomCursor) {
        cursorImage_.SetPosition(MouseX, MouseY);
        cursorImage_.Show();
    } else {
        CKEngine::ShowCursor(true);
    }
}

void CSceneMenu::ShowPageFrame(CKCFrame* frame) {
    // A null frame matches none of them and so hides all three.
    for (CKCFrame* page : {&mainPageFrame_, &optionsPageFrame_, &namePageFrame_}) {
        // A hidden page's controls must not answer the pointer where they lie.
        page->SetVisible(page == frame);
        if (page == frame) {
            page->EnableEvents();
        } else {
            page->DisableEvents();
        }
    }
}

void CSceneMenu::SetPanelShown(CKCFrame& panel, bool shown) {
    // Changes one panel and leaves the other alone, so callers that swap panels call it for both.
    panel.SetVisible(shown);
    if (shown) {
        panel.EnableEvents();
    } else {
        panel.DisableEvents();
    }
}
