/*
 * Shows the results window after a level or the dragon lesson: a scroll unrolls, the title fades
 * in, the result lines count up one after another, and then the buttons are offered. The title,
 * the won and cup flags and the lines have to be set before Open, which lays them out. Update
 * advances ticks and StepPhase acts on the pair of phase and ticks, zeroing ticks whenever a timed
 * step begins. OnButton only records chosenScene and starts the way back; Leave, at the end of the
 * closing phase, switches scene or asks for the quit confirmation.
 */
#include "game/panels/CSubSceneComplete.h"

#include <algorithm>

#include "engine/base/FormatString.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/panels/CSmallPanel.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"

CSubSceneComplete SubSceneComplete;

namespace {

constexpr float kWindowWidth = 960;
constexpr float kWindowHeight = 600;
constexpr float kWindowY = 68;
constexpr KColor kWhite{255, 255, 255};
constexpr KColor kBlack{0, 0, 0};
constexpr std::int32_t kLastLevel = 59;
// The sound each firework type plays.
constexpr int kFireworkSound[ResultFireworkTypes] = {3, 0, 4, 1, 2};

// Saturates instead of wrapping, so a fade formula may run past its range: 260 becomes 255, where
// a bare cast would give 4.
std::uint8_t ToAlpha(std::int64_t value) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

// Whole-number halving keeps the window on a pixel: a width of 1024 gives 32. A screen narrower
// than 960 gives a negative x, so both sides are cut equally.
float WindowX() {
    return static_cast<float>((static_cast<int>(ScreenWidth) - 960) / 2);
}

}  // namespace

int CSubSceneComplete::GetId() {
    return SubSceneIdLevelComplete;
}

// The goal picks the form: -1 shows the suffix alone, 0 the value and suffix, anything else
// value/goal and suffix, such as 12/20. It prints the running value rather than the target, so the
// same call serves the start, each counting step and the finished line.
WString CSubSceneComplete::FormatValue(const ResultLine& line) {
    if (line.goal == -1) return FormatText(u"%s", line.suffix);
    if (line.goal == 0) return FormatText(u"%d %s", line.shown, line.suffix);
    return FormatText(u"%d/%d %s", line.shown, line.goal, line.suffix);
}

// The slot counter has to be cleared with the lines, since AddLine hands out label pairs from it.
void CSubSceneComplete::ClearLines() {
    lines.clear();
    nonEmptyCount = 0;
}

// Each line takes the next pair of labels; empty lines take none, so a line, an empty line and a
// line use slots 0 and 1. The check keeps labelSlot within the label arrays. A target below the
// start is not counted down to: the first counting step sets it directly.
void CSubSceneComplete::AddLine(WStringView label, WStringView suffix, std::int32_t start,
                                std::int32_t target, std::int32_t goal) {
    if (nonEmptyCount >= ResultLabelPairs) {
        LogFormat(LogError, u"CSubSceneComplete: line \"%s\" left out: ten lines are shown", label);
        return;
    }
    ResultLine line;
    line.kind = 1;
    line.label = WString(label);
    line.suffix = WString(suffix);
    line.shown = start;
    line.target = target;
    line.goal = goal;
    line.labelSlot = nonEmptyCount;
    lines.push_back(std::move(line));
    ++nonEmptyCount;
}

// Takes no label slot and so does not count towards the limit in AddLine.
void CSubSceneComplete::AddEmptyLine() {
    lines.push_back(ResultLine{});
}

void CSubSceneComplete::Initialize() {
    AddComponent(&dimImage);
    AddComponent(&window);
    window.AddChild(&topImage);
    window.AddChild(&middleImage);
    window.AddChild(&bottomImage);
    window.AddChild(&cupImage);
    for (CKCImage& firework : fireworkImages)
        window.AddChild(&firework);
    window.AddChild(&titleLabel);
    window.AddChild(&underlineImage);
    for (int i = 0; i < ResultLabelPairs; ++i) {
        window.AddChild(&leftLabels[i]);
        window.AddChild(&rightLabels[i]);
    }
    for (CKCBlinkButton* button : {&continueButton, &replayButton, &menuButton, &quitButton})
        window.AddChild(button);
    AddComponent(&pointerImage);

    blackTexture_.LoadFromResourcePath(u"/Black");
    topTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Top");
    middleTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Middle");
    bottomTexture_.LoadFromResourcePath(u"/Menu/PanelBig/Bottom");
    lineTexture_.LoadFromResourcePath(u"/Menu/PanelSmall/Line");
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    CKTexture::LoadFromMultiResourcePath(cupTextures_.data(), u"/Complete/Cup", ResultCupPictures);
    for (int t = 0; t < ResultFireworkTypes; ++t) {
        CKTexture::LoadFromMultiResourcePath(fireworkTextures_[t].data(),
                                             FormatText(u"/Complete/Fireworks/%d", t),
                                             ResultFireworkPictures);
    }
    scoreSound.Initialize(u"/Sounds/Complete/Score", SoundGroupEffects, true, 255, false);
    looseSound_.Initialize(u"/Sounds/Complete/Loose", SoundGroupEffects, false, 80, false);
    winSound_.Initialize(u"/Sounds/Complete/Win", SoundGroupEffects, false, 80, false);
    cupSound_.Initialize(u"/Sounds/Complete/Cup", SoundGroupEffects, false, 80, false);
    for (int i = 0; i < 5; ++i) {
        fireworkSounds_[i].Initialize(FormatText(u"/Sounds/Complete/Firework%d", i + 1),
                                      SoundGroupEffects, false, 255, false);
    }

    CKScene::Initialize();
    titleLabel.Setup(&GameFont, 0.8f, 255, kWhite, AlignCenter, u"");
    titleLabel.SetOutline(OutlineOneCopy, kBlack, 1.0f);
    for (int i = 0; i < ResultLabelPairs; ++i) {
        leftLabels[i].Setup(&GameFont, 0.5f, 255, kWhite, AlignRight, u"");
        rightLabels[i].Setup(&GameFont, 0.5f, 255, kWhite, AlignLeft, u"");
        leftLabels[i].SetOutline(OutlineOneCopy, kBlack, 1.0f);
        rightLabels[i].SetOutline(OutlineOneCopy, kBlack, 1.0f);
    }
    // Captions 9 to 12 follow the order of this list: continue, replay, menu, quit. Reordering the
    // buttons would swap their texts.
    int captionId = 9;
    for (CKCBlinkButton* button : {&continueButton, &replayButton, &menuButton, &quitButton}) {
        SetupPanelButtonCaption(*button, CKXMLConfig::GetTranslation("LevelComplete", captionId++),
                                0.6f, 2.0f);
        button->SetOnClick([this](CKCBlinkButton* pressed) { OnButton(pressed); });
    }
}

bool CSubSceneComplete::InTeachBeasty() const {
    return CKEngine::GetCurrentScene() == SceneIdTeachBeasty;
}

// Opens the scroll around a fixed middle by u steps, 0 to 35. At 0 the middle strip is 8 high at y
// 300; at 35 the top sits at 4 and the strip runs from 20 to 588, where the bottom piece begins.
// Top and bottom move 8 a step, so the strip grows by 16.
void CSubSceneComplete::LayoutScroll(std::int32_t u) {
    const float f = static_cast<float>(u);
    topImage.SetPosition(0, 284 - 8 * f);
    middleImage.SetRect(KRect(0, 300 - 8 * f, kWindowWidth, 16 * f + 8));
    bottomImage.SetPosition(0, 308 + 8 * f);
}

void CSubSceneComplete::SetArtAlpha(std::uint8_t alpha) {
    topImage.SetAlpha(alpha);
    middleImage.SetAlpha(alpha);
    bottomImage.SetAlpha(alpha);
}

void CSubSceneComplete::Open() {
    answer = 0;
    chosenScene = 0;
    CKScene::Open();
    for (int i = 0; i < ResultLabelPairs; ++i) {
        leftLabels[i].Hide();
        rightLabels[i].Hide();
    }
    titleLabel.Show();
    titleLabel.SetRect(KRect(20, 20, 920, 40));
    titleLabel.SetText(title);
    titleLabel.SetAlpha(0);
    underlineImage.SetTexture(&lineTexture_);
    // Needs the title's text to be set already. The line reaches 20 past the text on both sides
    // and stays centred on 480: a width of 300 gives x 310 to 650. The lower bound keeps a
    // negative width out of the rectangle.
    const float tw = std::max(titleLabel.GetTextWidth(), 0.0f);
    underlineImage.SetRect(KRect(460 - tw / 2, 70, tw + 40, 7));
    underlineImage.SetAlpha(0);

    const bool lesson = InTeachBeasty();
    // With a cup the buttons share the left part, 20 to 260 and 280 to 520, leaving the space from
    // x 520 to the cup. Without one they span 20 to 470 and 490 to 940.
    const float half = showCup ? 240 : 450;
    const float right = showCup ? 280 : 490;
    // With no replay button below it, the lesson's continue button sits halfway between the two
    // rows at 480 and 530.
    continueButton.SetRect(KRect(20, lesson ? 505 : 480, half, 40));
    // In the dragon lesson the replay button keeps its place and stays out of sight.
    if (!lesson) replayButton.SetRect(KRect(20, 530, half, 40));
    menuButton.SetRect(KRect(right, 480, half, 40));
    quitButton.SetRect(KRect(right, 530, half, 40));

    // A line moves the next one down by 38, an empty line by only 15. Ten lines without gaps end
    // at 442 + 30 = 472, just above the buttons at 480.
    float y = 100;
    const float column = showCup ? 250 : 450;
    for (ResultLine& line : lines) {
        if (line.kind == 0) {
            y += 15;
            continue;
        }
        CKCLabel& left = leftLabels[line.labelSlot];
        CKCLabel& value = rightLabels[line.labelSlot];
        left.SetRect(KRect(20, y, column, 30));
        left.SetText(line.label);
        left.SetAlpha(0);
        left.Show();
        value.SetRect(KRect(showCup ? 290 : 490, y, column, 30));
        value.SetText(FormatValue(line));
        value.SetAlpha(0);
        value.Show();
        y += 38;
    }

    pointerImage.SetTexture(&arrowTexture_);
    pointerImage.Hide();
    dimImage.SetTexture(&blackTexture_);
    dimImage.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    dimImage.SetAlpha(0);
    phase = ResultOpening;
    window.SetRect(KRect(WindowX(), kWindowY, kWindowWidth, kWindowHeight));
    topImage.SetTexture(&topTexture_);
    middleImage.SetTexture(&middleTexture_);
    bottomImage.SetTexture(&bottomTexture_);
    LayoutScroll(0);
    SetArtAlpha(0);
    // The buttons are transparent rather than hidden until the counting ends; it is the phase
    // check in OnButton that keeps an early click from choosing anything.
    for (CKCBlinkButton* button : {&continueButton, &replayButton, &menuButton, &quitButton}) {
        button->SetAlpha(0);
        button->Refresh();
    }
    cupImage.Hide();

    // -1 marks a free slot. Slots are read only after a win, so only then do they need resetting.
    if (won) {
        for (std::int32_t& slot : fireworkSlots)
            slot = -1;
    }
    // One result sound per opening, with the cup taking precedence over the win. Starting cupTicks
    // at -1 makes the first AnimateCup count to 0 and show the first picture at once.
    if (showCup) {
        cupTicks = -1;
        cupSound_.Play();
    } else if (won) {
        winSound_.Play();
    } else {
        looseSound_.Play();
    }
    for (CKCImage& firework : fireworkImages)
        firework.Hide();
    pointerImage.SetPosition(MouseX, MouseY);
    ticks = 0;
    PanelAppearSound.Play();
    LogFormat(LogInfo, u"CSubSceneComplete: Open with %d lines, won %d, cup %d",
              static_cast<int>(lines.size()), won ? 1 : 0, showCup ? 1 : 0);
}

void CSubSceneComplete::Update() {
    ++ticks;
    if (CKEngine::IsMouseInScreen() && CustomCursor != 0 && phase == ResultWaiting) {
        pointerImage.SetPosition(MouseX, MouseY);
        pointerImage.Show();
    } else {
        pointerImage.Hide();
        if (CustomCursor == 0 && phase == ResultWaiting) CKEngine::ShowCursor(true);
    }
    if (won) UpdateFireworks();
    // Noted before StepPhase because Leave resets both phase and ticks. On that update the scene
    // has just been switched, so the base update is left out. The 36 must stay one more than the
    // last closing step, 35.
    const bool closes = phase == ResultClosing && ticks == 36;
    StepPhase();
    if (!closes) CKScene::Update();
}

// Runs three independent fireworks. A slot packs type and age into one number, type * 1000 +
// frames: 2014 is type 2 at frame 14, showing picture 2. This holds as long as a firework lasts
// fewer than 1000 frames.
void CSubSceneComplete::UpdateFireworks() {
    for (int i = 0; i < 3; ++i) {
        std::int32_t& slot = fireworkSlots[i];
        CKCImage& image = fireworkImages[i];
        if (slot >= 0) {
            ++slot;
            const int type = slot / 1000;
            const int frame = slot % 1000;
            // Pictures change every seventh frame; in between the slot only ages.
            if (frame % 7 != 0) continue;
            const int picture = frame / 7;
            // Past the last picture the slot is freed, and a later update may start a new firework
            // in it.
            if (picture >= ResultFireworkPictures) {
                slot = -1;
                image.Hide();
            } else {
                image.ReplaceTexture(&fireworkTextures_[type][picture]);
            }
            continue;
        }
        // A free slot waits for its own draw, so the three need not go off together.
        if (!Chance(1)) continue;
        const auto type = static_cast<int>(RandomU32(0, ResultFireworkTypes - 1));
        slot = type * 1000;
        CKTexture& first = fireworkTextures_[type][0];
        image.SetTexture(&first);
        const int w = first.GetImageWidth();
        const int h = first.GetImageHeight();
        // A picture larger than the screen starts at its edge.
        const int maxX = std::max(0, static_cast<int>(ScreenWidth) - w);
        const int maxY = std::max(0, static_cast<int>(ScreenHeight) - h);
        const float x = RandomU16(0, static_cast<std::uint16_t>(maxX));
        const float y = RandomU16(0, static_cast<std::uint16_t>(maxY));
        // The spot is drawn in screen coordinates, but the image is a child of the window, so the
        // window's origin is taken off: with the window at (32, 68), a spot of (100, 100) becomes
        // (68, 32).
        image.SetPosition(x - window.GetX(), y - window.GetY());
        image.Show();
        // The table gives an index from 0 while the sound files count from 1: type 0 takes index
        // 3, loaded as Firework4.
        CKSound& sound = fireworkSounds_[kFireworkSound[type]];
        sound.Play();
        const float centre = image.GetX() + static_cast<float>(w) / 2;
        // Maps a centre of 0 to -80, half the screen width to 0 and the full width to 80. The
        // lower bound of 1 avoids dividing by zero.
        sound.SetPanning(-80 + static_cast<int>(160 * centre / std::max<int>(ScreenWidth, 1)));
    }
}

void CSubSceneComplete::StepPhase() {
    switch (phase) {
        case ResultOpening:
            // The scroll unrolls over 35 ticks, but the dim and the art are done after 25,
            // reaching 100 and 250. Tick 36 moves on to the title.
            if (ticks <= 35) {
                if (ticks <= 25) {
                    dimImage.SetAlpha(ToAlpha(4 * ticks));
                    SetArtAlpha(ToAlpha(10 * ticks));
                }
                LayoutScroll(ticks);
                break;
            }
            phase = ResultTitleFadeIn;
            if (showCup) {
                cupImage.SetTexture(&cupTextures_[0]);
                cupImage.SetPosition(520, 75);
                cupImage.SetAlpha(0);
                cupImage.Show();
            }
            ticks = 0;
            break;
        case ResultTitleFadeIn:
            // Ten ticks bring the title to 250, and the next one completes it to 255. The cup
            // stops at 220, the level its fade-out starts from.
            if (ticks <= 10) {
                titleLabel.SetAlpha(ToAlpha(25 * ticks));
                underlineImage.SetAlpha(ToAlpha(25 * ticks));
                if (showCup) cupImage.SetAlpha(ToAlpha(22 * ticks));
                break;
            }
            titleLabel.SetAlpha(255);
            underlineImage.SetAlpha(255);
            ticks = 0;
            lineIndex = 0;
            phase = ResultCounting;
            break;
        case ResultCounting:
            AnimateCup();
            StepCounting();
            break;
        case ResultWaiting:
            AnimateCup();
            break;
        case ResultFadingOut: {
            AnimateCup();
            // At tick 10 the formula still gives 5, so tick 11 sets 0 outright before the scroll
            // starts to close.
            const std::uint8_t alpha = ticks <= 10 ? ToAlpha(255 - 25 * ticks) : 0;
            for (int i = 0; i < ResultLabelPairs; ++i) {
                leftLabels[i].SetAlpha(alpha);
                rightLabels[i].SetAlpha(alpha);
            }
            titleLabel.SetAlpha(alpha);
            underlineImage.SetAlpha(alpha);
            continueButton.SetAlpha(alpha);
            menuButton.SetAlpha(alpha);
            quitButton.SetAlpha(alpha);
            if (!InTeachBeasty()) replayButton.SetAlpha(alpha);
            if (showCup) cupImage.SetAlpha(ticks <= 10 ? ToAlpha((10 - ticks) * 22) : 0);
            if (ticks > 10) {
                ticks = 0;
                phase = ResultClosing;
                PanelDisappearSound.Play();
            }
            break;
        }
        case ResultClosing:
            if (ticks <= 35) {
                // Darkens on from the 100 reached at opening, 104 up to 240, into the next scene.
                // When quitting, the dim stays as it is, because Leave then opens the confirmation
                // instead of another scene.
                if (chosenScene != SceneIdExit) dimImage.SetAlpha(ToAlpha(4 * (ticks + 25)));
                // Replays the opening backwards, from 34 down to 0. The art keeps its strength for
                // ten ticks and then falls from 240 to 0, the mirror of its 25-tick fade-in.
                LayoutScroll(35 - ticks);
                if (ticks >= 11) SetArtAlpha(ToAlpha(10 * (35 - ticks)));
                break;
            }
            Leave();
            break;
        default:
            break;
    }
}

void CSubSceneComplete::AnimateCup() {
    if (!showCup) return;
    ++cupTicks;
    if (cupTicks % 5 != 0) return;
    // While waiting, the picture just replaced is unloaded, after the new one is set. Adding the
    // picture count before taking one off keeps the index from going negative when cupTicks / 5 is
    // 0.
    const int picture = (cupTicks / 5) % ResultCupPictures;
    cupImage.ReplaceTexture(&cupTextures_[picture]);
    // Only the picture on show keeps its texture while the window waits.
    if (phase == ResultWaiting)
        cupTextures_[(cupTicks / 5 + ResultCupPictures - 1) % ResultCupPictures].Unload();
}

void CSubSceneComplete::StepCounting() {
    // Reached with an empty list, where the counting phase starts with nothing to count and goes
    // straight to the buttons.
    if (lineIndex >= static_cast<std::int32_t>(lines.size())) {
        EnterWaiting();
        return;
    }
    ResultLine& line = lines[lineIndex];
    if (line.kind == 0) {
        NextLine();
        return;
    }
    CKCLabel& left = leftLabels[line.labelSlot];
    CKCLabel& value = rightLabels[line.labelSlot];
    // The line fades in for ten ticks at its start value before it begins to count.
    if (ticks <= 10) {
        left.SetAlpha(ToAlpha(25 * ticks));
        value.SetAlpha(ToAlpha(25 * ticks));
        return;
    }
    // The step grows with the value itself, not with what is left, and never passes 17.
    const std::int64_t raw = (3 * static_cast<std::int64_t>(line.shown) + line.target) / 4 + 1;
    // From 0 to 20 the steps are 6, 10 and 17, showing 6, 16 and 20; from 0 to 100 the first raw
    // step of 26 is cut to 17. The sum is made in 64 bits because three times a large value could
    // overflow.
    const auto step = static_cast<std::int32_t>(std::clamp<std::int64_t>(raw, 1, 17));
    const std::int64_t next = static_cast<std::int64_t>(line.shown) + step;
    // Started again whenever it has run out during the count, but not for a step that lands
    // exactly on the target, since the sound is stopped there.
    if (!scoreSound.IsPlaying() && next != line.target) scoreSound.Play();
    // Capping at the target is what makes the equality test below come true and end the line.
    line.shown = next > line.target ? line.target : static_cast<std::int32_t>(next);
    value.SetText(FormatValue(line));
    if (line.shown == line.target) {
        scoreSound.Stop();
        NextLine();
    }
}

// Zeroing ticks gives the next line its own fade-in. After the last line the buttons are offered
// in the same update.
void CSubSceneComplete::NextLine() {
    ++lineIndex;
    ticks = 0;
    if (lineIndex >= static_cast<std::int32_t>(lines.size())) EnterWaiting();
}

// Jumps to the state counting would have ended in: 250 is the strength the ten-tick fade reaches,
// so skipped and counted lines look alike. Empty lines have no labels to touch.
void CSubSceneComplete::FinishLine(ResultLine& line) {
    if (line.kind == 0) return;
    line.shown = line.target;
    leftLabels[line.labelSlot].SetAlpha(250);
    rightLabels[line.labelSlot].SetAlpha(250);
    rightLabels[line.labelSlot].SetText(FormatValue(line));
}

// The single way into the waiting phase, reached when the count ends or is skipped. From here
// OnButton accepts a choice.
void CSubSceneComplete::EnterWaiting() {
    phase = ResultWaiting;
    if (CustomCursor == 0) CKEngine::ShowCursor(true);
    continueButton.SetAlpha(255);
    menuButton.SetAlpha(255);
    if (!InTeachBeasty()) replayButton.SetAlpha(255);
    quitButton.SetAlpha(255);
    Log(LogInfo, u"CSubSceneComplete: Buttons offered");
}

void CSubSceneComplete::OnButton(CKCBlinkButton* button) {
    // Choosing is possible only while waiting, and a choice changes the phase, so a second click
    // during the fade cannot replace it.
    if (phase != ResultWaiting) return;
    CKEngine::ShowCursor(false);
    const int scene = CKEngine::GetCurrentScene();
    int chosen = 0;
    if (button == &continueButton) {
        if (scene == SceneIdTeachBeasty) {
            chosen = SceneIdShop;
        } else if (scene == SceneIdGame && LevelModel::CurrentLevel == kLastLevel && won) {
            // Winning the last level leads to the story instead of the map; the part to tell is
            // set here, well before Leave runs that scene.
            StoryPart = StoryEnd;
            chosen = SceneIdStory;
        } else {
            chosen = SceneIdLevelsMap;
        }
    } else if (button == &replayButton) {
        if (scene != SceneIdTeachBeasty) chosen = scene;
    } else if (button == &menuButton) {
        chosen = SceneIdMenu;
    } else if (button == &quitButton) {
        chosen = SceneIdExit;
    }
    // Replay in the lesson ends here: the window keeps waiting, and the next Update shows the
    // system cursor again if no custom one is used.
    if (chosen == 0) return;
    chosenScene = chosen;
    phase = ResultFadingOut;
    ticks = 0;
}

// Puts the phase back and sets the close answer before starting what was chosen. The quit
// confirmation's settings are written before it is run.
void CSubSceneComplete::Leave() {
    phase = ResultOpening;
    answer = SubSceneIdClose;
    ticks = 0;
    LogFormat(LogInfo, u"CSubSceneComplete: Closed, next scene %d", chosenScene);
    if (chosenScene == SceneIdExit) {
        QuitConfirmTargetScene = SceneIdLevelsMap;
        QuitConfirmFadeIn = 0;
        QuitConfirmFadeOutOnStay = 0;
        CKEngine::RunSubScene(SubSceneIdQuitConfirm);
    } else {
        CKEngine::RunScene(chosenScene);
    }
}

void CSubSceneComplete::HandleEvent(CKEvent event) {
    const bool press = event.type == EventKeyPress;
    const bool down = event.type == EventMouseDown;
    // A left press made while the right button is held counts as a right press, so one event
    // cannot take both branches below.
    const bool rightHeld = down && (event.right != 0 || event.button == EventButtonRight);
    const bool leftHeld =
        down && !rightHeld && (event.left != 0 || event.button == EventButtonLeft);
    // Escape or a right press while counting finishes all lines from the current one on; earlier
    // ones are already at their targets. A further press, now in the waiting phase, acts as the
    // continue button. During the opening and leaving phases neither does anything here.
    if ((press && event.KeyCode() == KeyCodeEscape) || rightHeld) {
        if (phase == ResultCounting) {
            for (std::size_t i = static_cast<std::size_t>(std::max(lineIndex, 0)); i < lines.size();
                 ++i)
                FinishLine(lines[i]);
            scoreSound.Stop();
            lineIndex = static_cast<std::int32_t>(lines.size());
            ticks = 0;
            EnterWaiting();
        } else if (phase == ResultWaiting) {
            OnButton(&continueButton);
        }
    } else if (press || leftHeld) {
        // Any other key or a left press finishes only the current line, so ten lines can be
        // skipped one press at a time.
        if (phase == ResultCounting) {
            if (lineIndex < static_cast<std::int32_t>(lines.size())) FinishLine(lines[lineIndex]);
            scoreSound.Stop();
            NextLine();
        }
    }
    CKScene::HandleEvent(event);
}
