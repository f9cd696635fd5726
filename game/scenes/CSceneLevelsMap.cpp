/*
 * Builds the levels map, refreshes it on each visit and turns clicks into scene changes or panels.
 * Initialize creates the component tree, binds the pictures and installs the handlers once; Open
 * then brings button looks, wallet, difficulty and highlight up to date from the global profile
 * values. A click that leaves the map only stores its target in pendingScene_, while Close decides
 * about the music by nextScene_, the value that GetNextScene reports. Targets and panels are
 * mostly checked for being in the build first, and a refused one is recorded without disturbing
 * the map.
 */
#include "game/scenes/CSceneLevelsMap.h"

#include "engine/base/FormatString.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/rules/LevelModel.h"
#include "game/rules/LevelTable.h"
#include "game/rules/MapRules.h"
#include "game/rules/ShopTables.h"
#include "game/save/CStorage.h"
#include "game/shared/Cups.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"

CSceneLevelsMap SceneLevelsMap;
LevelsMapTutorialLink LevelsMapTutorial;

namespace {

constexpr KColor WalletColor{255, 210, 50};
constexpr KColor OutlineBlack{0, 0, 0};
// Counted from 0 within a location's 20 levels, which gives levels 5, 25 and 45.
constexpr int SpellLevelInLocation = 5;

// Wide-layout corners of the three location pictures.
constexpr MapPoint LocationPos[kMapLocations] = {{145, 93}, {693, 513}, {767, 148}};

// The order must follow LevelLook, since BindResources uses the same index for the name and for
// the texture slot.
const char16_t* const LookNames[kLevelLookCount] = {u"Undone",      u"Silver",      u"Gold",
                                                    u"UndoneSpell", u"SilverSpell", u"GoldSpell"};
// The position is the button state number given to SetStateLook.
const char16_t* const StateWords[4] = {u"Dsbl", u"Norm", u"Over", u"Down"};

}  // namespace

// The spell looks repeat the plain ones three places higher, so the two parts add up: a gold level
// 25 gives 3 + 2 = 5. Open and locked levels both get the undone look; RefreshLevelButtons tells
// them apart by disabling the locked ones.
int LevelLookFor(int level, std::int32_t state) {
    const int spell = LevelModel::IsNewSpellLevel(level) ? LevelLookUndoneSpell : 0;
    if (state == LevelPassed) return spell + LevelLookSilver;
    if (state == LevelPassedGold) return spell + LevelLookGold;
    return spell + LevelLookUndone;
}

// Level 0 goes straight to the playing scene only when that is built and the story is not. With
// neither built the answer is the story, which OnLevelClick then refuses.
int LevelRouteScene(int level) {
    if (LevelModel::IsNewSpellLevel(level)) return SceneIdNewSpell;
    // The first level follows the story's beginning; a build without the story starts the
    // level itself, so the game can be played from its first level.
    if (level == 0 && (SceneIsBuilt(SceneIdStory) || !SceneIsBuilt(SceneIdGame)))
        return SceneIdStory;
    return SceneIdGame;
}

CSceneLevelsMap::CSceneLevelsMap() = default;
CSceneLevelsMap::~CSceneLevelsMap() = default;

// Positions are written for the wide layout. The narrow one shifts everything 128 left and 32 up,
// so the first location's corner at 145, 93 lands at 17, 61.
float CSceneLevelsMap::MapX(float x) const {
    return WideMode ? x : x - 128;
}
float CSceneLevelsMap::MapY(float y) const {
    return WideMode ? y : y - 32;
}

// --- Initialize --------------------------------------------------------------------------

void CSceneLevelsMap::Initialize() {
    BuildComponentTree();
    // One text for each MapPanelButton value; Open and OnPanelButton address the buttons by those
    // values.
    for (std::int32_t text = 0; text < 4; ++text)
        bottomPanel_.AddButton(CKXMLConfig::GetTranslation("LevelsMap", text));
    CKScene::Initialize();
    SetUpLabelsAndBoxes();
    BindResources();
    SetUpLevelButtons();
    for (int k = 0; k < kMapLocations; ++k) {
        static const char16_t* const paths[kMapLocations] = {
            u"/Sounds/Menu/Loc1", u"/Sounds/Menu/Loc2", u"/Sounds/Menu/Loc3"};
        ambience_[k].Initialize(paths[k], SoundGroupEffects, true, 100, false);
    }
    bottomPanel_.SetClickHandler([this](std::int32_t id) { OnPanelButton(id); });
    LastLevelExcellent = 0;
    LastLevelFailed = 0;
}

// The order of adding decides what overlaps what: the background comes first, and the black
// overlay last so that a fade covers the cursor and the panel too.
void CSceneLevelsMap::BuildComponentTree() {
    AddComponent(&backImage_);
    for (CKCImage& picture : locationPictures_)
        AddComponent(&picture);
    AddComponent(&walletLabel_);
    AddComponent(&highlightImage_);
    // From the middle of each location's road outwards, so that neighbours overlap alike.
    for (int k = 0; k < 10; ++k) {
        // By number this group runs from the ends inwards, 20, 39, 21, 38 up to 29, 30, while the
        // two groups below start at their middle pair.
        AddComponent(&levelButtons_[20 + k]);
        AddComponent(&levelButtons_[39 - k]);
    }
    for (int k = 0; k < 10; ++k) {
        // The pairs run 9, 10, then 8, 11, down to 0, 19, so each of the twenty buttons is added
        // exactly once.
        AddComponent(&levelButtons_[9 - k]);
        AddComponent(&levelButtons_[10 + k]);
    }
    for (int k = 0; k < 10; ++k) {
        AddComponent(&levelButtons_[49 - k]);
        AddComponent(&levelButtons_[50 + k]);
    }
    for (CKCButton& box : difficultyBoxes_)
        AddComponent(&box);
    for (CKCLabel& label : difficultyLabels_)
        AddComponent(&label);
    for (int i = 0; i < kMapBirds; ++i) {
        AddComponent(&birdImages_[i]);
        // Open hides the birds through this pointer, so it has to be set before the first visit.
        birds_[i].image = &birdImages_[i];
    }
    AddComponent(&bottomPanel_);
    AddComponent(&cursorImage_);
    AddComponent(&blackOverlay_);
}

void CSceneLevelsMap::SetUpLabelsAndBoxes() {
    auto style = [](CKCLabel& label, float scale) {
        label.SetFont(&GameFont);
        label.SetScale(scale);
        label.SetAlign(AlignLeft);
        label.SetColor(WalletColor);
        label.SetOutline(OutlineFourCopies, OutlineBlack, 1.0f);
    };
    style(walletLabel_, 0.8f);
    walletLabel_.SetRect(KRect(10, ScreenHeight - 240.0f, 300, 40));

    // The boxes and their texts keep their place in both layouts: difficulty 0 lowest.
    for (int d = 0; d < 3; ++d) {
        CKCButton& box = difficultyBoxes_[d];
        // Measured from the bottom edge: with a screen height of 800 the tops are at 695, 665 and
        // 635.
        box.SetRect(KRect(10, ScreenHeight - 105.0f - 30.0f * d, 24, 24));
        box.SetUserValue(HighlightHoverOver);
        box.SetOnClick([this](CKCButton* clicked) {
            ClickSound.Play();
            OnButton(clicked);
        });
        CKCLabel& label = difficultyLabels_[d];
        style(label, 0.5f);
        label.SetText(CKXMLConfig::GetTranslation("Difficulty", d));
        label.SetRect(KRect(36, ScreenHeight - 115.0f - 30.0f * d, 300, 30));
    }
}

void CSceneLevelsMap::BindResources() {
    backTexture_.LoadFromResourcePath(u"/LevelsMap/Back");
    for (int look = 0; look < kLevelLookCount; ++look) {
        for (int state = 0; state < 4; ++state) {
            // Look 3 in state 1 gives /LevelsMap/LevelUndoneSpellNorm.
            const WString path = WString(u"/LevelsMap/Level") + LookNames[look] + StateWords[state];
            levelLooks_[look][state].LoadFromResourcePath(path);
        }
    }
    highlightTextures_[0].LoadFromResourcePath(u"/LevelsMap/CircleHighlight");
    highlightTextures_[1].LoadFromResourcePath(u"/LevelsMap/StarHighlight");
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    for (int k = 0; k < kMapLocations; ++k) {
        // The folder name is a single digit made by character arithmetic, which works for at most
        // ten locations.
        const WString path = u"/LevelsMap/" + WString(1, static_cast<char16_t>(u'0' + k));
        CKTexture::LoadFromMultiResourcePath(locationFrames_[k].data(), path, kMapLocationFrames);
    }
    blackTexture_.LoadFromResourcePath(u"/Black");
    // The first four follow the button states; the fifth, at index 4, is the picture
    // RefreshDifficultyBoxes puts on the chosen box.
    const char16_t* const boxPaths[5] = {
        u"/Menu/PanelSmall/CheckBox/Dsbl", u"/Menu/PanelSmall/CheckBox/Norm",
        u"/Menu/PanelSmall/CheckBox/Over", u"/Menu/PanelSmall/CheckBox/Down",
        u"/Menu/PanelSmall/CheckBox/Selected"};
    for (int i = 0; i < 5; ++i)
        checkBoxTextures_[i].LoadFromResourcePath(boxPaths[i]);

    // Straight flight, then the counter-clockwise and the clockwise turns, each by the
    // direction the leg starts in.
    const char16_t* const birdLegs[kMapBirdAnimations] = {
        u"U",    u"RU",   u"R",    u"RD",   u"D",    u"LD",   u"L",    u"LU",
        u"U2LU", u"RU2U", u"R2RU", u"RD2R", u"D2RD", u"LD2D", u"L2LD", u"LU2L",
        u"U2RU", u"RU2R", u"R2RD", u"RD2D", u"D2LD", u"LD2L", u"L2LU", u"LU2U"};
    // The index is 8 times the turn group plus the starting direction: RU2U, in the second group
    // and starting at direction 1, fills slot 9.
    for (int a = 0; a < kMapBirdAnimations; ++a) {
        CKTexture::LoadFromMultiResourcePath(
            birdTextures_[a].data(), WString(u"/LevelsMap/Bird0/") + birdLegs[a], kMapBirdFrames);
    }

    backImage_.SetTexture(&backTexture_);
    blackOverlay_.SetTexture(&blackTexture_);
    cursorImage_.SetTexture(&arrowTexture_);
    for (int k = 0; k < kMapLocations; ++k)
        locationPictures_[k].SetTexture(&locationFrames_[k][0]);
}

void CSceneLevelsMap::SetUpLevelButtons() {
    for (int i = 0; i < kLevelCount; ++i) {
        CKCButton& button = levelButtons_[i];
        for (int state = 0; state < 4; ++state) {
            // A placeholder look for all levels; RefreshLevelButtons sets the real one on each
            // Open.
            button.SetStateLook(state, &levelLooks_[LevelLookUndone][state], KColor{255, 255, 255},
                                255, OutlineNone, OutlineBlack, 0);
        }
        button.SetCaption(u"", &GameFont, 0.5f, AlignCenter);
        const float x = MapX(LevelButtonPos[i].x);
        const float y = MapY(LevelButtonPos[i].y);
        // Spell levels have a larger picture. In both cases the hit area leaves out a strip at the
        // top of the button, 10 high for spell levels and 20 for the others.
        if (i % kLocationLevels == SpellLevelInLocation) {
            button.SetRect(KRect(x, y - 3, 64, 72));
            button.SetHitRect(0, 10, 64, 62);
        } else {
            button.SetRect(KRect(x, y - 11, 53, 64));
            button.SetHitRect(6, 20, 40, 40);
        }
        button.SetUserValue(HighlightHoverOver);
        // One handler serves all the buttons; OnButton finds the level from the address of the
        // clicked button.
        button.SetOnClick([this](CKCButton* clicked) {
            ClickSound.Play();
            OnButton(clicked);
        });
    }
}

// --- Open and Close ------------------------------------------------------------------------

void CSceneLevelsMap::Open() {
    CKScene::Open();
    cursorImage_.SetTexture(&arrowTexture_);
    cursorImage_.SetPosition(MouseX, MouseY);
    walletLabel_.SetText(FormatText(u"\u00AA%d", Wallet));
    // Either the drawn cursor or the system's is visible, never both by this choice.
    if (CustomCursor) {
        cursorImage_.Show();
    } else {
        cursorImage_.Hide();
        CKEngine::ShowCursor(true);
    }

    PlaceLocations();
    PlaceHighlight();
    RefreshLevelButtons();

    // The map object lives on between visits, so the last visit's target and refusals have to be
    // cleared here.
    nextScene_ = 0;
    pendingScene_ = 0;
    framesSinceOpen_ = 0;
    fadeOutFrames_ = 0;
    refusedScene_ = 0;
    refusedSubScene_ = 0;
    bottomPanel_.Show();
    bottomPanel_.SlideIn();
    for (MapBird& bird : birds_) {
        // A count of -1 marks the bird as not flying, and its image is hidden to match.
        bird.ticks = -1;
        bird.frame = 0;
        bird.image->Hide();
    }
    // The visit starts fully black, and the map appears as the overlay fades.
    blackOverlay_.SetAlpha(255);
    blackOverlay_.Show();

    // Music that is still playing, for instance after the menu, goes on without a restart. After a
    // level it was stopped in Close and is faded in anew.
    if (!MainMusic.IsPlaying()) {
        MainMusic.Play();
        MainMusic.FadeIn(1);
    }
    // No shop before the first level is passed: nothing there could be bought yet.
    if (LevelState[0] == LevelOpen) {
        bottomPanel_.DisableButton(MapPanelShop);
    } else {
        // The button has to be enabled explicitly, because an earlier visit may have left it
        // disabled.
        bottomPanel_.EnableButton(MapPanelShop);
    }
    RefreshDifficultyBoxes();
    needMoneyHint_ = ComputeNeedMoneyHint(LevelState, UpgradeLevels, Wallet) ? 1 : 0;
    for (CKSound& sound : ambience_)
        sound.Play();
    LogFormat(LogInfo, u"CSceneLevelsMap: Open with levels 0 and 1 at states %d and %d",
              LevelState[0], LevelState[1]);
}

void CSceneLevelsMap::PlaceLocations() {
    for (int k = 0; k < kMapLocations; ++k) {
        // The animation starts over at its first frame on each visit.
        locationPictures_[k].ReplaceTexture(&locationFrames_[k][0]);
        locationPictures_[k].SetPosition(MapX(LocationPos[k].x), MapY(LocationPos[k].y));
    }
    // In the narrow layout the corner lies at -128, -32, so the picture's left and top edges fall
    // outside the screen.
    backImage_.SetRect(KRect(MapX(0), MapY(0), 1280, 800));
    blackOverlay_.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
}

void CSceneLevelsMap::PlaceHighlight() {
    // Hiding first means the early return below leaves no highlight from the last visit.
    highlightImage_.Hide();
    highlightPulse_ = 0;
    highlightedLevel_ = HighlightedLevel(LevelState);
    if (highlightedLevel_ < 0) return;
    const MapPoint at = LevelButtonPos[highlightedLevel_];
    // The star goes with spell levels and the ring with the others; each has its own offset from
    // the button position.
    if (highlightedLevel_ % kLocationLevels == SpellLevelInLocation) {
        highlightImage_.SetTexture(&highlightTextures_[1]);
        highlightImage_.SetPosition(MapX(at.x - 8), MapY(at.y));
    } else {
        highlightImage_.SetTexture(&highlightTextures_[0]);
        highlightImage_.SetPosition(MapX(at.x - 4), MapY(at.y - 1));
    }
    highlightImage_.Show();
    // Fully transparent at first, in step with the pulse counter that was set to 0 above.
    highlightImage_.SetAlpha(0);
}

void CSceneLevelsMap::RefreshLevelButtons() {
    for (int i = 0; i < kLevelCount; ++i) {
        CKCButton& button = levelButtons_[i];
        const int look = LevelLookFor(i, LevelState[i]);
        // All four states are replaced together, or a level just passed would show its old picture
        // when the pointer moves over it.
        for (int state = 0; state < 4; ++state) {
            button.SetStateLook(state, &levelLooks_[look][state], KColor{255, 255, 255}, 255,
                                OutlineNone, OutlineBlack, 0);
        }
        if (LevelState[i] == LevelLocked) {
            button.Disable();
        } else {
            button.Enable();
        }
    }
}

void CSceneLevelsMap::RefreshDifficultyBoxes() {
    for (int d = 0; d < 3; ++d) {
        CKCButton& box = difficultyBoxes_[d];
        if (d == GameDifficulty) {
            box.SetLook(&checkBoxTextures_[4], KColor{255, 255, 255}, 255, OutlineNone,
                        OutlineBlack, 0);
            // The chosen box cannot be clicked again; it is enabled once another difficulty is
            // picked and this method runs anew.
            box.Disable();
        } else {
            for (int state = 0; state < 4; ++state) {
                box.SetStateLook(state, &checkBoxTextures_[state], KColor{255, 255, 255}, 255,
                                 OutlineNone, OutlineBlack, 0);
            }
            box.Enable();
        }
        box.SetSize(24, 24);
    }
}

void CSceneLevelsMap::Close() {
    // A level, its puzzle or the story plays its own music; the main music was only faded
    // out by the click, and would otherwise stay on, silent, until the end of the run.
    if (nextScene_ == SceneIdGame || nextScene_ == SceneIdNewSpell || nextScene_ == SceneIdStory)
        MainMusic.Stop();
    for (CKSound& sound : ambience_)
        sound.Stop();
    CKScene::Close();
}

// --- Clicks --------------------------------------------------------------------------------

bool CSceneLevelsMap::OpenPanel(int subScene) {
    if (!SubSceneIsBuilt(subScene)) {
        refusedSubScene_ = subScene;
        LogFormat(LogInfo, u"CSceneLevelsMap: panel %d is not in this build", subScene);
        return false;
    }
    CKEngine::RunSubScene(subScene);
    return true;
}

void CSceneLevelsMap::OnButton(CKCButton* button) {
    // A button that is neither a level nor a difficulty box falls through both loops and does
    // nothing.
    for (int i = 0; i < kLevelCount; ++i) {
        if (button == &levelButtons_[i]) {
            OnLevelClick(i);
            return;
        }
    }
    for (int d = 0; d < 3; ++d) {
        if (button != &difficultyBoxes_[d]) continue;
        GameDifficulty = static_cast<std::uint8_t>(d);
        RefreshDifficultyBoxes();
        // The choice is saved at once, not when the map closes.
        CStorage::SaveProfile();
        return;
    }
}

void CSceneLevelsMap::OnLevelClick(int level) {
    // Requirements come first, so a level the kitchen cannot serve shows the notice even when its
    // scene is not built.
    if (!MeetsRequirements(level, UpgradeLevels)) {
        OpenPanel(SubSceneIdNeedShop);
        return;
    }
    const int target = LevelRouteScene(level);
    if (!SceneIsBuilt(target)) {
        // The map stays as it is: no fade, no music change, no level chosen.
        refusedScene_ = target;
        LogFormat(LogInfo, u"CSceneLevelsMap: scene %d is not in this build", target);
        return;
    }
    // From here on the start is certain, so the results of the last level can be dropped.
    LastLevelExcellent = 0;
    LastLevelFailed = 0;
    MainMusic.FadeOut(1);
    LevelModel::SelectLevel(static_cast<std::uint8_t>(level));
    if (target == SceneIdNewSpell) {
        // Whole division gives the location's number: levels 5, 25 and 45 give 0, 1 and 2.
        SpellIndex = level / kLocationLevels;
    } else {
        // Set for the story and for the playing scene alike.
        SceneMode = SceneModeLevel;
        StoryPart = StoryBeginning;
    }
    pendingScene_ = target;
    // Every level passed: the first level started afterwards brings the cup.
    const std::int32_t last = LevelState[kLevelCount - 1];
    // Only the state of level 59 is tested; the other levels are not looked at.
    if (last == LevelPassed || last == LevelPassedGold) AwardCup(10);
}

// Menu and shop leave the map through pendingScene_ and, unlike a level click, do not fade the
// music. Cups and quit open a panel over the map and leave pendingScene_ alone.
void CSceneLevelsMap::OnPanelButton(std::int32_t id) {
    switch (id) {
        case MapPanelMenu:
            pendingScene_ = SceneIdMenu;
            break;
        case MapPanelShop:
            if (SceneIsBuilt(SceneIdShop)) {
                pendingScene_ = SceneIdShop;
            } else {
                refusedScene_ = SceneIdShop;
            }
            break;
        case MapPanelCups:
            if (!SubSceneIsBuilt(SubSceneIdCups)) {
                refusedSubScene_ = SubSceneIdCups;
                break;
            }
            // The panel's inputs are passed in globals, so they are set before it is run; the quit
            // panel below gets its three in the same way.
            CupToShow = CupGallery;
            bottomPanel_.SlideOut();
            CKEngine::RunSubScene(SubSceneIdCups);
            break;
        case MapPanelQuit:
            if (!SubSceneIsBuilt(SubSceneIdQuitConfirm)) {
                refusedSubScene_ = SubSceneIdQuitConfirm;
                break;
            }
            QuitConfirmTargetScene = 0;
            QuitConfirmFadeIn = 1;
            QuitConfirmFadeOutOnStay = 1;
            cursorImage_.Hide();
            CKEngine::RunSubScene(SubSceneIdQuitConfirm);
            break;
        default:
            break;
    }
}
