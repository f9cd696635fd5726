/*
 * Drives the cup popup and the cup gallery from one counter whose ranges are the states. Open
 * picks the mode from CupToShow, Update advances the counter and derives the fades and picture
 * frames from it, and HandleEvent jumps it to the start of another range. The popup and the
 * gallery's large view share the big image, the info box and the picture set, so a cup is loaded
 * and its text wrapped before either is laid out. In gallery mode the scene underneath is updated
 * and fed events through hooks that may be unset. Close releases the pictures and then their
 * packs.
 */
#include "game/panels/CSubSceneCups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "game/panels/WordWrap.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneExchange.h"

CSubSceneCups SubSceneCups;

namespace {

// The frame pieces in LayoutBox spell this width out as 32 + 536 + 32, so both must change
// together. The line width leaves 20 on either side of the text.
constexpr float kBoxWidth = 600;
constexpr float kLineWidth = 560;
constexpr int kLines = 4;
constexpr int kSceneMenu = 3;
constexpr int kSceneLevelsMap = 5;
constexpr KColor kGold{250, 180, 80};
constexpr KColor kPromptGold{248, 180, 80};
constexpr KColor kBlack{0, 0, 0};
constexpr KColor kWhite{255, 255, 255};

// Top left corners within the gallery frame, indexed by cup number; Initialize gives each cup a
// 120 by 120 rectangle there.
constexpr float kCupPlaces[CupCount][2] = {
    {39, 63},  {736, 58}, {209, 20},  {756, 264}, {574, 252}, {27, 286},
    {593, 15}, {382, 30}, {575, 407}, {392, 377}, {390, 192}, {199, 279},
};

// Children of the box in the order centre, top, left, right, bottom and the four corners.
constexpr const char16_t* kFramePaths[9] = {
    u"/Tutorial/FrameCenter",   u"/Tutorial/FrameTop",        u"/Tutorial/FrameLeft",
    u"/Tutorial/FrameRight",    u"/Tutorial/FrameBottom",     u"/Tutorial/FrameTopLeft",
    u"/Tutorial/FrameTopRight", u"/Tutorial/FrameBottomLeft", u"/Tutorial/FrameBottomRight",
};

// The fades overshoot their ends, and a plain cast would wrap: 10 - 25 is -15, which as a byte is
// 241, a flash instead of a vanished picture.
std::uint8_t ToAlpha(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

bool IsPress(const CKEvent& event) {
    return event.type == EventKeyPress || event.type == EventMouseDown;
}

}  // namespace

void CSubSceneCups::Initialize() {
    AddComponent(&dimImage_);
    gallery_.AddChild(&background_);
    for (CKCImage& cup : smallCups_)
        gallery_.AddChild(&cup);
    gallery_.AddChild(&closeButton_);
    AddComponent(&gallery_);
    AddComponent(&bigImage_);
    for (CKCImage& piece : framePieces_)
        infoBox_.AddChild(&piece);
    infoBox_.AddChild(&titleLabel_);
    for (CKCLabel& line : lineLabels_)
        infoBox_.AddChild(&line);
    infoBox_.AddChild(&promptLabel_);
    AddComponent(&infoBox_);

    blackTexture_.LoadFromResourcePath(u"/Black");
    backgroundTexture_.LoadFromResourcePath(u"/Trophies/Background");
    for (int k = 0; k < CupCount; ++k) {
        char16_t path[32];
        char narrow[32];
        // The path is formatted in narrow characters and widened one by one, which holds because
        // it is plain ASCII. The longest, "/Trophies/11/Small", has 18 characters, so 32 leaves
        // room for the terminator.
        std::snprintf(narrow, sizeof narrow, "/Trophies/%02d/Small", k);
        int i = 0;
        for (; narrow[i] != '\0'; ++i)
            path[i] = static_cast<char16_t>(narrow[i]);
        path[i] = u'\0';
        smallTextures_[k].LoadFromResourcePath(path);
        smallCups_[k].SetTexture(&smallTextures_[k]);
        smallCups_[k].SetRect(KRect(kCupPlaces[k][0], kCupPlaces[k][1], 120, 120));
    }
    for (int i = 0; i < 9; ++i) {
        frameTextures_[i].LoadFromResourcePath(kFramePaths[i]);
        framePieces_[i].SetTexture(&frameTextures_[i]);
    }
    closeTextures_[0].LoadFromResourcePath(u"/Story/Interface/CloseNorm");
    closeTextures_[1].LoadFromResourcePath(u"/Story/Interface/CloseOver");
    closeTextures_[2].LoadFromResourcePath(u"/Story/Interface/CloseDown");

    dimImage_.SetTexture(&blackTexture_);
    dimImage_.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    background_.SetTexture(&backgroundTexture_);
    background_.SetPosition(0, 0);
    gallery_.SetSize(940, 550);
    closeButton_.SetRect(KRect(880, 488, 42, 44));
    closeButton_.SetStateLook(ButtonDisabled, &closeTextures_[0], kWhite, 255, 0, kBlack, 0);
    closeButton_.SetStateLook(ButtonNormal, &closeTextures_[0], kWhite, 255, 0, kBlack, 0);
    closeButton_.SetStateLook(ButtonHover, &closeTextures_[1], kWhite, 255, 0, kBlack, 0);
    closeButton_.SetStateLook(ButtonPressed, &closeTextures_[2], kWhite, 255, 0, kBlack, 0);
    closeButton_.SetUserValue(1);
    closeButton_.SetOnClick([this](CKCButton*) {
        ClickSound.Play();
        OnClose();
    });

    titleLabel_.SetupEmpty(&GameFont, 0.6f, 255, kGold, AlignCenter);
    titleLabel_.SetOutline(OutlineOneCopy, kBlack, 2.0f);
    titleLabel_.SetRect(KRect(20, 5, kLineWidth, 50));
    for (int i = 0; i < kLines; ++i) {
        lineLabels_[i].SetupEmpty(&GameFont, 0.45f, 255, kGold, AlignCenter);
        lineLabels_[i].SetOutline(OutlineOneCopy, kBlack, 2.0f);
        lineLabels_[i].SetRect(KRect(20, 55 + 26.0f * i, kLineWidth, 26));
    }
    promptLabel_.Setup(&GameFont, 0.32f, 255, kPromptGold, AlignCenter,
                       CKXMLConfig::GetTranslation("TutorialClick", 0));
    promptLabel_.SetOutline(OutlineOneCopy, kBlack, 1.0f);
    wonSound_.Initialize(u"/Trophies/Won", SoundGroupEffects, false, 255, false);
    CKScene::Initialize();
    closeButton_.Enable();
    closeButton_.Show();
    promptLabel_.Hide();
}

void CSubSceneCups::LoadBigCup(std::int32_t k) {
    if (k < 0 || k >= CupCount) return;
    // Pressing the same cup again keeps the pictures already in memory. Close resets the mark,
    // since it unloads them.
    if (loadedBig_ == k) return;
    // Each cup's large pictures live in a pack of their own, opened at most once per opening.
    if (packs_[k] == nullptr) {
        // A pack that cannot be opened is logged and its slot stays null, which Close skips; the
        // panel itself goes on.
        try {
            packs_[k] = OpenResourceFile(MainResourceFile, CupBigSubFile + k);
        } catch (const std::exception& error) {
            LogFormat(LogError, u"CSubSceneCups: sub-file %d: %s", CupBigSubFile + k, error.what());
        }
    }
    char narrow[32];
    // Cup 3, for example, uses sub-file 10 and the path "/Trophies/03/Big".
    std::snprintf(narrow, sizeof narrow, "/Trophies/%02d/Big", static_cast<int>(k));
    WString path;
    for (const char* c = narrow; *c != '\0'; ++c)
        path.push_back(static_cast<char16_t>(*c));
    CKTexture::LoadFromMultiResourcePath(bigTextures_, path, CupBigFrames);
    loadedBig_ = k;
}

// Widths are measured at scale 0.5 while the line labels draw at 0.45, so a line that just fits
// the measure keeps a little room in the box. The returned count decides the box height.
int CSubSceneCups::WrapText(WStringView text) {
    const std::vector<WString> lines = WrapWords(
        text, kLineWidth, [](WStringView piece) { return GameFont.GetStringWidth(piece, 0.5f); },
        kLines);
    // Unused labels are emptied too, or the last lines of a longer text would stay under a shorter
    // one.
    for (std::size_t i = 0; i < kLines; ++i)
        lineLabels_[i].SetText(i < lines.size() ? lines[i] : WString());
    // An empty text still takes its one (empty) line, as the box is laid out for it.
    return static_cast<int>(std::min<std::size_t>(lines.size(), kLines));
}

// The indices follow the order of kFramePaths. Corners keep their 32 by 32 size and only the sides
// and centre stretch: a height of 144 gives sides of 80 and a bottom row at 112. The clamps keep
// heights under 64 from producing negative sizes.
void CSubSceneCups::LayoutBox(float height) {
    const float h = height;
    const float side = std::max(h - 64, 0.0f);
    const float low = std::max(h - 32, 0.0f);
    framePieces_[0].SetRect(KRect(32, 32, 536, side));
    framePieces_[1].SetRect(KRect(32, 0, 536, 32));
    framePieces_[2].SetRect(KRect(0, 32, 32, side));
    framePieces_[3].SetRect(KRect(568, 32, 32, side));
    framePieces_[4].SetRect(KRect(32, low, 536, 32));
    framePieces_[5].SetRect(KRect(0, 0, 32, 32));
    framePieces_[6].SetRect(KRect(568, 0, 32, 32));
    framePieces_[7].SetRect(KRect(0, low, 32, 32));
    framePieces_[8].SetRect(KRect(568, low, 32, 32));
    infoBox_.SetSize(kBoxWidth, h);
}

// Cup rectangles are relative to the gallery, so its position is added first. With the gallery at
// x = 42, cup 0 covers x from 81 up to but not including 201. Visibility is not checked: a cup not
// yet won is found as well, which lets the hover box tell what it needs.
int CSubSceneCups::CupAt(float x, float y) {
    for (int k = 0; k < CupCount; ++k) {
        const KRect r = smallCups_[k].GetRect();
        const float left = gallery_.GetX() + r.x;
        const float top = gallery_.GetY() + r.y;
        if (x >= left && x < left + r.w && y >= top && y < top + r.h) return k;
    }
    return -1;
}

// Reads the size of the first big picture, so LoadBigCup must run before it. Picture, a gap of 20
// and box are centred as one block: on a screen 768 high, a picture of 300 and a box of 144 put
// the picture at 234 - 72 - 10 = 152 and the box at 472, which ends at 616 and leaves 152 below.
void CSubSceneCups::PlaceBigCup(float boxHeight) {
    bigImage_.SetTexture(&bigTextures_[0]);
    const float w = bigTextures_[0].GetImageWidthF();
    const float h = bigTextures_[0].GetImageHeightF();
    const float x = std::trunc((static_cast<float>(ScreenWidth) - w) / 2);
    const float y = std::trunc((static_cast<float>(ScreenHeight) - h) / 2) - boxHeight / 2 - 10;
    bigImage_.SetRect(KRect(x, y, w, h));
    infoBox_.SetPosition((static_cast<float>(ScreenWidth) - kBoxWidth) / 2, y + h + 20);
}

void CSubSceneCups::Open() {
    CKScene::Open();
    loadedBig_ = -1;
    for (int k = 0; k < CupCount; ++k)
        smallCups_[k].SetVisible(CupWon[k] != 0);
    promptLabel_.Hide();
    const int below = CKEngine::GetCurrentScene();
    // The range is checked here once; Update, Render and HandleEvent later tell popup from gallery
    // by the sign of CupToShow alone.
    if (CupToShow >= 0 && CupToShow < CupCount) {
        closeButton_.Disable();
        closeButton_.Hide();
        LoadBigCup(CupToShow);
        dimImage_.Show();
        dimImage_.SetAlpha(100);
        titleLabel_.SetText(CKXMLConfig::GetTranslation("Trophy", CupToShow));
        const int n = WrapText(CKXMLConfig::GetTranslation("TrophyDescription", CupToShow));
        const float h = static_cast<float>(n * 26 + 92);
        promptLabel_.SetRect(KRect(0, h - 35, kBoxWidth, 20));
        promptLabel_.Show();
        LayoutBox(h);
        PlaceBigCup(h);
        infoBox_.SetPosition(static_cast<float>(ScreenWidth) / 2 - 300, infoBox_.GetY());
        wonSound_.Play();
    } else {
        // Anything but a cup opens the gallery.
        CupToShow = CupGallery;
        closeButton_.Enable();
        closeButton_.Show();
        dimImage_.Hide();
    }
    gallery_.SetPosition(WideMode ? 170.0f : 42.0f, below == kSceneLevelsMap ? 115.0f : 93.0f);
    infoBox_.Show();
    gallery_.SetAlpha(0);
    infoBox_.SetAlpha(0);
    bigImage_.SetAlpha(0);
    // In the gallery the big image stays hidden until a won cup is pressed.
    bigImage_.SetVisible(CupToShow >= 0);
    counter_ = 0;
    answer_ = 0;
    popupReady_ = false;
    bigCup_ = -1;
}

void CSubSceneCups::Close() {
    // The pictures let go of their bytes before the packs holding them close.
    for (CKTexture& picture : bigTextures_)
        picture.Unload();
    for (CKResourceFile*& pack : packs_) {
        if (pack != nullptr) CloseResourceFile(pack);
        pack = nullptr;
    }
    loadedBig_ = -1;
    CKScene::Close();
}

void CSubSceneCups::OnClose() {
    // The popup leaves through HandleEvent instead, by a press once it has given way to the
    // gallery.
    if (CupToShow >= 0) return;
    if (CKEngine::GetCurrentScene() == kSceneLevelsMap && SlideInMapPanel) SlideInMapPanel();
    StartLeave();
}

void CSubSceneCups::Update() {
    const bool popup = CupToShow >= 0;
    // The steps below work on this copy and write it back before CKScene::Update, so a counter_
    // set by the hook of the scene below would be lost.
    std::int32_t c = counter_;
    if (!popup) {
        const int below = CKEngine::GetCurrentScene();
        // Calling an empty std::function throws, so the hook is tested before use.
        if ((below == kSceneMenu || below == kSceneLevelsMap) && SceneBelowUpdate)
            SceneBelowUpdate(below);
        // The last step runs at 25 and gives alpha 250; the counter then rests at 26, the idle
        // gallery.
        if (c <= 25) {
            gallery_.SetAlpha(ToAlpha(10 * c));
            ++c;
        }
        // HandleEvent sets the hover box to 250 at once; here it fades within ten updates after
        // the pointer leaves the cups.
        if (c < CupsLeaving && CupAt(MouseX, MouseY) < 0)
            infoBox_.SetAlpha(ToAlpha(infoBox_.GetAlpha() - 25));
    } else if (c < CupsPopupOut) {
        ++c;
        bigImage_.SetAlpha(ToAlpha(bigImage_.GetAlpha() + 5));
        infoBox_.SetAlpha(bigImage_.GetAlpha());
        // The picture changes every eighth update, and 32 frames of 8 make the loop of 256 after
        // which the counter starts over. popupReady_ is a flag of its own because the wrapped
        // counter no longer tells that 64 updates have passed.
        if (c % 8 == 0) {
            if (c >= 64) popupReady_ = true;
            if (c >= 256) c = 0;
            bigImage_.SetTexture(&bigTextures_[(c / 8) % CupBigFrames]);
        }
    } else if (c < CupsPopupOut + 25) {
        ++c;
        // Crossfades from the big picture to the gallery in 25 steps. The counter then rests at
        // 525, where the next press is awaited.
        const int step = c - CupsPopupOut;
        gallery_.SetAlpha(ToAlpha(10 * step));
        bigImage_.SetAlpha(ToAlpha(255 - 10 * step));
        infoBox_.SetAlpha(bigImage_.GetAlpha());
    }
    // Shared by both modes, so it stands outside the chain above. Ten updates take the gallery
    // from 225 to 0 and the popup's dim from 100 to 0, and only then is the closing answer given.
    if (c >= CupsLeaving && c < CupsBigView) {
        ++c;
        gallery_.SetAlpha(ToAlpha(25 * (1010 - c)));
        dimImage_.SetAlpha(ToAlpha(dimImage_.GetAlpha() - 10));
        bigImage_.SetAlpha(ToAlpha(bigImage_.GetAlpha() - 25));
        infoBox_.SetAlpha(ToAlpha(infoBox_.GetAlpha() - 25));
        if (c >= 1010) answer_ = 255;
    } else if (!popup && c >= CupsBigView && c < CupsBigClosing) {
        ++c;
        bigImage_.SetAlpha(ToAlpha(bigImage_.GetAlpha() + 5));
        infoBox_.SetAlpha(bigImage_.GetAlpha());
        if (gallery_.GetAlpha() >= 5) gallery_.SetAlpha(ToAlpha(gallery_.GetAlpha() - 5));
        // The same loop of 256 updates as in the popup, counted from CupsBigView, so the view
        // stays open until a press moves the counter on.
        if ((c - CupsBigView) % 8 == 0) {
            if (c >= CupsBigView + 256) c = CupsBigView;
            bigImage_.SetTexture(&bigTextures_[((c - CupsBigView) / 8) % CupBigFrames]);
        }
    } else if (!popup && c >= CupsBigClosing && c < CupsBigClosing + 25) {
        ++c;
        // Falls from 245 to 5 over the 25 steps while the gallery takes the complement and rises
        // to 250.
        const int fade = 255 - 10 * (c - CupsBigClosing);
        bigImage_.SetAlpha(ToAlpha(fade));
        infoBox_.SetAlpha(ToAlpha(fade));
        dimImage_.SetAlpha(0);
        gallery_.Show();
        gallery_.SetAlpha(ToAlpha(255 - bigImage_.GetAlpha()));
        if (c >= CupsBigClosing + 25) {
            // Back at 25 the next update runs the last fade-in step again and settles the gallery
            // at 250, ready for input.
            c = 25;
            bigImage_.Hide();
        }
    }
    counter_ = c;
    CKScene::Update();
}

void CSubSceneCups::Render() {
    CKScene::Render();
    // The pointer is drawn after the panel's own components so that it lies above the gallery. The
    // popup does not draw it.
    if (CupToShow >= 0 || !SceneBelowPointer) return;
    const int below = CKEngine::GetCurrentScene();
    if (below != kSceneMenu && below != kSceneLevelsMap) return;
    // Only the game's own pointer, and only on screen: the system pointer is already there.
    if (CustomCursor == 0 || !CKEngine::IsMouseInScreen()) return;
    if (CKCImage* pointer = SceneBelowPointer(below)) pointer->Render();
}

void CSubSceneCups::HandleEvent(CKEvent event) {
    const int below = CKEngine::GetCurrentScene();
    if (CupToShow >= 0) {
        // Presses before the flag is set are ignored, so a key held over from play cannot skip the
        // popup. The first accepted press starts the crossfade to the gallery; another one, during
        // the crossfade or after it, closes the panel.
        if (popupReady_ && IsPress(event)) {
            if (counter_ < CupsPopupOut && bigImage_.GetAlpha() >= 250)
                counter_ = CupsPopupOut;
            else if (counter_ >= CupsPopupOut && counter_ <= CupsPopupOut + 25)
                counter_ = CupsLeaving;
        }
        CKScene::HandleEvent(event);
        return;
    }
    // The tests below use the state the event arrived in, so the press that opens the big view is
    // still treated as a gallery event throughout.
    const std::int32_t before = counter_;
    if (before < CupsLeaving && event.type == EventMouseMove) {
        const int k = CupAt(event.x, event.y);
        if (k >= 0) {
            titleLabel_.SetText(CKXMLConfig::GetTranslation("Trophy", k));
            const int n = WrapText(CKXMLConfig::GetTranslation(
                CupWon[k] != 0 ? "TrophyDescription" : "TrophyNeed", k));
            const float h = static_cast<float>(n * 26 + 92);
            promptLabel_.SetRect(KRect(0, h - 35, kBoxWidth, 20));
            promptLabel_.Show();
            LayoutBox(h);
            // Beside the pointer, on the screen and clear of the close button: the box goes
            // left of the pointer where it would reach the screen's right edge or cover the
            // button, and above it where it would still cover the button or run below the
            // screen.
            const float closeLeft = gallery_.GetX() + closeButton_.GetX();
            const float closeTop = gallery_.GetY() + closeButton_.GetY();
            auto coversClose = [&](float bx, float by) {
                return bx < closeLeft + closeButton_.GetWidth() && closeLeft < bx + kBoxWidth &&
                       by < closeTop + closeButton_.GetHeight() && closeTop < by + h;
            };
            float x = event.x;
            float y = event.y + 10;
            // On a screen 1024 wide, a pointer at 700 moves the box to 100. At 500 the left side
            // has no room either, since 500 - 600 is negative, so the box ends flush with the
            // right edge at 424.
            if (static_cast<float>(ScreenWidth) <= x + kBoxWidth || coversClose(x, y)) {
                x -= kBoxWidth;
                if (x < 0) x = static_cast<float>(ScreenWidth) - kBoxWidth;
            }
            if (y + h > static_cast<float>(ScreenHeight) || coversClose(x, y))
                y = std::max(0.0f, event.y - 10 - h);
            infoBox_.SetPosition(x, y);
            infoBox_.SetAlpha(250);
        }
    }
    if (before < CupsLeaving && event.type == EventMouseDown) {
        const int k = CupAt(event.x, event.y);
        // Cups not yet won have no large view; a press on one falls through to the tests below.
        if (k >= 0 && CupWon[k] != 0) {
            counter_ = CupsBigView;
            bigCup_ = k;
            // Must come before PlaceBigCup, which measures the picture loaded here.
            LoadBigCup(k);
            dimImage_.Show();
            dimImage_.SetAlpha(150);
            titleLabel_.SetText(CKXMLConfig::GetTranslation("Trophy", k));
            const int n = WrapText(CKXMLConfig::GetTranslation("TrophyDescription", k));
            const float h = static_cast<float>(n * 26 + 82);
            LayoutBox(h);
            PlaceBigCup(h);
            infoBox_.SetAlpha(0);
            bigImage_.Show();
            bigImage_.SetAlpha(0);
        }
        // Over the map, a right press anywhere or a left press outside the gallery closes it.
        // StartLeave overwrites the counter, so a right press on a won cup leaves rather than
        // opening the big view.
        if (below == kSceneLevelsMap &&
            (event.button == EventButtonRight ||
             (event.button == EventButtonLeft && !gallery_.HitTest(event.x, event.y)))) {
            if (SlideInMapPanel) SlideInMapPanel();
            StartLeave();
        }
    }
    if (before <= CupsBigView && below == kSceneMenu && MenuHandleEvent) MenuHandleEvent(event);
    // A press of any key or button ends the big view. The counter passes into the closing range,
    // where further presses no longer match.
    if (before > CupsBigView && before < CupsBigClosing && IsPress(event))
        counter_ = CupsBigClosing;
    // The close button only in the resting gallery, not under the big view.
    if (before < CupsLeaving) CKScene::HandleEvent(event);
}
