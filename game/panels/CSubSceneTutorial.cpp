/*
 * Puts a framed hint over a scene that keeps running, fades it in, waits for the closing input and
 * fades it out. A step places the text lines, wraps its text into them, sizes the frame around
 * them and then runs sub-scene 7, in that order, since each stage measures what the one before it
 * left. From then on TipPhase drives the looks: Update raises it to its rest at 51, HandleEvent
 * sets it to 100 on the closing input, and Update fades the tip out from there. TutorialMode picks
 * the entry of Hosts that is updated, dimmed and sent events.
 */
#include "game/panels/CSubSceneTutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "game/panels/WordWrap.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"

CSubSceneTutorial SubSceneTutorial;

namespace {

// Row by row from the top left, so index 4 is the centre. Initialize gives texture i to
// FramePieces[i] and LayoutFrame places the pieces by the same index, so a change of order here
// has to be made there too.
constexpr char16_t kFrameNames[9][32] = {
    u"/Tutorial/FrameTopLeft",    u"/Tutorial/FrameTop",    u"/Tutorial/FrameTopRight",
    u"/Tutorial/FrameLeft",       u"/Tutorial/FrameCenter", u"/Tutorial/FrameRight",
    u"/Tutorial/FrameBottomLeft", u"/Tutorial/FrameBottom", u"/Tutorial/FrameBottomRight",
};

// From the frame's outer edge to just inside its inner line.
constexpr int kFrameInset = 10;

// Clamps before narrowing, because the fade formulas overshoot: for the prompt at phase 122, 255 -
// 12 * 22 is -9, which must become 0 and not wrap to 247.
std::uint8_t Alpha(long value) {
    return static_cast<std::uint8_t>(std::clamp<long>(value, 0, 255));
}

// Steps outside the flag array, negative ones included, are ignored rather than written past its
// end.
template <std::size_t N>
void MarkShown(std::array<std::uint8_t, N>& flags, std::int32_t step) {
    if (step >= 0 && static_cast<std::size_t>(step) < N) flags[static_cast<std::size_t>(step)] = 1;
}

}  // namespace

CSubSceneTutorial::CSubSceneTutorial() = default;
CSubSceneTutorial::~CSubSceneTutorial() = default;

void CSubSceneTutorial::Initialize() {
    AddComponent(&Veil);
    AddComponent(&FramePieces[4]);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        AddComponent(&FramePieces[i]);
    for (TutorialArrow& arrow : Arrows)
        AddComponent(&arrow.picture);
    for (int i = 0; i < 8; ++i) {
        AddComponent(&TextLines[i]);
        AddComponent(&FlashLines[i]);
    }
    AddComponent(&ClickPrompt);
    // FlashLines[i] is the white twin of TextLines[i]: font, scale and alignment must stay equal,
    // so that the two coincide once they share a rectangle.
    for (int i = 0; i < 8; ++i) {
        TextLines[i].Setup(&GameFont, 0.45f, 255, KColor{0xF5, 0xA0, 0x3C}, AlignCenter, u"");
        TextLines[i].SetOutline(OutlineOneCopy, KColor{0, 0, 0}, 2.0f);
        FlashLines[i].Setup(&GameFont, 0.45f, 255, KColor{255, 255, 255}, AlignCenter, u"");
        FlashLines[i].SetOutline(OutlineOneCopy, KColor{255, 255, 255}, 2.0f);
    }
    ClickPrompt.Setup(&GameFont, 0.22f, 255, KColor{0xF8, 0xB4, 0x50}, AlignCenter,
                      CKXMLConfig::GetTranslation("TutorialClick", 0));
    ClickPrompt.SetOutline(OutlineOneCopy, KColor{0, 0, 0}, 1.0f);
    ClickPrompt.Hide();
    CKScene::Initialize();

    whiteTexture_.LoadFromResourcePath(u"/White");
    arrowTexture_.LoadFromResourcePath(u"/Tutorial/Arrow");
    for (int i = 0; i < 9; ++i)
        frameTextures_[i].LoadFromResourcePath(kFrameNames[i]);
    Veil.SetTexture(&whiteTexture_);
    for (int i = 0; i < 9; ++i)
        FramePieces[i].SetTexture(&frameTextures_[i]);
    for (TutorialArrow& arrow : Arrows) {
        arrow.picture.SetTexture(&arrowTexture_);
        arrow.picture.Hide();
    }
    AppearSound.Initialize(u"/Sounds/Tutorial/Appear", 1, false, 255, false);
    DisappearSound.Initialize(u"/Sounds/Tutorial/Disappear", 1, false, 255, false);
}

// Restarts the fade from phase 0 and clears the 255 that a finished fade-out leaves in NextAnswer.
// The lines must already have their text and rectangles, because PromptRect looks for the last one
// in use.
void CSubSceneTutorial::Open() {
    NextAnswer = 0;
    Veil.SetTexture(&whiteTexture_);
    Veil.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    Veil.SetAlpha(0);
    ClickPrompt.Hide();
    TipPhase = 0;
    closeOffered_ = false;
    for (int i = 0; i < 8; ++i) {
        // 35 is where the text's ramp in Update begins (0 * 22 + 35 at phase 20), so the text does
        // not jump when the ramp starts.
        TextLines[i].SetAlpha(35);
        FlashLines[i].SetAlpha(0);
    }
    ClickPrompt.SetRect(PromptRect());
    CKScene::Open();
    AppearSound.Play();
    LogFormat(LogInfo, u"CSubSceneTutorial: Open step %d of mode %d", TipStep, TutorialMode);
}

// Without a font the height is 0, so callers that take the larger of two values fall back on the
// other one.
float CSubSceneTutorial::DrawnHeight(CKCLabel& label) {
    CKFont* font = label.GetFont();
    return font != nullptr ? font->GetLineHeight(label.GetScale()) : 0.0f;
}

KRect CSubSceneTutorial::PromptRect() {
    // Below the last used line, or below line 7 (a pixel further) when all eight are used.
    int below = 7;
    float extra = 4;
    for (int i = 1; i < 8; ++i) {
        if (TextLines[i].GetText().empty()) {
            below = i - 1;
            extra = 3;
            break;
        }
    }
    // A font taller than the 32-pixel line pitch draws below the line's rectangle; the
    // prompt keeps clear of what the line draws, not just of its rectangle.
    KRect r = TextLines[below].GetRect();
    r.y += std::max(r.h, DrawnHeight(TextLines[below])) + extra;
    return r;
}

// After a closing click HostDimmed is already false, so the host is not undimmed a second time
// here.
void CSubSceneTutorial::Close() {
    // Closed before its closing click (a pause, a skip, a scene change): undim the host.
    if (HostDimmed) Undim();
    CKScene::Close();
    LogFormat(LogInfo, u"CSubSceneTutorial: Closed");
}

// HostDimmed is set even when the host has no dimAll hook: it records that the step asked for
// dimming.
void CSubSceneTutorial::Dim() {
    const TutorialHost& host = Hosts[static_cast<std::size_t>(TutorialMode)];
    if (host.dimAll) host.dimAll();
    HostDimmed = true;
}

// The flag is cleared in every mode, but the map, shop and credits hosts get no undimAll, since
// their steps never call Dim. The host is looked up by TutorialMode, so this has to run before the
// mode changes.
void CSubSceneTutorial::Undim() {
    HostDimmed = false;
    if (TutorialMode == TutorialModeLevelsMap || TutorialMode == TutorialModeShop ||
        TutorialMode == TutorialModeCredits)
        return;
    const TutorialHost& host = Hosts[static_cast<std::size_t>(TutorialMode)];
    if (host.undimAll) host.undimAll();
}

void CSubSceneTutorial::SetFrameAlpha(std::uint8_t alpha) {
    for (CKCImage& piece : FramePieces)
        piece.SetAlpha(alpha);
    for (TutorialArrow& arrow : Arrows)
        arrow.picture.SetAlpha(alpha);
}

void CSubSceneTutorial::Update() {
    // The prompt appears only as the count goes from 1 to 0. A tip that starts with ClickDelay 0
    // takes its close at once and shows no prompt.
    if (ClickDelay > 0) {
        --ClickDelay;
        if (ClickDelay == 0) {
            ClickPrompt.Show();
            ClickPrompt.SetAlpha(255);
        }
    }
    // From now on a click (or, unless the tip waits for a click on what it shows, a key)
    // closes it: what a player, or a test driving the game, waits for.
    if (ClickDelay == 0 && !closeOffered_ && TipPhase < 100) {
        closeOffered_ = true;
        LogFormat(LogInfo, u"CSubSceneTutorial: Step %d of mode %d takes its close", TipStep,
                  TutorialMode);
    }
    const TutorialHost& host = Hosts[static_cast<std::size_t>(TutorialMode)];
    if (host.update) host.update();

    // The frame's alpha comes from the phase before it is raised below. Its two ramps meet at 250
    // (5 * 50 at phase 50, 20 * 25 / 2 at phase 100), so a tip at rest starts to leave without a
    // jump.
    std::uint32_t& p = TipPhase;
    if (p <= 50)
        SetFrameAlpha(Alpha(5 * static_cast<long>(p)));
    else if (p >= 100 && p <= 120)
        SetFrameAlpha(Alpha((120 - static_cast<long>(p)) * 25 / 2));

    if (p < 20) {
        // Phases 1 to 20: the veil rises to 40 and the flash to 200, while the text keeps its
        // opening alpha.
        ++p;
        Veil.SetAlpha(Alpha(2 * p));
        for (CKCLabel& line : FlashLines)
            line.SetAlpha(Alpha(10 * p));
    } else if (p < 30) {
        // Phases 21 to 30: the flash holds at 210 while the text climbs from 57 to 10 * 22 + 35 =
        // 255.
        ++p;
        for (int i = 0; i < 8; ++i) {
            FlashLines[i].SetAlpha(210);
            TextLines[i].SetAlpha(Alpha((static_cast<long>(p) - 20) * 22 + 35));
        }
    } else if (p < 50) {
        // Phases 31 to 50: the flash fades from 190 to 0 and leaves the text alone.
        ++p;
        for (int i = 0; i < 8; ++i) {
            FlashLines[i].SetAlpha(Alpha((50 - static_cast<long>(p)) * 10));
            TextLines[i].SetAlpha(255);
        }
    } else if (p == 50) {
        Veil.SetAlpha(40);
        // 51 is the rest state. No branch matches 51 to 99, so the tip stands unchanged until
        // HandleEvent sets 100.
        p = 51;
        for (int i = 0; i < 8; ++i) {
            FlashLines[i].SetAlpha(0);
            TextLines[i].SetAlpha(255);
        }
    } else if (p >= 100) {
        ++p;
        const long q = static_cast<long>(p);
        if (q < 120) {
            Veil.SetAlpha(Alpha(2 * (120 - q)));
            for (int i = 0; i < 8; ++i) {
                // A second, faint flash that peaks at 20 in phase 110.
                FlashLines[i].SetAlpha(Alpha(q < 110 ? 2 * (q - 100) : 2 * (120 - q)));
                TextLines[i].SetAlpha(Alpha(255 - 12 * (q - 100)));
            }
        } else {
            // Reached on the 20th update after the close. The phase goes on counting, and
            // GetNextScene keeps answering 255 until Open resets it.
            NextAnswer = 255;
        }
        ClickPrompt.SetAlpha(Alpha(255 - 12 * (q - 100)));
    }

    ++ArrowClock;
    // The clock moves by one up to 100 and by two after it, so an arrow takes 100 updates to swing
    // out and 50 to come back.
    if (ArrowClock > 100) ++ArrowClock;
    if (ArrowClock >= 200) ArrowClock = 0;
    const float n = static_cast<float>(ArrowClock);
    for (TutorialArrow& a : Arrows) {
        // Runs from first to second while n goes to 100, then back again. Between 0 and 80, n = 25
        // gives 20, n = 100 gives 80 and n = 150 gives 40.
        auto blend = [n](float first, float second) {
            return n < 100 ? (first * (100 - n) + second * n) / 100
                           : (first * (n - 100) + second * (200 - n)) / 100;
        };
        a.picture.SetPosition(blend(a.x1, a.x2) - 17, blend(a.y1, a.y2));
        a.picture.SetHotSpot(a.picture.GetWidth() / 2, a.picture.GetHeight() / 2);
        // Arrow angles are kept in degrees and handed over in radians.
        a.picture.SetAngle(blend(a.angle1, a.angle2) * 3.14159265f / 180.0f);
    }
    // Credits leave the scene below undarkened. This has to follow the phase steps, which have
    // just set the veil's alpha.
    if (TutorialMode == TutorialModeCredits) Veil.SetAlpha(0);
    CKScene::Update();
}

// Each empty hook is skipped on its own, so it costs only its own highlight.
void CSubSceneTutorial::RenderHighlights() {
    if (redrawWorkplace_ && Game.renderWorkplace) Game.renderWorkplace();
    if (redrawPanel_ && Game.renderPanel) Game.renderPanel();
    if (Game.renderObject)
        for (std::int32_t kind : redrawKinds_)
            Game.renderObject(kind);
}

void CSubSceneTutorial::Render() {
    // The veil is also a component of the scene, so it is shown just for this draw and hidden
    // before CKScene::Render. The highlights can then go between the veil and the rest of the tip.
    Veil.Show();
    Veil.Render();
    Veil.Hide();
    if (TutorialMode == TutorialModeGame) RenderHighlights();
    CKScene::Render();
    const TutorialHost& host = Hosts[static_cast<std::size_t>(TutorialMode)];
    if (host.renderCursor) host.renderCursor();
}

// Tells whether the input closes the current step, and through passDown whether the host gets it
// too. Steps tied to a kitchen object close only with the pointer over that kind: step 9 needs
// kind 3. This holds for keys as well as clicks, and an empty pointerOver counts as not over. The
// caller reads passDown only when the result is true.
bool CSubSceneTutorial::ClosesGameStep(bool& passDown) const {
    auto over = [this](std::int32_t kind) { return Game.pointerOver && Game.pointerOver(kind); };
    switch (TipStep) {
        case 3:
        case 4:
            passDown = true;
            return over(2);
        case 5:
        case 6:
            passDown = true;
            return over(5);
        case 9:
            passDown = true;
            return over(3);
        case 10:
            passDown = true;
            return over(4);
        case 13:
            passDown = true;
            return over(17);
        case 14:
        case 15:
            passDown = true;
            return over(8);
        case 29:
            passDown = true;
            return over(27);
        case 17:
        case 23:
        case 24:
        case 25:
        case 26:
        case 27:
        case 31:
            // These steps close wherever the pointer is and still hand the input to the host,
            // whereas the default steps keep it to themselves.
            passDown = true;
            return true;
        default:
            passDown = false;
            return true;
    }
}

void CSubSceneTutorial::HandleEvent(CKEvent event) {
    const TutorialHost& host = Hosts[static_cast<std::size_t>(TutorialMode)];
    auto passDown = [&] {
        if (host.handleEvent) host.handleEvent(event);
    };
    // Input does not close a credit: every event goes to the scene's own handling and then to the
    // host.
    if (TutorialMode == TutorialModeCredits) {
        CKScene::HandleEvent(event);
        passDown();
        return;
    }
    // While ClickDelay still runs, a click or key is no close and goes to the host like other
    // events, except in TutorialModeTeachBeasty.
    const bool closing =
        (event.type == EventMouseDown || event.type == EventKeyPress) && ClickDelay == 0;
    if (event.type == EventMouseMove) {
        passDown();
    } else if (closing) {
        bool pass = false;
        bool closes = true;
        if (TutorialMode == TutorialModeGame)
            closes = ClosesGameStep(pass);
        else if (TutorialMode == TutorialModeLevelsMap || TutorialMode == TutorialModeShop)
            pass = true;
        // A game step that refuses the input keeps it from the host as well, so a click beside the
        // wanted object does nothing there.
        if (closes) {
            // A tip already leaving lets no further click through to the host.
            const bool leaving = TipPhase >= 100;
            if (!leaving) LogClosingEvent(event);
            // leaving was read before this write. Read after it, even the first closing click
            // would look like a repeat, and the sound and the undimming would be left out.
            if (TipPhase < 100) TipPhase = 100;
            if (pass && !leaving) passDown();
            if (!leaving) {
                DisappearSound.Play();
                Undim();
            }
        }
    } else if (TipPhase <= 100 && TutorialMode != TutorialModeTeachBeasty) {
        // Phase 100 is included, so events that follow the closing click before the next Update
        // still reach the host.
        passDown();
    }
    CKScene::HandleEvent(event);
}

// Called before the event goes on to the host, while TipStep and TutorialMode still belong to the
// tip being closed.
void CSubSceneTutorial::LogClosingEvent(const CKEvent& event) const {
    // Which event sent the tip away: a key that should not have (one the window took for
    // itself) shows here, where nothing else would tell it from the key meant to close it.
    if (event.type == EventKeyPress)
        LogFormat(LogInfo, u"CSubSceneTutorial: Step %d of mode %d closes on key %d", TipStep,
                  TutorialMode, static_cast<int>(event.KeyCode()));
    else
        LogFormat(LogInfo, u"CSubSceneTutorial: Step %d of mode %d closes on a click", TipStep,
                  TutorialMode);
}

// The first position and angle hold at clock 0, the second at clock 100. Call it after BeginStep,
// which hides the arrows; an index of 4 or more is ignored.
void CSubSceneTutorial::SetArrow(std::uint8_t i, float x1, float y1, float angle1, float x2,
                                 float y2, float angle2) {
    if (i >= 4) return;
    TutorialArrow& a = Arrows[i];
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    a.angle1 = angle1;
    a.angle2 = angle2;
    a.picture.Show();
}

// Fits the nine frame pieces around the first lineCount lines, measuring their real text width
// about the rectangle's centre. The texts, the rectangles and ClickDelay must be set before, as a
// pending prompt needs more room at the bottom. A count of 0 is treated as 1, so the frame still
// has a line to enclose.
void CSubSceneTutorial::LayoutFrame(std::int32_t lineCount) {
    float top = 800, bottom = 0, left = 1280, right = 0;
    lineCount = std::clamp(lineCount, 1, 8);
    for (int i = 0; i < lineCount; ++i) {
        const KRect r = TextLines[i].GetRect();
        const float t = TextLines[i].GetTextWidth();
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.y + r.h);
        left = std::min(left, r.x + r.w / 2 - t / 2);
        right = std::max(right, r.x + r.w / 2 + t / 2);
    }
    int iTop = static_cast<int>(top) - 8;
    int iBottom = static_cast<int>(bottom) + (ClickDelay > 0 ? 36 : 24);
    int iLeft = static_cast<int>(left) - 18;
    int iRight = static_cast<int>(right) + 18;
    // What is drawn stays inside the frame's inner line even where the font reaches below
    // the lines' rectangles: the last line, and the prompt when the tip will show it.
    float drawnBottom = 0;
    for (int i = 0; i < lineCount; ++i)
        drawnBottom = std::max(drawnBottom, TextLines[i].GetRect().y + DrawnHeight(TextLines[i]));
    if (ClickDelay > 0)
        drawnBottom = std::max(drawnBottom, PromptRect().y + DrawnHeight(ClickPrompt));
    iBottom = std::max(iBottom, static_cast<int>(std::ceil(drawnBottom)) + kFrameInset);
    // The corners take 32 pixels at each end, so the smallest size that fits is 96, and the
    // stretch between the corners is a whole multiple of 32.
    auto fits = [](int size) { return size % 32 == 0 && size > 64; };
    // Grows by a pixel at the top and bottom in turn, so the text stays centred to within a pixel
    // of where the padding put it. A height of 108 gains 10 on each side to reach 128.
    while (!fits(iBottom - iTop)) {
        --iTop;
        if (!fits(iBottom - iTop)) ++iBottom;
    }
    while (!fits(iRight - iLeft)) {
        ++iRight;
        if (!fits(iRight - iLeft)) --iLeft;
    }
    const float l = static_cast<float>(iLeft), t = static_cast<float>(iTop);
    const float r = static_cast<float>(iRight), b = static_cast<float>(iBottom);
    const float w = std::max(r - l - 64, 0.0f), h = std::max(b - t - 64, 0.0f);
    FramePieces[0].SetRect(KRect(l, t, 32, 32));
    FramePieces[1].SetRect(KRect(l + 32, t, w, 32));
    FramePieces[2].SetRect(KRect(r - 32, t, 32, 32));
    FramePieces[3].SetRect(KRect(l, t + 32, 32, h));
    FramePieces[4].SetRect(KRect(l + 32, t + 32, w, h));
    FramePieces[5].SetRect(KRect(r - 32, t + 32, 32, h));
    FramePieces[6].SetRect(KRect(l, b - 32, 32, 32));
    FramePieces[7].SetRect(KRect(l + 32, b - 32, w, 32));
    FramePieces[8].SetRect(KRect(r - 32, b - 32, 32, 32));
}

std::int32_t CSubSceneTutorial::FillLines(WStringView text, float measureScale) {
    // All eight lines share one width; the shared wrapper never writes past the last.
    const float width = TextLines[0].GetWidth();
    const std::vector<WString> lines = WrapWords(
        text, width,
        [measureScale](WStringView s) { return GameFont.GetStringWidth(s, measureScale); }, 8);
    const std::int32_t count = static_cast<std::int32_t>(std::min<std::size_t>(lines.size(), 8));
    for (int i = 0; i < 8; ++i) {
        const WStringView line =
            i < count ? WStringView(lines[static_cast<std::size_t>(i)]) : WStringView();
        // Unused lines are emptied, not left alone: PromptRect takes the first empty line as the
        // end of the text.
        FlashLines[i].SetText(line);
        TextLines[i].SetText(line);
    }
    return count;
}

std::int32_t CSubSceneTutorial::FillTipText(std::string_view section, std::int32_t step,
                                            float measureScale) {
    return FillLines(CKXMLConfig::GetTranslation(section, step), measureScale);
}

void CSubSceneTutorial::PlaceLines(float x, float y0, float width) {
    for (int i = 0; i < 8; ++i) {
        TextLines[i].SetAlign(AlignCenter);
        TextLines[i].SetRect(KRect(x, y0 + 32.0f * static_cast<float>(i), width, 32));
    }
}

// The common end of a step. It expects TextLines placed and ClickDelay set, and it opens the
// overlay last, because Open places the prompt below the lines filled here.
void CSubSceneTutorial::FinishStep(std::string_view section, float measureScale) {
    for (int i = 0; i < 8; ++i) {
        FlashLines[i].SetAlign(AlignCenter);
        FlashLines[i].SetRect(TextLines[i].GetRect());
    }
    const std::int32_t count = FillTipText(section, TipStep, measureScale);
    LayoutFrame(count);
    ArrowClock = 0;
    // Opening closes the overlay first when a tip is already shown; that close must not undo
    // the dimming this step has just made.
    const bool dimmed = HostDimmed;
    HostDimmed = false;
    CKEngine::RunSubScene(7);
    HostDimmed = dimmed;
}

void CSubSceneTutorial::BeginStep(std::int32_t mode, std::int32_t step) {
    // A tip shown over another first lifts the other's dimming and lights.
    if (HostDimmed) Undim();
    // Only after the undimming above, which finds its host through the old mode.
    TutorialMode = mode;
    TipStep = step;
    switch (mode) {
        case TutorialModeGame:
            MarkShown(HintShown, step);
            break;
        case TutorialModeNewSpell:
            MarkShown(NewSpellHintShown, step);
            break;
        case TutorialModeTeachBeasty:
            MarkShown(TeachBeastyHintShown, step);
            break;
        case TutorialModeLevelsMap:
            MarkShown(LevelsMapHintShown, step);
            break;
        case TutorialModeShop:
            MarkShown(ShopHintShown, step);
            break;
        default:  // credits are no hints
            break;
    }
    // SetArrow shows an arrow again, so a step shows just the arrows it sets itself.
    for (TutorialArrow& a : Arrows)
        a.picture.Hide();
}

void CSubSceneTutorial::ShowDimmingStep(std::int32_t mode, std::int32_t step,
                                        std::string_view section, float measureScale) {
    BeginStep(mode, step);
    // After BeginStep, so that the new mode's host is the one dimmed.
    Dim();
    PlaceLines(50, 64, static_cast<float>(ScreenWidth) - 100);
    // Counted in updates. 60 outlasts the 51 of the fade-in, so the closing click cannot cut it
    // short.
    ClickDelay = 60;
    FinishStep(section, measureScale);
}

void CSubSceneTutorial::ShowNewSpellStep(std::int32_t step) {
    ShowDimmingStep(TutorialModeNewSpell, step, "TutorialNewSpell", 1.0f);
}

void CSubSceneTutorial::ShowTeachBeastyStep(std::int32_t step) {
    ShowDimmingStep(TutorialModeTeachBeasty, step, "TutorialTeachBeasty", 0.55f);
}

// Each case sets where the text goes and, for steps 0 to 4, one arrow. Equal angles at both ends
// make the arrow slide without turning: in step 0 it moves 80 pixels to the left and back. The
// wide layout shifts that arrow by 128 across and 32 down.
void CSubSceneTutorial::ShowLevelsMapStep(std::int32_t step) {
    BeginStep(TutorialModeLevelsMap, step);
    const float W = ScreenWidth, H = ScreenHeight;
    ClickDelay = 60;
    switch (step) {
        case 0:
            PlaceLines(40, 280, W / 2 - 60);
            if (WideMode)
                SetArrow(0, 460, 420, 270, 380, 420, 270);
            else
                SetArrow(0, 332, 388, 270, 252, 388, 270);
            break;
        case 1:
        case 2:
            PlaceLines(40, 432, W - 80);
            SetArrow(0, 0.375f * W, H - 250, 180, 0.375f * W, H - 150, 180);
            break;
        case 3:
        case 4:
            PlaceLines(400, 600, W - 440);
            SetArrow(0, 250, H - 150, 270, 350, H - 150, 270);
            break;
        default:
            PlaceLines(40, 200, W - 80);
            break;
    }
    FinishStep("TutorialLevelsMap", 0.55f);
}

// Steps 0 and 1 use a column 240 pixels wide and no arrow, so their text wraps into short lines.
// Later steps take the right half of the screen and an arrow that slides 100 pixels down.
void CSubSceneTutorial::ShowShopStep(std::int32_t step) {
    BeginStep(TutorialModeShop, step);
    const float W = ScreenWidth, H = ScreenHeight;
    ClickDelay = 60;
    if (step == 0) {
        if (WideMode)
            PlaceLines(360, 220, 240);
        else
            PlaceLines(232, 204, 240);
    } else if (step == 1) {
        if (WideMode)
            PlaceLines(690, 400, 240);
        else
            PlaceLines(562, 384, 240);
    } else {
        PlaceLines(W / 2, 432, W / 2 - 40);
        SetArrow(0, 0.75f * W, H - 250, 180, 0.75f * W, H - 150, 180);
    }
    FinishStep("TutorialShop", 0.55f);
}

// Does the work of FinishStep itself, because the text may be put together from parts and not come
// from a single translation.
void CSubSceneTutorial::ShowCredit(std::int32_t k) {
    BeginStep(TutorialModeCredits, k);
    PlaceLines(50, 100, static_cast<float>(ScreenWidth) - 100);
    for (int i = 0; i < 8; ++i) {
        FlashLines[i].SetAlign(AlignCenter);
        FlashLines[i].SetRect(TextLines[i].GetRect());
    }
    WString text = CKXMLConfig::GetTranslation("Credit", k);
    // Credit 12 is completed with the player's name and the text of entry 13.
    if (k == 12) text += PlayerName + CKXMLConfig::GetTranslation("Credit", 13);
    LayoutFrame(FillLines(text, 0.55f));
    ArrowClock = 0;
    CKEngine::RunSubScene(7);
}
