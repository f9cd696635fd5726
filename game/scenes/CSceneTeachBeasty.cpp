/*
 * Turns input into steering for model_, lets it advance one frame per Update, and copies what it
 * reports to the pictures, the panel and the sounds. Initialize does the work needed once, while
 * Open loads the lesson's media, starts the model and resets the fade and the drag; Close stops
 * the sounds before it gives the pack back. Mouse and keys reach the model through HandleEvent,
 * and Update then reads back slots, counts, clock and dragon position. While a panel is open or
 * the model is finished, Update returns early and the lesson stands still. When a frame reports an
 * end, EndLesson fills the shared result window, applies the result to the profile and opens that
 * window.
 */
#include "game/scenes/CSceneTeachBeasty.h"

#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/DrawnPointer.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneAvailability.h"

CSceneTeachBeasty SceneTeachBeasty;
TeachBeastyTutorialLink TeachBeastyTutorial;

namespace {

constexpr int kLessonSubFile = 6;
constexpr std::int32_t KeyLeft = 37;
constexpr std::int32_t KeyRight = 39;
// The tips wait for the fade-in and a little more.
constexpr int kTipFrames = 35;
// An index into UpgradeLevels. Open copies the entries from 11 on as the owned additions, so 12 is
// the addition with k = 1.
constexpr std::size_t kLemonUpgrade = 12;

// Widens the tail one char at a time, so it must be plain ASCII; the bytes of a multi-byte
// character would each become a wrong unit. "Back" gives u"/TeachBeasty/Back".
WString Path(const char* tail) {
    WString path = u"/TeachBeasty/";
    for (const char* c = tail; *c != '\0'; ++c)
        path.push_back(static_cast<char16_t>(*c));
    return path;
}

WString Text(int n) {
    return CKXMLConfig::GetTranslation("LevelComplete", n);
}

}  // namespace

CSceneTeachBeasty::CSceneTeachBeasty() = default;
CSceneTeachBeasty::~CSceneTeachBeasty() = default;

void CSceneTeachBeasty::Initialize() {
    // The order of these calls fixes the indices that Update passes to SetValue: 0 is the timer
    // and k + 1 is the counter of addition k. A counter added in between would shift them. The
    // counters get the addresses of iconTextures_ here, though Open loads the pictures later.
    bottomPanel_.AddTimer(120, 120, 0.7f);
    for (int k = 0; k < lesson::kAdditionCount; ++k)
        bottomPanel_.AddCounter(&iconTextures_[static_cast<std::size_t>(k)], 0, 0, 0.7f);
    bottomPanel_.AddButton(CKXMLConfig::GetTranslation("TeachBeastyPanel", 0));
    bottomPanel_.SetClickHandler([this](std::int32_t id) { PanelClicked(id); });
    AddComponent(&backImage_);
    for (CKCImage& item : itemImages_)
        AddComponent(&item);
    AddComponent(&dragonImage_);
    AddComponent(&bottomPanel_);
    AddComponent(&cursorImage_);
    AddComponent(&blackImage_);
    AddComponent(&pausedImage_);
    CKScene::Initialize();

    // These three pictures are loaded once and kept between visits; Open loads all the others
    // again each time.
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    blackTexture_.LoadFromResourcePath(u"/Black");
    pausedTexture_.LoadFromResourcePath(u"/Paused");
    blackImage_.SetTexture(&blackTexture_);
    blackImage_.SetRect(
        KRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight)));
    blackImage_.Show();
    pausedImage_.SetTexture(&pausedTexture_);
    pausedImage_.Hide();
}

void CSceneTeachBeasty::Open() {
    // The lesson's pictures and sounds live in their own sub-file, open only while it runs.
    try {
        // A failure is logged and the scene still opens, with pack_ left null so that Close has
        // nothing to give back.
        pack_ = OpenResourceFile(MainResourceFile, kLessonSubFile);
    } catch (const std::exception& error) {
        pack_ = nullptr;
        LogFormat(LogException, u"CSceneTeachBeasty::Open: sub-file %d: %s", kLessonSubFile,
                  error.what());
    }
    music_.Initialize(u"/Sounds/Music/Dragon", SoundGroupMusic, true, 100, false);
    runSound_.Initialize(u"/Sounds/Dragon/Run", SoundGroupEffects, true, 100, false);
    caughtSound_.Initialize(u"/Sounds/Dragon/Catched", SoundGroupEffects, false, 100, false);
    brickSound_.Initialize(u"/Sounds/Dragon/Brick", SoundGroupEffects, false, 100, false);
    for (int k = 0; k < lesson::kAdditionCount; ++k) {
        const std::string word = lesson::kAdditionWords[static_cast<std::size_t>(k)];
        // The joined string is a temporary that lives until the end of the statement, and Path
        // copies its characters before that.
        iconTextures_[static_cast<std::size_t>(k)].LoadFromResourcePath(
            Path(("Panel/" + word).c_str()));
        fallTextures_[static_cast<std::size_t>(k)].LoadFromResourcePath(
            Path(("FlyObjects/" + word).c_str()));
    }
    backTexture_.LoadFromResourcePath(u"/TeachBeasty/Back");
    brickTexture_.LoadFromResourcePath(u"/TeachBeasty/FlyObjects/Brick");
    for (int s = 0; s < lesson::DragonStateCount; ++s) {
        const int count = lesson::kStateFrameCounts[static_cast<std::size_t>(s)];
        auto& frames = dragonFrames_[static_cast<std::size_t>(s)];
        // A state with one picture is stored under its plain name; the others go through the
        // multi-picture loader, which is handed the start of the array and a count. No count may
        // exceed kLessonMaxFrames, the size of each state's array.
        if (count == 1)
            frames[0].LoadFromResourcePath(Path(lesson::kStateNames[static_cast<std::size_t>(s)]));
        else
            CKTexture::LoadFromMultiResourcePath(
                frames.data(), Path(lesson::kStateNames[static_cast<std::size_t>(s)]), count);
    }
    backImage_.SetTexture(&backTexture_);
    backImage_.SetPosition((ScreenWidth - backImage_.GetWidth()) / 2,
                           (ScreenHeight - backImage_.GetHeight()) / 2);

    CKScene::Open();
    // Read anew at each opening, so an addition gained since the last visit counts. Addition 0
    // takes entry 11, addition 1 entry 12.
    std::array<std::uint8_t, lesson::kAdditionCount> owned{};
    for (int k = 0; k < lesson::kAdditionCount; ++k)
        owned[static_cast<std::size_t>(k)] = UpgradeLevels[static_cast<std::size_t>(11 + k)];
    // Must come before ShowDragon below, which reads the model's state, frame and position.
    model_.Start(ScreenWidth, owned);
    result_ = {};
    dragonImage_.SetTexture(&dragonFrames_[lesson::StillRight][0]);
    ShowDragon();
    // The images outlive a visit, so whatever the last lesson left visible or half faded is
    // cleared here.
    for (CKCImage& item : itemImages_) {
        item.Hide();
        item.SetAlpha(255);
    }
    fadeFrames_ = 0;
    dragging_ = false;

    cursorImage_.SetTexture(&arrowTexture_);
    if (CKEngine::IsMouseInScreen() && CustomCursor)
        cursorImage_.Show();
    else
        cursorImage_.Hide();
    // The system pointer and the drawn one exclude each other: CustomCursor turns the first off
    // and allows the second.
    CKEngine::ShowCursor(!CustomCursor);

    bottomPanel_.Show();
    bottomPanel_.SlideIn();
    blackImage_.SetAlpha(255);
    blackImage_.Show();
    pausedImage_.SetPosition((ScreenWidth - pausedImage_.GetWidth()) / 2,
                             (ScreenHeight - pausedImage_.GetHeight()) / 2);
    pausedImage_.Hide();
    music_.Play();
    music_.FadeIn(1);
    // The run sound plays through the whole lesson at volume 0, and Update only raises or drops
    // its volume. The steps can so come and go with the dragon without restarting the sound.
    runSound_.Play();
    runSound_.SetVolume(0);
}

void CSceneTeachBeasty::Close() {
    for (CKSound* sound : {&music_, &runSound_, &caughtSound_, &brickSound_})
        sound->Stop();
    if (pack_ != nullptr) CloseResourceFile(pack_);
    pack_ = nullptr;
    CKScene::Close();
}

bool CSceneTeachBeasty::ReleaseWasMissed(const CKEvent& event) const {
    // A release that went to a panel (a tip, which passes on only the pointer's moves, or the
    // pause panel) never reaches the lesson. A pointer event with no button held and no
    // release due this frame tells of it.
    const bool held = event.left || event.middle || event.right;
    // A button that was down in the previous frame but is up in this event may still have its own
    // release event to come. The drag is then left for EventMouseUp to end.
    const bool releaseDue = PrevMouseButtons[MouseLeft] || PrevMouseButtons[MouseMiddle] ||
                            PrevMouseButtons[MouseRight];
    return dragging_ && event.IsPointerEvent() && event.type != EventMouseUp && !held &&
           !releaseDue;
}

void CSceneTeachBeasty::HandleEvent(CKEvent event) {
    // Done before the switch, so that a mere move after a lost release cannot steer the dragon. A
    // new press still starts a drag, as its case sets the flag again.
    if (ReleaseWasMissed(event)) dragging_ = false;  // as its release would have
    switch (event.type) {
        case EventMouseUp:
            dragging_ = false;
            break;
        case EventMouseDown:
            dragging_ = true;
            // The press itself already gives the dragon a target, without waiting for the first
            // move.
            [[fallthrough]];
        case EventMouseMove:
        case EventMouseIn:
        case EventMouseOut:
            // floor rounds down on both sides of zero, where a bare cast would not: -0.5 becomes
            // -1 instead of 0.
            if (dragging_) model_.PointAt(static_cast<int>(std::floor(event.x)));
            break;
        case EventKeyPress:
            // The model holds one direction at a time. The latest press decides it, and a key
            // other than the two arrows clears it.
            if (event.KeyCode() == KeyLeft)
                model_.HoldKey(-1);
            else if (event.KeyCode() == KeyRight)
                model_.HoldKey(+1);
            else
                model_.HoldKey(0);
            break;
        case EventKeyRelease:
            model_.HoldKey(0);
            break;
        default:
            break;
    }
    CKScene::HandleEvent(event);
}

void CSceneTeachBeasty::PanelClicked(std::int32_t id) {
    if (id != 7) return;
    cursorImage_.Hide();
    if (SubSceneIsBuilt(SubSceneIdPause)) CKEngine::RunSubScene(SubSceneIdPause);
}

void CSceneTeachBeasty::ShowSlots() {
    for (int k = 0; k < lesson::kSlotCount; ++k) {
        const lesson::LessonSlot& slot = model_.Slots()[static_cast<std::size_t>(k)];
        CKCImage& image = itemImages_[static_cast<std::size_t>(k)];
        // The alpha must lie in 0 to 255, since the cast would wrap 256 to 0.
        image.SetAlpha(static_cast<std::uint8_t>(slot.alpha));
        if (!slot.visible) {
            image.Hide();
            continue;
        }
        image.Show();
        // A slot's x is the middle of the object and its y the bottom edge. A picture 60 wide and
        // 80 high in a slot at (200, 300) is placed at (170, 220); at y = 0 it sits just above the
        // screen.
        image.SetPosition(slot.x - image.GetWidth() / 2, slot.y - image.GetHeight());
    }
}

void CSceneTeachBeasty::ShowDragon() {
    const int state = model_.State();
    // A state with one picture uses frame 0 whatever the animation counter says, because only that
    // entry was loaded.
    const int frame =
        lesson::kStateFrameCounts[static_cast<std::size_t>(state)] == 1 ? 0 : model_.AnimFrame();
    dragonImage_.ReplaceTexture(
        &dragonFrames_[static_cast<std::size_t>(state)][static_cast<std::size_t>(frame)]);
    dragonImage_.SetPosition(model_.DragonX(), lesson::kDragonY);
}

void CSceneTeachBeasty::Update() {
    CKScene::Update();
    const bool panelOpen = CKEngine::GetCurrentSubScene() != 0;
    UpdateDrawnPointer(cursorImage_, !panelOpen);
    // Taken before the model moves, to tell further down whether the dragon ran in this frame.
    const float startX = model_.DragonX();
    // Neither the clock nor the fade counter advances here. A finished model also stops at this
    // point, so EndLesson is not reached again.
    if (panelOpen || model_.Finished()) {
        runSound_.SetVolume(0);
        return;
    }

    // New objects take their pictures before the frame moves them.
    std::array<bool, lesson::kSlotCount> wasActive{};
    for (int k = 0; k < lesson::kSlotCount; ++k)
        wasActive[static_cast<std::size_t>(k)] = model_.Slots()[static_cast<std::size_t>(k)].active;
    const lesson::FrameReport report = model_.Frame();
    for (int k = 0; k < lesson::kSlotCount; ++k) {
        const lesson::LessonSlot& slot = model_.Slots()[static_cast<std::size_t>(k)];
        // A slot filled in this frame was inactive before and still has y at exactly 0. The brick
        // has its own texture because its kind is no index into fallTextures_.
        if (!wasActive[static_cast<std::size_t>(k)] && slot.active && slot.y == 0.0f)
            itemImages_[static_cast<std::size_t>(k)].SetTexture(
                slot.kind == lesson::kBrickKind
                    ? &brickTexture_
                    : &fallTextures_[static_cast<std::size_t>(slot.kind)]);
    }
    ShowSlots();
    bottomPanel_.SetValue(0, model_.ClockSeconds(), 120);
    for (int k = 0; k < lesson::kAdditionCount; ++k)
        bottomPanel_.SetValue(k + 1, model_.Counts()[static_cast<std::size_t>(k)], 0);
    if (report.caughtSound) caughtSound_.Play();
    if (report.brickSound) brickSound_.Play();
    if (report.panelSlideOut) bottomPanel_.SlideOut();
    // Only the shown frame stays in video memory.
    if (report.leftState >= 0)
        dragonFrames_[static_cast<std::size_t>(report.leftState)]
                     [static_cast<std::size_t>(report.leftFrame)]
                         .Unload();

    // The fade-in takes 25 frames: the first sets 250 - 10 = 240, the last 250 - 250 = 0. The
    // count goes on afterwards because OfferDueTip waits for it to pass kTipFrames.
    if (fadeFrames_ < 25) {
        ++fadeFrames_;
        blackImage_.SetAlpha(static_cast<std::uint8_t>(250 - 10 * fadeFrames_));
    } else {
        ++fadeFrames_;
        blackImage_.SetAlpha(0);
    }
    // Until this call dragonImage_ may still point at the frame unloaded above, so it must come
    // before the returns below.
    ShowDragon();
    // A tip waits while the lesson ends: the result window comes first.
    if (report.end == lesson::LessonEnd::None && OfferDueTip()) {
        runSound_.SetVolume(0);
        return;
    }

    if (model_.DragonX() != startX) {
        const float x = model_.DragonX();
        // Maps the dragon's middle from the screen's width to -95 to 95. On a screen 1000 wide, a
        // middle at 500 gives 0 and one at 750 gives 47.
        const int pan = static_cast<int>(
            (x + dragonImage_.GetWidth() / 2) / static_cast<float>(ScreenWidth) * 190 - 95);
        for (CKSound* sound : {&runSound_, &brickSound_, &caughtSound_})
            sound->SetPanning(pan);
        runSound_.SetVolume(100);
    } else {
        runSound_.SetVolume(0);
    }
    if (report.end != lesson::LessonEnd::None) EndLesson(report.end);
}

bool CSceneTeachBeasty::OfferDueTip() {
    if (fadeFrames_ <= kTipFrames || TeachBeastyTutorial.showStep == nullptr) return false;
    if (!SubSceneIsBuilt(SubSceneIdTutorial)) return false;
    if (CKEngine::GetCurrentSubScene() != SubSceneIdNone) return false;
    // The third tip is about the lemon, shown only once the player has it.
    for (int step = 0; step < 3; ++step) {
        // One tip is opened per call. A seen tip is skipped, so the next one comes up in a later
        // frame, once the panel has closed.
        if (TeachBeastyHintShown[static_cast<std::size_t>(step)] != 0) continue;
        if (step == 2 && UpgradeLevels[kLemonUpgrade] == 0) continue;
        TeachBeastyTutorial.showStep(step);
        return true;
    }
    return false;
}

void CSceneTeachBeasty::EndLesson(lesson::LessonEnd end) {
    // Built before ApplyResult gets the wallet, so the lines start from the amount the player had
    // before any reward.
    result_ = lesson::BuildResult(end, model_.Counts(), model_.Timer(), Wallet);
    SubSceneComplete.SetTitle(Text(result_.title));
    SubSceneComplete.SetResult(result_.won, false);
    // The result window is one shared object, so lines from an earlier use must go first.
    SubSceneComplete.ClearLines();
    for (const lesson::ResultLine& line : result_.lines) {
        if (line.empty) {
            SubSceneComplete.AddEmptyLine();
            continue;
        }
        SubSceneComplete.AddLine(Text(line.label), line.suffix >= 0 ? Text(line.suffix) : WString(),
                                 line.start, line.target, line.goal);
    }
    // The profile is saved only when ApplyResult reports true. A failed save is logged and the
    // result window still opens.
    if (lesson::ApplyResult(result_, model_.Counts(), DragonAdditions, Wallet) &&
        !CStorage::SaveProfile())
        LogFormat(LogError, u"CSceneTeachBeasty: the learned addition could not be saved");
    cursorImage_.Hide();
    music_.FadeOut(1);
    runSound_.Stop();
    if (SubSceneIsBuilt(SubSceneIdLevelComplete)) CKEngine::RunSubScene(SubSceneIdLevelComplete);
}

void CSceneTeachBeasty::DimAll() {
    // Hidden items are greyed too, so UndimAll can restore everything without asking the model
    // which slots are in use.
    backImage_.EnableGrayscale();
    for (CKCImage& item : itemImages_)
        item.EnableGrayscale();
    dragonImage_.EnableGrayscale();
    bottomPanel_.Dim();
}

void CSceneTeachBeasty::UndimAll() {
    backImage_.DisableGrayscale();
    for (CKCImage& item : itemImages_)
        item.DisableGrayscale();
    dragonImage_.DisableGrayscale();
    bottomPanel_.Undim();
}

void CSceneTeachBeasty::OnFocusLost() {
    // The release may come while another window has the pointer: the drag ends here.
    dragging_ = false;
    blackImage_.SetAlpha(100);
    blackImage_.Show();
    pausedImage_.Show();
}

void CSceneTeachBeasty::OnFocusGained() {
    // Hides the veil even if the fade-in was still running; Update then changes only its alpha,
    // and the rest of that fade is not seen.
    blackImage_.Hide();
    pausedImage_.Hide();
}
