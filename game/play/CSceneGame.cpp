/*
 * Carries a level of the playing scene from opening to closing and gives the tutorial the calls to
 * dim it, light parts of it and draw them again. Open settles SceneMode first, since the model,
 * panel, music and pictures depend on it, and starts the rules model before the panel and the
 * kitchen objects read it. Pausing sets panelPaused_ and silences the effects; ResumeAfterPause
 * undoes both once no sub-scene is running. Drawing goes through the component list first and then
 * puts the cursor and the fade on top.
 */
#include "game/play/CSceneGame.h"

#include <initializer_list>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/core/CKEngine.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"

CSceneGame SceneGame;

namespace {

constexpr KColor kWhite{255, 255, 255};
constexpr std::uint8_t kFocusLayerAlpha = 100;
constexpr int kMusicVolume = 100;
constexpr float kMusicFade = 1.0f;

}  // namespace

// Modes other than the parade go by the level alone, so the intro before level 20 already counts
// as location 1; level 39 is still 1 and level 40 is 2.
std::int32_t LocationOfLevel(std::int32_t level, std::int32_t sceneMode) {
    if (level < 20 || sceneMode == SceneModeParade) return 0;
    return level < 40 ? 1 : 2;
}

CSceneGame::CSceneGame() {
    // The elements of a std::array lie inside the scene object, so this address stays good as long
    // as the scene lives; ResetObjects empties the seats in place.
    front_.SetSeats(seats_.data());
}
CSceneGame::~CSceneGame() = default;

void CSceneGame::Initialize() {
    CKScene::Initialize();
}

// Each kind has a single figure, so two seats given the same kind would share one object. An
// unknown kind gives null, which the caller has to test.
CCClient* CSceneGame::FigureOf(std::int32_t customerKind) {
    switch (customerKind) {
        case CustomerStudent:
            return &student_;
        case CustomerNeila:
            return &neila_;
        case CustomerElfGirl:
            return &elfGirl_;
        case CustomerMage:
            return &mage_;
        case CustomerGhost:
            return &ghost_;
        case CustomerTwins:
            return &twins_;
        case CustomerWitch:
            return &witch_;
        case CustomerWerewolf:
            return &werewolf_;
        default:
            return nullptr;
    }
}

std::vector<CCClient*> CSceneGame::Figures() {
    return {&twins_, &student_, &neila_, &mage_, &ghost_, &witch_, &werewolf_, &elfGirl_};
}

CCObject* CSceneGame::ObjectOf(std::int32_t kind) {
    switch (kind) {
        case ObjectLeftPlate:
            return &leftPlate_;
        case ObjectRightPlate:
            return &rightPlate_;
        case ObjectRingForm:
            return &circle_;
        case ObjectStarForm:
            return &star_;
        case ObjectWaveForm:
            return &wave_;
        case ObjectChocolateMachine:
            return &chocolator_;
        case ObjectJamMachine:
            return &jamer_;
        case ObjectMilkMachine:
            return &milker_;
        case ObjectWaterBottle:
            return &water_;
        case ObjectColaBottle:
            return &cola_;
        case ObjectChampagneBottle:
            return &champ_;
        case ObjectGlasses:
            return &glasses_;
        case ObjectRingStock:
            return &plateCircle_;
        case ObjectStarStock:
            return &plateStar_;
        case ObjectWaveStock:
            return &plateWave_;
        case ObjectNeonLogo:
            return &neonLogo_;
        case ObjectBird:
            return &birdInCage_;
        case ObjectAromaLamp:
            return &aromaLamp_;
        case ObjectDragon:
            return &dragon_;
        default:
            // These two tests rely on the kinds of each range being consecutive in the enum; all
            // kinds of a range share one object.
            if (kind >= ObjectCherry && kind <= ObjectParasol) return &additions_;
            if (kind >= ObjectLightingSpell && kind <= ObjectSparklingSpell) return &spellList_;
            return nullptr;
    }
}

// Every object back to rest, then at its level of the model's kitchen; the decorations of
// later locations only there, and none of them in the parade.
void CSceneGame::ResetObjects() {
    for (CCObject* o : std::initializer_list<CCObject*>{
             &water_,     &cola_,        &champ_,      &glasses_,   &circle_,     &star_,
             &wave_,      &plateCircle_, &plateStar_,  &plateWave_, &chocolator_, &jamer_,
             &milker_,    &leftPlate_,   &rightPlate_, &spellList_, &dragon_,     &additions_,
             &aromaLamp_, &birdInCage_,  &neonLogo_})
        o->Reset();
    // Reads the slots as they stand. Open has run LevelModel::StartLevel before this, except in
    // the parade, which skips that call.
    auto level = [](int kind) { return LevelModel::ObjectSlots[kind].level; };
    for (int kind : {ObjectWaterBottle, ObjectColaBottle, ObjectChampagneBottle, ObjectGlasses,
                     ObjectRingForm, ObjectStarForm, ObjectWaveForm, ObjectRingStock,
                     ObjectStarStock, ObjectWaveStock, ObjectChocolateMachine, ObjectJamMachine,
                     ObjectMilkMachine, ObjectLeftPlate, ObjectRightPlate, ObjectLightingSpell})
        ObjectOf(kind)->SetLevel(level(kind));
    // The dragon, and the additions after it, get one call for each kind in ascending order.
    // SetLevel is told the level but not the kind, so the order of the calls is all that tells the
    // kinds apart.
    for (int kind = ObjectCherry; kind <= ObjectParasol; ++kind)
        dragon_.SetLevel(level(kind));
    for (int kind = ObjectCherry; kind <= ObjectParasol; ++kind)
        additions_.SetLevel(level(kind));
    aromaLamp_.SetLevel(level(ObjectAromaLamp));
    const bool parade = SceneMode == SceneModeParade;
    const std::int32_t current = LevelModel::CurrentLevel;
    birdInCage_.SetLevel(current >= 20 && !parade ? level(ObjectBird) : 0);
    neonLogo_.SetLevel(current >= 40 && !parade ? level(ObjectNeonLogo) : 0);
    tip_.Reset();
    tip_.SetLevel(1);
    cursor_.SetLevel(1);
    seats_.fill(nullptr);
    for (CCClient* figure : Figures())
        figure->SetActive(false);
}

// Ignores the mode, unlike LocationOfLevel: in a parade at level 45 this is the third track, while
// the location is 0.
CKSound& CSceneGame::LevelMusic() {
    const std::int32_t level = LevelModel::CurrentLevel;
    return locationMusic_[level < 20 ? 0 : level < 40 ? 1 : 2];
}

// --- Level start -------------------------------------------------------------------------

void CSceneGame::Open() {
    const std::int32_t level = LevelModel::CurrentLevel;
    // Must come before everything below that tests the mode. Only a plain level start at 20 or 40
    // turns into the intro; the parade is left as it is.
    if ((level == 20 || level == 40) && SceneMode == SceneModeLevel)
        SceneMode = SceneModeLocationIntro;
    if (SceneMode != SceneModeParade) LevelModel::StartLevel();
    paradeStep_ = 0;
    paradeTimer_ = 0;
    nextScene_ = 0;
    dragonSent_ = 0;
    levelEnded_ = false;
    lastResult_ = LevelResult{};
    tutorialRequests_.clear();
    credits_.clear();

    if (SceneMode != SceneModeParade) {
        panel_.SetValue(GamePanelTimer, LevelModel::TimeLeft / 60, LevelModel::TimeTotal / 60);
        panel_.SetProgress(GamePanelProgress, LevelModel::LevelMoney, LevelModel::StarGoal,
                           LevelModel::CupGoal);
        panel_.SetMoney(GamePanelMoney, 0, LevelModel::StarGoal, LevelModel::CupGoal);
    } else {
        panel_.SetValue(GamePanelTimer, 1000, 2000);
        panel_.SetProgress(GamePanelProgress, 0, 1000, 2000);
        panel_.SetMoney(GamePanelMoney, 0, 0, 0);
        MainMusic.Play();
        MainMusic.FadeIn(kMusicFade);
        LevelModel::ResetSeats();
    }

    // Placing and sliding have to follow this call, because opening moves the panel and the
    // pictures' textures.
    CKScene::Open();
    if (SceneMode == SceneModeLevel) {
        panel_.SlideIn();
    } else {
        // Opening put the panel below the screen; a slide left over from the last level
        // would bring it up during the intro or the parade.
        panel_.SlideOut();
    }

    if (SceneMode == SceneModeLocationIntro) {
        // The intro shows a picture of the location before the new one: level 20 belongs to
        // location 1 and loads from the folder of location 0.
        introTexture_.LoadFromResourcePath(level == 20 ? u"/Location/0/Back"
                                                       : u"/Location/1/BackTrans");
        intro_.SetTexture(&introTexture_);
        // Centres a picture 1280 wide: on a screen of 1024 it starts at -128 and loses the same
        // strip on both sides.
        intro_.SetPosition((static_cast<float>(ScreenWidth) - 1280) / 2, 0);
        intro_.SetAlpha(255);
        intro_.Show();
    } else {
        intro_.Hide();
    }

    panelPaused_ = 0;
    fadeInCounter_ = 0;

    ShowLocation();

    const KRect screen(0, 0, ScreenWidth, ScreenHeight);
    fade_.SetTexture(&blackTexture_);
    fade_.SetRect(screen);
    fade_.Hide();
    black_.SetTexture(&blackTexture_);
    black_.SetRect(screen);
    paused_.SetTexture(&pausedTexture_);
    paused_.SetPosition((static_cast<float>(ScreenWidth) - paused_.GetWidth()) / 2,
                        (static_cast<float>(ScreenHeight) - paused_.GetHeight()) / 2);
    black_.Hide();
    paused_.Hide();
    cookboard_.Hide();

    ResetObjects();

    scenery_.Restart();

    cursor_.Hide();
    CKEngine::ShowCursor(CustomCursor == 0);

    sceneHand_ = Dish{};
    cursorUpdated_ = 0;
    introTick_ = 0;
    introVoiceStage_ = 0;
    handSource_ = ObjectDragon;
}

// Shows the pictures of the level's location, hides every other one and plays its music.
void CSceneGame::ShowLocation() {
    location_ = LocationOfLevel(LevelModel::CurrentLevel, SceneMode);
    scenery_.Show(location_);
    CKSound& music = LocationMusic(location_);
    if (location_ != 0) {
        music.SetVolume(kMusicVolume);
        music.Play();
        music.FadeIn(kMusicFade);
    } else if (SceneMode != SceneModeParade) {
        // The parade plays the main music instead.
        music.Play();
        music.SetVolume(kMusicVolume);
        music.FadeIn(kMusicFade);
    }
    // Opening moved the pictures' textures; their places are the layout's.
    PlacePictures();
}

void CSceneGame::Close() {
    LevelMusic().Stop();
    if (SceneMode == SceneModeParade) MainMusic.Stop();
    CKScene::Close();
}

// --- Drawing and focus -------------------------------------------------------------------

void CSceneGame::Render() {
    CKScene::Render();
    const int sub = CKEngine::GetCurrentSubScene();
    if (SceneMode == SceneModeLevel && (sub == SubSceneIdNone || sub == SubSceneIdTutorial)) {
        // Drawn again so that it lies above everything of the scene.
        cursor_.Show();
        cursor_.Render();
    } else {
        // The component pass above has already run, so hiding the cursor here tells from the next
        // frame on.
        cursor_.Hide();
    }
    // The fade is first in the component list and would be drawn beneath everything. It therefore
    // stays hidden during the normal pass and is shown just for its own drawing here.
    if (fade_.GetAlpha() > 0) {
        fade_.Show();
        fade_.Render();
        fade_.Hide();
    }
}

// Losing the focus only lays the dark layer and the picture over the scene; it neither sets
// panelPaused_ nor pauses the sounds, so regaining it has only these two to hide.
void CSceneGame::OnFocusLost() {
    black_.SetAlpha(kFocusLayerAlpha);
    black_.Show();
    paused_.Show();
}

void CSceneGame::OnFocusGained() {
    black_.Hide();
    paused_.Hide();
}

// With a pause panel, a request to close the window becomes a pause and is refused by returning
// false.
bool CSceneGame::CanExit() {
    // The pause panel offers the way out; a build without it lets the window close.
    if (!SubSceneIsBuilt(SubSceneIdPause)) return true;
    StartPause();
    // The close box fades the music of the location shown, the parade's first tune too.
    CKSound& music = LocationMusic(LocationOfLevel(LevelModel::CurrentLevel, SceneMode));
    music.SetVolume(kMusicVolume);
    music.FadeOut(kMusicFade);
    return false;
}

// --- Pause -------------------------------------------------------------------------------

void CSceneGame::StartPause() {
    // Without its panel the pause would open nothing and hold the level for good.
    if (!SubSceneIsBuilt(SubSceneIdPause)) return;
    CKEngine::RunSubScene(SubSceneIdPause);
    // ResumeAfterPause waits for this flag together with an empty sub-scene, so it is set after
    // the panel has been asked for. The music is left to the callers, which pick the track
    // differently.
    panelPaused_ = 1;
    PauseAllSounds();
}

void CSceneGame::OnPanelButton(std::int32_t id) {
    if (id != GamePanelPause || !SubSceneIsBuilt(SubSceneIdPause)) return;
    StartPause();
    LevelMusic().SetVolume(kMusicVolume);
    LevelMusic().FadeOut(kMusicFade);
}

// The list has to match ResumeAllSounds: an object named only here would stay paused after the
// panel closes. Music is not included, since it is faded instead.
void CSceneGame::PauseAllSounds() {
    cursor_.PauseSounds();
    circle_.PauseSounds();
    star_.PauseSounds();
    wave_.PauseSounds();
    spellList_.PauseSounds();
    chocolator_.PauseSounds();
    jamer_.PauseSounds();
    milker_.PauseSounds();
    water_.PauseSounds();
    cola_.PauseSounds();
    champ_.PauseSounds();
    dragon_.PauseSounds();
}

void CSceneGame::ResumeAllSounds() {
    cursor_.ResumeSounds();
    circle_.ResumeSounds();
    star_.ResumeSounds();
    wave_.ResumeSounds();
    spellList_.ResumeSounds();
    chocolator_.ResumeSounds();
    jamer_.ResumeSounds();
    milker_.ResumeSounds();
    water_.ResumeSounds();
    cola_.ResumeSounds();
    champ_.ResumeSounds();
    dragon_.ResumeSounds();
}

// Does nothing until a pause is pending and its panel has gone. Clearing the flag first makes the
// resume happen once for each pause.
void CSceneGame::ResumeAfterPause() {
    if (panelPaused_ == 0 || CKEngine::GetCurrentSubScene() != SubSceneIdNone) return;
    panelPaused_ = 0;
    ResumeAllSounds();
    LevelMusic().SetVolume(kMusicVolume);
    LevelMusic().FadeIn(kMusicFade);
}

// --- Tutorial dimming and hooks ----------------------------------------------------------

void CSceneGame::SetDimmableTint(KColor tint) {
    scenery_.SetTint(tint);
    for (CKCImage* p : {&workplace_, &workplaceWall_})
        p->SetColor(tint);
}

void CSceneGame::DimAll() {
    SetDimmableTint(DimTint);
    panel_.Dim();
}

void CSceneGame::UndimAll() {
    SetDimmableTint(kWhite);
    // HighlightObject may have shown the cookboard for a step, and nothing else in the dimming
    // calls hides it again.
    cookboard_.Hide();
    panel_.Undim();
}

void CSceneGame::HighlightObject(std::int32_t kind) {
    if (kind >= ObjectRingForm && kind <= ObjectWaveForm) cookboard_.Show();
}

// DimAll does not tint the customers, so there is nothing to restore for a seat.
void CSceneGame::HighlightCustomer(std::int32_t seat) {
    (void)seat;
}

void CSceneGame::HighlightPanel() {
    panel_.Undim();
}

void CSceneGame::HighlightWorkplace() {
    workplace_.SetColor(kWhite);
    workplaceWall_.SetColor(kWhite);
}

// Draws one kind again above the tutorial's veil. The plates and the decorations from
// ObjectNeonLogo to ObjectAromaLamp are passed over. Any other kind below kObjectKindCount needs
// an entry in ObjectOf, because the result is used without a null test. For the three forms the
// cookboard is drawn first, so that the form lies on top of it.
void CSceneGame::RenderObject(std::int32_t kind) {
    if (kind < 0 || kind >= kObjectKindCount) return;
    if (kind >= ObjectRingForm && kind <= ObjectWaveForm) cookboard_.Render();
    if (kind <= ObjectRightPlate || (kind >= ObjectNeonLogo && kind <= ObjectAromaLamp)) return;
    ObjectOf(kind)->Render();
}

void CSceneGame::RenderCursor() {
    cursor_.Render();
}

void CSceneGame::RenderWorkplace() {
    // The wall goes second, as in the component order, so that it covers the workplace where they
    // overlap.
    workplace_.Render();
    workplaceWall_.Render();
}

void CSceneGame::RenderPanel() {
    panel_.Render();
}
