/*
 * Builds and animates the panel that the shop's windows share. Attach, LoadArt and Open prepare
 * the parts, with LoadArt before Open because the title's font is needed to measure it. The window
 * then counts frames itself and passes the count to StepUnfold or StepFold until one returns true;
 * both place the strips through PlacePanel.
 */
#include "game/panels/ShopWindowFrame.h"

#include <utility>

#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/DrawnPointer.h"
#include "game/shared/GameGlobals.h"

namespace {

constexpr KColor White{255, 255, 255};
constexpr KColor Black{0, 0, 0};

}  // namespace

void ShopWindowFrame::Attach(CKScene& scene) {
    scene.AddComponent(&dimming);
    scene.AddComponent(&frame);
    scene.AddComponent(&cursor);
    for (CKComponent* child :
         std::initializer_list<CKComponent*>{&top, &middle, &bottom, &title, &titleLine})
        frame.AddChild(child);
}

void ShopWindowFrame::LoadArt() {
    lineTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Line");
    topTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Top");
    middleTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Middle");
    bottomTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Bottom");
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    blackTexture_.LoadFromResourcePath(u"/Black");
    cursor.SetTexture(&arrowTexture_);
    StyleWindowLabel(title, 0.8f, AlignCenter);
}

void ShopWindowFrame::Open(const WString& text) {
    title.SetRect(KRect(20, 25, 920, 40));
    title.SetText(text);
    const float w = title.GetTextWidth();
    titleLine.SetTexture(&lineTexture_);
    // Reaches 20 pixels past the text on each side and keeps the title's centre at 480: a text 200
    // wide gets a line from 360 to 600.
    titleLine.SetRect(KRect(460 - w / 2, 80, w + 40, 7));

    cursor.Hide();
    cursor.SetPosition(MouseX, MouseY);
    dimming.SetTexture(&blackTexture_);
    dimming.SetRect(KRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight)));
    dimming.SetAlpha(0);
    frame.SetRect(KRect((ScreenWidth - kWidth) / 2, 68, kWidth, kHeight));
    top.SetTexture(&topTexture_);
    middle.SetTexture(&middleTexture_);
    bottom.SetTexture(&bottomTexture_);
    PlacePanel(0);
    SetStripsAlpha(0);
}

void ShopWindowFrame::UpdatePointer(bool shown) {
    UpdateDrawnPointer(cursor, shown);
}

// The limit of 25 keeps the alpha within a byte: 10 * 25 is 250, while 26 would wrap. The dim
// stops at 100, and the strips unfold for ten more frames.
bool ShopWindowFrame::StepUnfold(std::uint32_t t) {
    if (t <= 25) {
        dimming.SetAlpha(static_cast<std::uint8_t>(4 * t));
        SetStripsAlpha(static_cast<std::uint8_t>(10 * t));
    }
    if (t <= kUnfoldFrames) PlacePanel(static_cast<int>(t));
    return t > kUnfoldFrames;
}

bool ShopWindowFrame::StepFold(std::uint32_t t) {
    // This has to come first, as the unsigned subtraction below would wrap for a larger t.
    if (t > kUnfoldFrames) return true;
    PlacePanel(static_cast<int>(kUnfoldFrames - t));
    // The strips keep their alpha through frame 10, then drop from 240 at frame 11 to 0 at frame
    // 35.
    if (t > kContentsFadeFrames)
        SetStripsAlpha(static_cast<std::uint8_t>(10 * (kUnfoldFrames - t)));
    return false;
}

// The middle strip's lower edge is always the bottom strip's top: at 0 it covers 300 to 308, at 35
// it covers 20 to 588. Changing one factor of 8 without the others opens a gap.
void ShopWindowFrame::PlacePanel(int unfold) {
    const float u = static_cast<float>(unfold);
    top.SetPosition(0, 284 - 8 * u);
    middle.SetRect(KRect(0, 300 - 8 * u, kWidth, 16 * u + 8));
    bottom.SetPosition(0, 308 + 8 * u);
}

void ShopWindowFrame::SetStripsAlpha(std::uint8_t alpha) {
    for (CKCImage* part : {&top, &middle, &bottom})
        part->SetAlpha(alpha);
}

void StyleWindowLabel(CKCLabel& label, float scale, std::int32_t align) {
    label.SetFont(&GameFont);
    label.SetScale(scale);
    label.SetAlign(align);
    label.SetColor(White);
    label.SetOutline(OutlineOneCopy, Black, 1.0f);
}

void SetupWindowButton(CKCBlinkButton& button, const char* section, int text,
                       CKCBlinkButton::Callback onClick) {
    button.SetCaption(CKXMLConfig::GetTranslation(section, text), &GameFont, 0.6f, AlignCenter,
                      White, OutlineOneCopy, Black, 2.0f);
    // onClick is taken by value, so it can be moved on to the button.
    button.SetOnClick(std::move(onClick));
}
