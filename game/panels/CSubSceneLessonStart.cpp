/*
 * Offers a dragon lesson at a price and, if it is accepted, pays for it and starts it. Open loads
 * the pictures, works out the offer and resets the state; Update then steps through opening,
 * fading in, shown, fading out and closing, restarting animCounter_ at each change. A button press
 * only records the choice and begins the fade-out. The payment, the profile save and the scene
 * change wait for the end of the closing, and they use the offer computed in Open.
 */
#include "game/panels/CSubSceneLessonStart.h"

#include <initializer_list>

#include "engine/base/FormatString.h"
#include "engine/base/Screen.h"
#include "engine/config/XMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/core/MouseState.h"
#include "engine/data/ResourceFile.h"
#include "game/panels/CSubSceneBuyUpgrade.h"
#include "game/rules/ProfileVariables.h"
#include "game/rules/ShopTables.h"
#include "game/save/CStorage.h"
#include "game/shared/GameGlobals.h"

CSubSceneLessonStart SubSceneLessonStart;

namespace {

constexpr KColor White{255, 255, 255};
constexpr KColor Black{0, 0, 0};
constexpr float FrameWidth = 960;
constexpr float FrameHeight = 600;
constexpr std::uint32_t PanelUnfoldFrames = 35;
constexpr std::uint32_t ContentsFadeFrames = 10;
constexpr int FramesPerGroup = 10;

void StyleLabel(CKCLabel& label, float scale, std::int32_t align) {
    label.SetFont(&GameFont);
    label.SetScale(scale);
    label.SetAlign(align);
    label.SetColor(White);
    label.SetOutline(OutlineOneCopy, Black, 1.0f);
}

// Widens the tail character by character, which is right for plain ASCII paths only.
WString TeachBeastyPath(const char* tail) {
    WString path = u"/TeachBeasty/";
    for (const char* c = tail; *c != '\0'; ++c)
        path.push_back(static_cast<char16_t>(*c));
    return path;
}

}  // namespace

CSubSceneLessonStart::CSubSceneLessonStart() = default;
CSubSceneLessonStart::~CSubSceneLessonStart() = default;

void CSubSceneLessonStart::Initialize() {
    AddComponent(&dimming_);
    for (CKComponent* child : std::initializer_list<CKComponent*>{
             &panelTop_, &panelMiddle_, &panelBottom_, &title_, &titleLine_, &dragonImage_,
             &runnerImage_, &border_, &priceCaption_, &priceLine_, &learnedCaption_,
             &toLearnCaption_})
        frame_.AddChild(child);
    for (CKCImage& icon : icons_)
        frame_.AddChild(&icon);
    frame_.AddChild(&startButton_);
    frame_.AddChild(&cancelButton_);
    AddComponent(&frame_);
    AddComponent(&cursorImage_);
    CKScene::Initialize();

    lineTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Line");
    topTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Top");
    middleTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Middle");
    bottomTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Bottom");
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    blackTexture_.LoadFromResourcePath(u"/Black");
    cursorImage_.SetTexture(&arrowTexture_);

    StyleLabel(title_, 0.8f, AlignCenter);
    auto button = [this](CKCBlinkButton& target, int text) {
        target.SetCaption(CKXMLConfig::GetTranslation("StartTrain", text), &GameFont, 0.6f,
                          AlignCenter, White, OutlineOneCopy, Black, 2.0f);
        // The stored callback captures this and nothing local, and receives the pressed button as
        // its argument, so it stays valid after Initialize returns.
        target.SetOnClick([this](CKCBlinkButton* clicked) { OnButton(clicked); });
    };
    button(startButton_, 2);
    button(cancelButton_, 3);
    StyleLabel(priceCaption_, 0.5f, AlignRight);
    StyleLabel(learnedCaption_, 0.5f, AlignRight);
    StyleLabel(toLearnCaption_, 0.5f, AlignRight);
    StyleLabel(priceLine_, 0.5f, AlignLeft);
    priceCaption_.SetText(CKXMLConfig::GetTranslation("StartTrain", 1));
    learnedCaption_.SetText(CKXMLConfig::GetTranslation("StartTrain", 4));
    toLearnCaption_.SetText(CKXMLConfig::GetTranslation("StartTrain", 5));
}

void CSubSceneLessonStart::Open() {
    nextSceneId_ = 0;
    // Each group of the dragon's loop is a run of colour entries sharing one run of masks.
    static const char* const groupStarts[] = {"Start/00", "Start/10", "Start/20", "Start/30",
                                              "Start/40"};
    for (int g = 0; g < 5; ++g) {
        // Frame 23, for example, combines the entry three past "Start/20" with the mask three past
        // "Start/m0". If an entry is not found, its pointer stays null for the rest of the group
        // and those frames are not loaded.
        CKResource* colors = FindResource(TeachBeastyPath(groupStarts[g]));
        CKResource* mask = FindResource(TeachBeastyPath("Start/m0"));
        for (int f = 0; f < FramesPerGroup; ++f) {
            CKTexture& texture = dragonFrames_[static_cast<std::size_t>(g * FramesPerGroup + f)];
            if (colors != nullptr && mask != nullptr) texture.LoadFromDoubleResource(colors, mask);
            colors = colors != nullptr ? colors->GetNeighbour(1) : nullptr;
            mask = mask != nullptr ? mask->GetNeighbour(1) : nullptr;
        }
    }
    // The two runs fill one array, frames 0 to 7 and then 8 to 15, so the shown state plays them
    // in sequence.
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

    title_.SetRect(KRect(20, 25, 920, 40));
    title_.SetText(CKXMLConfig::GetTranslation("StartTrain", 0));
    const float w = title_.GetTextWidth();
    titleLine_.SetTexture(&lineTexture_);
    titleLine_.SetRect(KRect(460 - w / 2, 80, w + 40, 7));
    border_.SetTexture(&borderTexture_);
    border_.SetPosition(210, 100);
    dragonImage_.SetTexture(&dragonFrames_[0]);
    // Copies the border's rectangle, so the border needs its texture and position first.
    dragonImage_.SetRect(border_.GetRect());
    runnerImage_.SetTexture(&runnerFrames_[0]);
    runnerImage_.SetPosition(350, 105);
    priceCaption_.SetRect(KRect(20, 350, 450, 40));
    priceLine_.SetRect(KRect(490, 350, 450, 40));
    learnedCaption_.SetRect(KRect(20, 390, 450, 40));
    toLearnCaption_.SetRect(KRect(20, 430, 450, 40));
    startButton_.SetRect(KRect(20, 480, 920, 40));
    cancelButton_.SetRect(KRect(20, 530, 920, 40));

    cursorImage_.Hide();
    cursorImage_.SetPosition(MouseX, MouseY);
    dimming_.SetTexture(&blackTexture_);
    dimming_.SetRect(
        KRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight)));
    dimming_.SetAlpha(0);
    frame_.SetRect(KRect((ScreenWidth - FrameWidth) / 2, 68, FrameWidth, FrameHeight));
    panelTop_.SetTexture(&topTexture_);
    panelMiddle_.SetTexture(&middleTexture_);
    panelBottom_.SetTexture(&bottomTexture_);
    PlacePanel(0);
    SetStripsAlpha(0);

    float x = 490;
    for (int i = 0; i < lesson::kAdditionCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        CKCImage& icon = icons_[k];
        icon.SetTexture(&iconTextures_[k]);
        // An addition whose entry in UpgradeLevels is 0 appears in neither row.
        if (UpgradeLevels[11 + k] != 0)
            icon.Show();
        else
            icon.Hide();
        // Additions the dragon has go beside the learned caption, the others one row lower. Both
        // rows share the running x, and a hidden icon also advances it, so each icon keeps its
        // column when it changes rows.
        icon.SetPosition(x, DragonAdditions[k] != 0 ? 392 : 432);
        x += icon.GetRect().w;
    }
    // Kept in a member because OnButton checks it and Update pays by it at the end; what is
    // charged follows from the offer that was displayed.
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
    SetContentsAlpha(0);

    // In the shop Update raises the shop's own hover sound instead. Elsewhere this sound starts
    // silent and gains 10 per update, so it reaches 100 after ten.
    if (CKEngine::GetCurrentScene() != SceneIdShop) {
        lessonSound_.SetVolume(0);
        lessonSound_.Play();
    }
    PanelAppearSound.Play();
    panelState_ = LessonStartOpening;
    animCounter_ = 0;
    lessonBought_ = 0;
}

void CSubSceneLessonStart::Close() {
    // Uses the same condition as Open, so the shop's sound is left running.
    if (CKEngine::GetCurrentScene() != SceneIdShop) lessonSound_.Stop();
    CKScene::Close();
}

// The strips always meet: the middle ends at 308 + 8u, exactly where the bottom begins. At 0 the
// middle is 8 high; at 35 it starts at 20, is 568 high and meets the bottom at 588.
void CSubSceneLessonStart::PlacePanel(int unfold) {
    const float u = static_cast<float>(unfold);
    panelTop_.SetPosition(0, 284 - 8 * u);
    panelMiddle_.SetRect(KRect(0, 300 - 8 * u, FrameWidth, 16 * u + 8));
    panelBottom_.SetPosition(0, 308 + 8 * u);
}

void CSubSceneLessonStart::SetStripsAlpha(std::uint8_t alpha) {
    for (CKCImage* part : {&panelTop_, &panelMiddle_, &panelBottom_})
        part->SetAlpha(alpha);
}

void CSubSceneLessonStart::SetContentsAlpha(std::uint8_t alpha) {
    for (CKComponent* part : std::initializer_list<CKComponent*>{
             &title_, &titleLine_, &dragonImage_, &runnerImage_, &border_, &priceCaption_,
             &priceLine_, &learnedCaption_, &toLearnCaption_, &startButton_, &cancelButton_})
        part->SetAlpha(alpha);
    for (CKCImage& icon : icons_)
        icon.SetAlpha(alpha);
}

void CSubSceneLessonStart::Update() {
    ++animCounter_;
    const std::uint32_t t = animCounter_;
    cursorImage_.SetPosition(MouseX, MouseY);
    // The drawn pointer appears only while the panel accepts input. Without a custom cursor the
    // system one is shown instead.
    if (panelState_ == LessonStartShown && CKEngine::IsMouseInScreen() && CustomCursor) {
        cursorImage_.Show();
    } else {
        cursorImage_.Hide();
        if (panelState_ == LessonStartShown && !CustomCursor) CKEngine::ShowCursor(true);
    }
    CKSound* background =
        CKEngine::GetCurrentScene() == SceneIdShop ? BuyUpgradeArt.hoverSound : &lessonSound_;
    // The shop's sound is held by pointer and may be null.
    if (background != nullptr && background->GetVolume() < 100)
        background->SetVolume(background->GetVolume() + 10);

    switch (panelState_) {
        case LessonStartOpening:
            // The fade ends at step 25 with the dim at 100 and the strips at 250, while the
            // unfolding goes on to step 35.
            if (t <= 25) {
                dimming_.SetAlpha(static_cast<std::uint8_t>(4 * t));
                SetStripsAlpha(static_cast<std::uint8_t>(10 * t));
            }
            if (t <= PanelUnfoldFrames) PlacePanel(static_cast<int>(t));
            if (t > PanelUnfoldFrames) {
                panelState_ = LessonStartFadingIn;
                animCounter_ = 0;
            }
            break;
        case LessonStartFadingIn:
            if (t <= ContentsFadeFrames) {
                // Reaches 250 at step 10; the eleventh update switches to the shown state, the
                // only one in which OnButton accepts a press.
                SetContentsAlpha(static_cast<std::uint8_t>(25 * t));
            } else {
                panelState_ = LessonStartShown;
                animCounter_ = 0;
                if (!CustomCursor) CKEngine::ShowCursor(true);
            }
            break;
        case LessonStartShown:
            if (t % 10 == 0) {
                dragonImage_.ReplaceTexture(&dragonFrames_[(t / 10) % kLessonDragonFrames]);
                runnerImage_.ReplaceTexture(&runnerFrames_[(t / 10) % kLessonRunnerFrames]);
            }
            break;
        case LessonStartFadingOut:
            if (t <= ContentsFadeFrames) {
                // Step 10 still leaves 5, so the next update sets 0 outright before the panel
                // folds.
                SetContentsAlpha(static_cast<std::uint8_t>(255 - 25 * t));
            } else {
                SetContentsAlpha(0);
                animCounter_ = 0;
                panelState_ = LessonStartClosing;
                PanelDisappearSound.Play();
            }
            break;
        case LessonStartClosing:
            if (t <= PanelUnfoldFrames) {
                PlacePanel(static_cast<int>(PanelUnfoldFrames - t));
                // Waiting until step 11 keeps the value within a byte: step 1 would give 340,
                // which wraps to 84. The strips hold their 250 until then and fall from 240 to 0
                // at step 35.
                if (t > ContentsFadeFrames)
                    SetStripsAlpha(static_cast<std::uint8_t>(10 * (PanelUnfoldFrames - t)));
            } else {
                panelState_ = LessonStartOpening;
                animCounter_ = 0;
                // Paid only now, with the save and the start of the lesson, so that no money
                // is taken for a lesson that never runs.
                const bool run = lessonBought_ != 0 && lesson::PayForLesson(offer_, Wallet);
                lessonBought_ = 0;
                // Runs after Cancel as well. It has to follow the payment so that the profile is
                // written with its outcome.
                CStorage::SaveProfile();
                nextSceneId_ = SubSceneIdClose;
                if (run) {
                    MainMusic.Stop();
                    CKEngine::RunScene(SceneIdDragonLesson);
                }
                // Skips the base update on this last step, as the panel has already given its
                // answer.
                return;
            }
            break;
        default:
            break;
    }
    CKScene::Update();
}

void CSubSceneLessonStart::OnButton(CKCBlinkButton* button) {
    // One choice per opening: a second press while the panel folds away would pay again.
    if (panelState_ != LessonStartShown) return;
    if (button == &startButton_) {
        // Without a valid offer the press is ignored and the panel stays open.
        if (offer_.price == 0 || !offer_.startOffered) return;
        // Only marks the choice; Wallet is untouched until the panel has closed. The music starts
        // fading now and is stopped when the lesson scene is run.
        lessonBought_ = 1;
        MainMusic.FadeOut(1.0f);
    } else if (button != &cancelButton_) {
        return;
    }
    // Restarted so that the fade-out begins at its first step whatever the shown state had
    // counted.
    animCounter_ = 0;
    panelState_ = LessonStartFadingOut;
}
