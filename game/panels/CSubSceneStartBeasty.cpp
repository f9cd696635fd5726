/*
 * Offers a dragon lesson in a folding shop window and takes the payment for it. Open loads the
 * art, works out the offer and starts a chain of states that Update advances: unfold, fade in,
 * shown, fade out, fold. OnButton acts in the shown state alone and begins the way out. The flag
 * lessonBought_ carries a payment from the press to the end of the fold, where Update saves the
 * profile and runs the lesson; if Close comes first, the flag triggers a refund.
 */
#include "game/panels/CSubSceneStartBeasty.h"

#include <initializer_list>

#include "engine/base/FormatString.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "game/panels/CSubSceneBuyUpgrade.h"
#include "game/rules/ProfileVariables.h"
#include "game/rules/ShopTables.h"
#include "game/save/CStorage.h"
#include "game/shared/GameGlobals.h"

CSubSceneStartBeasty SubSceneStartBeasty;

namespace {

constexpr std::uint32_t ContentsFadeFrames = ShopWindowFrame::kContentsFadeFrames;
constexpr int FramesPerGroup = 10;

// Widens the tail one char at a time, which is correct for plain ASCII names.
WString TeachBeastyPath(const char* tail) {
    WString path = u"/TeachBeasty/";
    for (const char* c = tail; *c != '\0'; ++c)
        path.push_back(static_cast<char16_t>(*c));
    return path;
}

}  // namespace

CSubSceneStartBeasty::CSubSceneStartBeasty() = default;
CSubSceneStartBeasty::~CSubSceneStartBeasty() = default;

void CSubSceneStartBeasty::Initialize() {
    window_.Attach(*this);
    for (CKComponent* child :
         std::initializer_list<CKComponent*>{&dragonImage_, &runnerImage_, &border_, &priceCaption_,
                                             &priceLine_, &learnedCaption_, &toLearnCaption_})
        window_.frame.AddChild(child);
    for (CKCImage& icon : icons_)
        window_.frame.AddChild(&icon);
    window_.frame.AddChild(&startButton_);
    window_.frame.AddChild(&cancelButton_);
    CKScene::Initialize();

    window_.LoadArt();
    auto onClick = [this](CKCBlinkButton* clicked) { OnButton(clicked); };
    SetupWindowButton(startButton_, "StartTrain", 2, onClick);
    SetupWindowButton(cancelButton_, "StartTrain", 3, onClick);
    StyleWindowLabel(priceCaption_, 0.5f, AlignRight);
    StyleWindowLabel(learnedCaption_, 0.5f, AlignRight);
    StyleWindowLabel(toLearnCaption_, 0.5f, AlignRight);
    StyleWindowLabel(priceLine_, 0.5f, AlignLeft);
    priceCaption_.SetText(CKXMLConfig::GetTranslation("StartTrain", 1));
    learnedCaption_.SetText(CKXMLConfig::GetTranslation("StartTrain", 4));
    toLearnCaption_.SetText(CKXMLConfig::GetTranslation("StartTrain", 5));
}

void CSubSceneStartBeasty::Open() {
    nextSceneId_ = 0;
    // Each group of the dragon's loop is a run of colour entries sharing one run of masks.
    static const char* const groupStarts[] = {"Start/00", "Start/10", "Start/20", "Start/30",
                                              "Start/40"};
    // Five groups of ten fill the 50 dragon frames: group 2, step 3 lands at index 23. The mask
    // lookup restarts at its first entry for each group, while the colours go on from the group's
    // own start.
    for (int g = 0; g < 5; ++g) {
        CKResource* colors = FindResource(TeachBeastyPath(groupStarts[g]));
        CKResource* mask = FindResource(TeachBeastyPath("Start/m0"));
        for (int f = 0; f < FramesPerGroup; ++f) {
            CKTexture& texture = dragonFrames_[static_cast<std::size_t>(g * FramesPerGroup + f)];
            if (colors != nullptr && mask != nullptr) texture.LoadFromDoubleResource(colors, mask);
            // Once a lookup or a step yields null, that pointer stays null for the rest of the
            // group, and the remaining frames are not loaded instead of dereferencing it.
            colors = colors != nullptr ? colors->GetNeighbour(1) : nullptr;
            mask = mask != nullptr ? mask->GetNeighbour(1) : nullptr;
        }
    }
    // Two runs of eight make one 16-frame loop: the second is loaded at offset 8, directly behind
    // the first.
    CKTexture::LoadFromMultiResourcePath(runnerFrames_.data(), u"/TeachBeasty/Runright", 8);
    CKTexture::LoadFromMultiResourcePath(runnerFrames_.data() + 8, u"/TeachBeasty/RunrightTake", 8);
    for (int i = 0; i < lesson::kAdditionCount; ++i) {
        WString path = TeachBeastyPath("Panel/");
        for (const char* c = lesson::kAdditionWords[static_cast<std::size_t>(i)]; *c; ++c)
            path.push_back(static_cast<char16_t>(*c));
        iconTextures_[static_cast<std::size_t>(i)].LoadFromResourcePath(path);
    }
    borderTexture_.LoadFromResourcePath(u"/TeachBeasty/Start/Border");
    lessonSound_.Initialize(u"/Sounds/Shop/DragonMouseOver", 1, true, 255, false);
    CKScene::Open();

    window_.Open(CKXMLConfig::GetTranslation("StartTrain", 0));
    border_.SetTexture(&borderTexture_);
    border_.SetPosition(210, 100);
    dragonImage_.SetTexture(&dragonFrames_[0]);
    // Takes its rectangle from the border, so the border needs its texture and position first.
    dragonImage_.SetRect(border_.GetRect());
    runnerImage_.SetTexture(&runnerFrames_[0]);
    runnerImage_.SetPosition(350, 105);
    priceCaption_.SetRect(KRect(20, 350, 450, 40));
    priceLine_.SetRect(KRect(490, 350, 450, 40));
    learnedCaption_.SetRect(KRect(20, 390, 450, 40));
    toLearnCaption_.SetRect(KRect(20, 430, 450, 40));
    startButton_.SetRect(KRect(20, 480, 920, 40));
    cancelButton_.SetRect(KRect(20, 530, 920, 40));

    float x = 490;
    for (int i = 0; i < lesson::kAdditionCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        CKCImage& icon = icons_[k];
        icon.SetTexture(&iconTextures_[k]);
        // An addition whose upgrade level is zero gets no icon. The levels for the additions start
        // at index 11, so k = 2 reads UpgradeLevels[13].
        if (UpgradeLevels[11 + k] != 0)
            icon.Show();
        else
            icon.Hide();
        // The height picks the row: 392 lies beside the learned caption at 390, and 432 beside the
        // one for additions still to learn at 430.
        icon.SetPosition(x, DragonAdditions[k] != 0 ? 392 : 432);
        // Advances for hidden icons too, so an addition keeps its column whichever others are
        // shown.
        x += icon.GetRect().w;
    }
    // The offer is fixed here for the whole opening; the price line, the payment and a refund in
    // Close all use this copy.
    offer_ = lesson::OfferLesson(LessonPrice, DragonAdditions, Wallet);
    priceLine_.SetText(offer_.priceShown ? FormatText(u"\u00AA%d / \u00AA%d", offer_.price, Wallet)
                                         : WString());
    if (offer_.startOffered) {
        startButton_.Show();
        startButton_.Enable();
    } else {
        startButton_.Hide();
        startButton_.Disable();
    }
    cancelButton_.Show();
    cancelButton_.Enable();
    // The contents stay transparent while the window unfolds; the fade-in state raises them.
    SetContentsAlpha(0);

    // Outside the shop the panel brings its own sound, started silent so that Update can fade it
    // in. In the shop, Update raises the shop's hover sound instead.
    if (CKEngine::GetCurrentScene() != SceneIdShop) {
        lessonSound_.SetVolume(0);
        lessonSound_.Play();
    }
    PanelAppearSound.Play();
    panelState_ = LessonStartOpening;
    animCounter_ = 0;
    lessonBought_ = 0;
}

void CSubSceneStartBeasty::Close() {
    // Closed while folding away after the start, by the end of the program: the lesson paid
    // for will not run, so its price goes back before the profile is saved at the end.
    if (lessonBought_ != 0) {
        Wallet += offer_.price;
        // Cleared with the refund, so that another Close cannot pay the money back twice.
        lessonBought_ = 0;
    }
    if (CKEngine::GetCurrentScene() != SceneIdShop) lessonSound_.Stop();
    CKScene::Close();
}

void CSubSceneStartBeasty::SetContentsAlpha(std::uint8_t alpha) {
    for (CKComponent* part : std::initializer_list<CKComponent*>{
             &window_.title, &window_.titleLine, &dragonImage_, &runnerImage_, &border_,
             &priceCaption_, &priceLine_, &learnedCaption_, &toLearnCaption_, &startButton_,
             &cancelButton_})
        part->SetAlpha(alpha);
    for (CKCImage& icon : icons_)
        icon.SetAlpha(alpha);
}

void CSubSceneStartBeasty::Update() {
    ++animCounter_;
    const std::uint32_t t = animCounter_;
    window_.UpdatePointer(panelState_ == LessonStartShown);
    CKSound* background =
        CKEngine::GetCurrentScene() == SceneIdShop ? BuyUpgradeArt.hoverSound : &lessonSound_;
    // Ten per update, so a sound starting at 0 reaches 100 after ten updates.
    if (background != nullptr && background->GetVolume() < 100)
        background->SetVolume(background->GetVolume() + 10);

    switch (panelState_) {
        case LessonStartOpening:
            // Each state counts its own time: the counter returns to 0 at every change, so the
            // next state's first update sees t = 1.
            if (window_.StepUnfold(t)) {
                panelState_ = LessonStartFadingIn;
                animCounter_ = 0;
            }
            break;
        case LessonStartFadingIn:
            if (t <= ContentsFadeFrames) {
                // The product has to fit in a byte, which holds up to t = 10 (250); t = 4 gives
                // 100.
                SetContentsAlpha(static_cast<std::uint8_t>(25 * t));
            } else {
                panelState_ = LessonStartShown;
                animCounter_ = 0;
                if (!CustomCursor) CKEngine::ShowCursor(true);
            }
            break;
        case LessonStartShown:
            // Pictures change every tenth update: t = 10 shows frame 1, and the dragon is back at
            // frame 0 at t = 500, the runner at t = 160. The two loops therefore drift against
            // each other.
            if (t % 10 == 0) {
                dragonImage_.ReplaceTexture(&dragonFrames_[(t / 10) % kLessonDragonFrames]);
                runnerImage_.ReplaceTexture(&runnerFrames_[(t / 10) % kLessonRunnerFrames]);
            }
            break;
        case LessonStartFadingOut:
            if (t <= ContentsFadeFrames) {
                SetContentsAlpha(static_cast<std::uint8_t>(255 - 25 * t));
            } else {
                // The ramp need not end at zero (t = 10 gives 5), so the contents are cleared
                // outright before the window folds.
                SetContentsAlpha(0);
                animCounter_ = 0;
                panelState_ = LessonStartClosing;
                PanelDisappearSound.Play();
            }
            break;
        case LessonStartClosing:
            if (window_.StepFold(t)) {
                panelState_ = LessonStartOpening;
                animCounter_ = 0;
                // The lesson is paid for: the payment goes to disk before the lesson starts.
                const bool run = lessonBought_ != 0;
                // Cleared before the lesson is run: from here the payment is final, and a Close
                // that follows must not refund it.
                lessonBought_ = 0;
                // Runs after a cancel as well, as both ways out end in this state.
                CStorage::SaveProfile();
                // GetNextScene reports this value, which is how the panel asks to be closed; until
                // now it has returned the 0 set by Open.
                nextSceneId_ = SubSceneIdClose;
                if (run) {
                    MainMusic.Stop();
                    CKEngine::RunScene(SceneIdTeachBeasty);
                }
                return;
            }
            break;
        default:
            break;
    }
    CKScene::Update();
}

void CSubSceneStartBeasty::OnButton(CKCBlinkButton* button) {
    // One choice per opening: a second press while the panel folds away would pay again.
    if (panelState_ != LessonStartShown) return;
    if (button == &startButton_) {
        // With a zero price or a refused payment the press is dropped: the panel stays open and
        // both buttons keep working.
        if (offer_.price == 0 || !lesson::PayForLesson(offer_, Wallet)) return;
        lessonBought_ = 1;
        MainMusic.FadeOut(1.0f);
    } else if (button != &cancelButton_) {
        return;
    }
    // Start and cancel share the same way out; from here lessonBought_ is what tells them apart.
    animCounter_ = 0;
    panelState_ = LessonStartFadingOut;
}
