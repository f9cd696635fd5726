/*
 * Runs the open, wait and leave cycle of a small panel: three strips unroll over a dimmed scene,
 * then a frame with the title and contents fades in, and leaving reverses this. The shared
 * PanelCounter is the clock: Open sets it to 0, Update advances it except while the panel waits
 * for a choice, and its ranges decide what moves. Hooks such as AddContents, OpenContents,
 * OnButton and EndStep supply the rest. Initialize must come before Open, which assigns the
 * textures loaded there.
 */
#include "game/panels/CSmallPanel.h"

#include <algorithm>

#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"

namespace {

constexpr float kPanelWidth = 580;
constexpr KColor kWhite{255, 255, 255};
constexpr KColor kBlack{0, 0, 0};

std::uint8_t ToAlpha(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

void SetupPanelButtonCaption(CKCBlinkButton& button, WStringView text, float scale, float outline) {
    button.SetCaption(text, &GameFont, scale, AlignCenter, kWhite, OutlineOneCopy, kBlack, outline);
}

CSmallPanel::CSmallPanel(int id, std::int32_t height, const char* section)
    : id_(id), height_(height), section_(section) {}

float CSmallPanel::FrameX() const {
    // The integer division keeps the panel on whole pixels: a screen 1023 wide gives 443 / 2 =
    // 221.
    return static_cast<float>((static_cast<int>(ScreenWidth) - 580) / 2);
}
float CSmallPanel::FrameY() const {
    return static_cast<float>((static_cast<int>(ScreenHeight) - height_) / 2);
}

void CSmallPanel::Initialize() {
    AddComponent(&dimImage_);
    AddComponent(&topImage_);
    AddComponent(&middleImage_);
    AddComponent(&bottomImage_);
    panelFrame_.AddChild(&lineImages_[0]);
    panelFrame_.AddChild(&lineImages_[1]);
    panelFrame_.AddChild(&titleLabel_);
    // The contents join the frame before the frame joins the scene and before the base Initialize
    // runs; keep new children in this part.
    AddContents();
    AddComponent(&panelFrame_);
    AddComponent(&cursorImage_);
    CKScene::Initialize();

    blackTexture_.LoadFromResourcePath(u"/Black");
    topTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Top");
    middleTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Middle");
    bottomTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Bottom");
    lineTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Line");
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");

    titleLabel_.Setup(&GameFont, 0.7f, 255, kWhite, AlignCenter,
                      CKXMLConfig::GetTranslation(section_, 0));
    titleLabel_.SetOutline(OutlineOneCopy, kBlack, 1.0f);
}

void CSmallPanel::SetupButton(CKCBlinkButton& button, std::int32_t textId) {
    SetupPanelButtonCaption(button, CKXMLConfig::GetTranslation(section_, textId), 0.5f, 2.0f);
    // The callback captures this, so the panel must outlive any click on the button.
    button.SetOnClick([this](CKCBlinkButton* pressed) { OnButton(pressed); });
}

void CSmallPanel::Open() {
    CKScene::Open();
    dimImage_.SetTexture(&blackTexture_);
    dimImage_.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    for (CKCImage& line : lineImages_)
        line.SetTexture(&lineTexture_);
    lineImages_[0].SetPosition(130, 20);
    lineImages_[1].SetPosition(130, 80);
    panelFrame_.SetRect(KRect(FrameX(), FrameY(), kPanelWidth, static_cast<float>(height_)));
    // The frame stays invisible until the strips have unrolled; Update fades it in from count 26.
    panelFrame_.SetAlpha(0);
    titleLabel_.SetRect(KRect(50, 22, 480, 50));
    titleLabel_.SetText(CKXMLConfig::GetTranslation(section_, 0));
    topImage_.SetTexture(&topTexture_);
    middleImage_.SetTexture(&middleTexture_);
    bottomImage_.SetTexture(&bottomTexture_);
    // The first Update lays the strips out before the panel is drawn.
    LayoutStrips(0);
    cursorImage_.SetTexture(&arrowTexture_);
    cursorImage_.SetPosition(MouseX, MouseY);
    cursorImage_.Hide();
    PanelCounter = 0;
    NextAnswer = 0;
    Choice = 0;
    // Runs after the counter and both answers are cleared, so values that it sets for them are
    // kept.
    OpenContents();
    // After the contents: the quit confirmation takes its opener's fields there.
    dimImage_.SetAlpha(DimAtOpen());
    for (CKComponent* child : panelFrame_.GetChildren().Items()) {
        // Only blink buttons that are direct children of the frame are refreshed; for other
        // components the cast gives null.
        if (auto* button = dynamic_cast<CKCBlinkButton*>(child)) button->Refresh();
    }
    if (PlaysAppearSound()) PanelAppearSound.Play();
}

void CSmallPanel::LayoutStrips(std::int32_t c) {
    const float cx = FrameX();
    const float cy = FrameY();
    const float extra = static_cast<float>(height_ - 274);  // 100 for the pause panel
    float topY, middleY, middleH, bottomY;
    if (c >= 0 && c <= 24) {
        const float u = static_cast<float>(c);
        // Each step moves the top strip up 5 and the bottom one down 5 while the middle grows by
        // 10, so the three stay joined. At c = 24 the top is at cy + 1 and the middle is 248 +
        // extra high, exactly the open layout below.
        topY = cy + 121 - 5 * u;
        middleY = cy + 137 - 5 * u;
        middleH = 10 * u + 8 + extra;
        bottomY = cy + 145 + extra + 5 * u;
    } else {
        // Rolled up by d steps from the open layout (d = 0: fully open).
        const float d = c >= 106 ? static_cast<float>(std::min(c, 129) - 105) : 0.0f;
        // At c = 129, d is 24 and the strips are back where c = 0 had them.
        topY = cy + 1 + 5 * d;
        middleY = cy + 17 + 5 * d;
        middleH = 248 + extra - 10 * d;
        bottomY = cy + 265 + extra - 5 * d;
    }
    topImage_.SetRect(KRect(cx, topY, kPanelWidth, 16));
    // A panel less than 266 high would get a negative height when rolled up.
    middleImage_.SetRect(KRect(cx, middleY, kPanelWidth, std::max(middleH, 0.0f)));
    bottomImage_.SetRect(KRect(cx, bottomY, kPanelWidth, 8));
}

void CSmallPanel::Update() {
    CKScene::Update();
    std::int32_t c = PanelCounter;
    const bool waiting = c > 30 && c < PanelLeaving;
    if (CKEngine::IsMouseInScreen() && CustomCursor != 0 && waiting) {
        cursorImage_.SetPosition(MouseX, MouseY);
        cursorImage_.Show();
    } else {
        cursorImage_.Hide();
        if (CustomCursor == 0 && waiting) CKEngine::ShowCursor(true);
    }
    // The count stops at 31 and holds there until it is set to PanelLeaving or more.
    if (c <= 30 || c >= PanelLeaving) ++c;
    PanelCounter = c;

    if (c <= 25) {
        for (CKCImage* strip : {&topImage_, &middleImage_, &bottomImage_})
            strip->SetAlpha(ToAlpha(10 * c));
        const int dim = DimAppearing(c);
        // A negative value from the hook means that the dimming is left as it is.
        if (dim >= 0) dimImage_.SetAlpha(ToAlpha(dim));
        // Count 25 only raises the strips' alpha to 250; their layout was complete at 24.
        if (c <= 24) LayoutStrips(c);
    } else if (c <= 30) {
        // Goes from 50 at count 26 to 250 at count 30.
        panelFrame_.SetAlpha(ToAlpha((c - 25) * 50));
        if (CustomCursor == 0) CKEngine::ShowCursor(true);
    } else if (c >= PanelLeaving && c <= 105) {
        panelFrame_.SetAlpha(ToAlpha(255 - (c - PanelLeaving) * 50));
        // A choice made while the strip was still unrolling leaves from the open layout.
        LayoutStrips(25);
    } else if (c >= 106 && c <= 130) {
        panelFrame_.SetAlpha(0);
        const int dim = DimLeaving(c);
        if (dim >= 0) dimImage_.SetAlpha(ToAlpha(dim));
        // Continues down from the 250 reached on opening: 240 at count 106, 0 at count 130.
        for (CKCImage* strip : {&topImage_, &middleImage_, &bottomImage_})
            strip->SetAlpha(ToAlpha(250 - 10 * (c - 105)));
        if (c <= 129) LayoutStrips(c);
    }
    // From here on EndStep takes over the frame, and AfterAnimation runs only in frames before
    // this point.
    if (c >= PanelActing) {
        EndStep();
        return;
    }
    AfterAnimation();
}

void CSmallPanel::HandleEvent(CKEvent event) {
    CKCBlinkButton* fallback = DefaultButton();
    // Without a default button there are no shortcuts, and the panel can be answered only through
    // its own controls.
    if (fallback != nullptr) {
        bool shortcut = false;
        if (event.type == EventKeyPress && event.KeyCode() == KeyCodeEscape) shortcut = true;
        if (event.type == EventMouseDown) {
            if (event.button == EventButtonRight) shortcut = true;
            // A right click counts anywhere, but a left click only outside the frame, where it
            // cannot be meant for a button.
            if (event.button == EventButtonLeft && !panelFrame_.HitTest(event.x, event.y))
                shortcut = true;
        }
        // Takes the same path as a real press. The counter is not checked here, so this can also
        // happen while the strips are still unrolling.
        if (shortcut) OnButton(fallback);
    }
    // The base class gets the event even after a shortcut has used it.
    CKScene::HandleEvent(event);
}
