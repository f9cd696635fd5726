/*
 * Runs a timed puzzle in stages: sliding blocks to free a key, the key turning in its lock, a book
 * opening, scattered papers to be joined, and a rune spiralling to the middle of the screen. Open
 * loads everything for the current spell and resets the state; Update then advances stage_, with
 * stageFrames_ as the clock of the current stage. HandleEvent feeds drags to board_ or papers_,
 * and the stage steps copy their positions into the images. Hints and sub-scenes can interrupt
 * this: a hint loops until a click or key closes it, and an open sub-scene halts the stages and
 * the countdown. Winning or skipping fills outcome_, shows it in the result panel and saves the
 * profile.
 */
#include "game/scenes/CSceneNewSpell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"

CSceneNewSpell SceneNewSpell;
NewSpellTutorialLink NewSpellTutorial;

namespace {

constexpr int kKeyCodeEscape = 27;
// Sub-file of the main resource file that Open opens and Close gives back.
constexpr std::int32_t kSpellSubFile = 3;

struct LockPlace {
    float x, y;
};
// Top left corner of each spell's lock, in wide-screen coordinates; NarrowX and NarrowY convert
// them. In narrow mode the first lock lands at 870 - 128 = 742 and 347 - 32 = 315.
constexpr LockPlace kLockPositions[3] = {{870, 347}, {870, 350}, {870, 348}};

// Indexed by the sound ids, so the order here must follow those ids; Open pairs entry i with
// sounds_[i].
const char16_t* const kSoundPaths[SpellSoundCount] = {
    u"/Sounds/NewSpell/BlockMove",     u"/Sounds/NewSpell/KeyMove",
    u"/Sounds/NewSpell/BlockToBlock",  u"/Sounds/NewSpell/KeyToBlock",
    u"/Sounds/NewSpell/BlockToBorder", u"/Sounds/NewSpell/KeyToBorder",
    u"/Sounds/NewSpell/KeyToLock",     u"/Sounds/NewSpell/OpenBook",
    u"/Sounds/NewSpell/StartPuzzle",   u"/Sounds/NewSpell/TakePaper",
    u"/Sounds/NewSpell/PutPaper",      u"/Sounds/NewSpell/ConnectPaper",
    u"/Sounds/NewSpell/PuzzleDone",    u"/Sounds/NewSpell/AppearRune",
    u"/Sounds/NewSpell/NoMoreGold",    u"/Sounds/NewSpell/Hint"};

// Valid for 0 to 9 only, since it yields exactly one character.
WString Digit(int k) {
    return WString(1, static_cast<char16_t>(u'0' + k));
}
// Pads with a zero, so 7 becomes "07", as the block picture paths need.
WString TwoDigits(int k) {
    return Digit(k / 10) + Digit(k % 10);
}

// Clamped because the result indexes arrays of three; a SpellIndex outside 0 to 2 falls back to
// the nearest spell.
int Spell() {
    return std::clamp<int>(SpellIndex, 0, 2);
}

// Positions are written for the wide screen. The narrow one shifts everything 128 to the left and
// 32 up, which is also the difference between the two board origins.
float NarrowX(float x) {
    return WideMode ? x : x - 128;
}
float NarrowY(float y) {
    return WideMode ? y : y - 32;
}

// Clamps before the cast, because converting a double that doesn't fit into a byte is undefined in
// C++.
std::uint8_t Alpha(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

}  // namespace

// Maps a position from 0 to w onto a panning from -90 to 90, with the middle at 0. For p = 300 and
// w = 400, 180 * 300 / 400 = 135, less 90 gives 45. A width of zero or less gives the centre
// instead of dividing by it.
int SpellPan(int p, int w) {
    return w > 0 ? static_cast<int>(180.0 * p / w) - 90 : 0;
}

CSceneNewSpell::CSceneNewSpell() = default;
CSceneNewSpell::~CSceneNewSpell() = default;

// Screen position of the board's left edge. Pieces keep coordinates relative to the board, so this
// is added for drawing and subtracted from the pointer for hit tests.
float CSceneNewSpell::BoardOriginX() const {
    return WideMode ? 558.0f : 430.0f;
}
float CSceneNewSpell::BoardOriginY() const {
    return WideMode ? 208.0f : 176.0f;
}

bool CSceneNewSpell::SubSceneOpen() const {
    return CKEngine::GetCurrentSubScene() != SubSceneIdNone;
}

// Returns true when a tip was started, which tells the caller to stop what it was doing for this
// frame or event. A tip is refused when no tutorial is linked, when a sub-scene is already open,
// or when its flag in NewSpellHintShown is set; the flag is only read here.
bool CSceneNewSpell::OfferTip(int step) {
    if (NewSpellTutorial.showStep == nullptr || SubSceneOpen()) return false;
    if (NewSpellHintShown[static_cast<std::size_t>(step)] != 0) return false;
    NewSpellTutorial.showStep(step);
    return true;
}

// --- Initialize, Open, Close ----------------------------------------------------------------

void CSceneNewSpell::Initialize() {
    // The rest of the class addresses the timer as 0 and the buttons as 1 (hint), 2 (skip) and 3
    // (pause), matching the order in which they are added. The translation indices run 0, 2, 1, so
    // they must not be mistaken for button ids.
    bottomPanel_.AddTimer(180, 180, 0.7f);
    bottomPanel_.AddButton(CKXMLConfig::GetTranslation("NewSpellPanel", 0));
    bottomPanel_.AddButton(CKXMLConfig::GetTranslation("NewSpellPanel", 2));
    bottomPanel_.AddButton(CKXMLConfig::GetTranslation("NewSpellPanel", 1));
    // The key and the blocks are missing from this list on purpose: they join in Open and leave in
    // RemoveBoardPieces, because their number and pictures depend on the spell.
    AddComponent(&backImage_);
    AddComponent(&lockImage_);
    for (CKCAnimation& a : keyLockAnimations_)
        AddComponent(&a);
    AddComponent(&bookAnimation_);
    for (CKCImage& p : pieceImages_)
        AddComponent(&p);
    AddComponent(&bottomPanel_);
    AddComponent(&blackImage_);
    AddComponent(&hintImageA_);
    AddComponent(&hintImageB_);
    AddComponent(&runeImage_);
    AddComponent(&cursorImage_);
    AddComponent(&focusImage_);
    AddComponent(&pausedImage_);
    CKScene::Initialize();
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    blackTexture_.LoadFromResourcePath(u"/Black");
    pausedTexture_.LoadFromResourcePath(u"/Paused");
    backImage_.SetPosition(NarrowX(0), NarrowY(0));
    bookAnimation_.SetPosition(NarrowX(0), NarrowY(0));
    bottomPanel_.SetClickHandler([this](std::int32_t id) { PanelEventInt(id); });
    SpellIndex = 0;
}

void CSceneNewSpell::Open() {
    CKScene::Open();
    const int s = Spell();
    // The puzzle's pictures and sounds live in their own sub-file, open only while it plays.
    try {
        // Has to come before the loading below, since the puzzle's pictures and sounds are in this
        // sub-file.
        pack_ = OpenResourceFile(MainResourceFile, kSpellSubFile);
    } catch (const std::exception& error) {
        // Opening goes on after a failure; the null pointer tells Close that there is nothing to
        // give back.
        pack_ = nullptr;
        LogFormat(LogException, u"CSceneNewSpell::Open: sub-file %d: %s", kSpellSubFile,
                  error.what());
    }
    backBookTexture_.LoadFromResourcePath(u"/NewSpell/BackBook");
    backTableTexture_.LoadFromResourcePath(u"/NewSpell/BackTable");
    CKTexture::LoadFromMultiResourcePath(bookTextures_.data(), u"/NewSpell/BookAnim", 30);
    for (int k = 0; k < 3; ++k) {
        lockTextures_[k].LoadFromResourcePath(u"/NewSpell/Locks/0" + Digit(k));
        keyTextures_[k].LoadFromResourcePath(u"/NewSpell/Keys/0" + Digit(k));
        runeTextures_[k].LoadFromResourcePath(u"/Rune/" + Digit(k));
        CKTexture::LoadFromMultiResourcePath(paperTextures_[k].data(),
                                             u"/NewSpell/Papers/0" + Digit(k), 30);
        CKTexture::LoadFromMultiResourcePath(keyLockTextures_[k].data(),
                                             u"/NewSpell/KLAnim/0" + Digit(k), 34);
    }
    for (int k = 0; k < 10; ++k) {
        blockTextures_[k].LoadFromResourcePath(u"/NewSpell/Block/" + TwoDigits(k));
        ghostBlockTextures_[k].LoadFromResourcePath(u"/NewSpell/Block/" + TwoDigits(k));
    }
    // The ghosts that a hint moves about have textures of their own, and for the key and the
    // papers only those of the current spell are loaded.
    ghostKeyTexture_.LoadFromResourcePath(u"/NewSpell/Keys/0" + Digit(s));
    CKTexture::LoadFromMultiResourcePath(ghostPaperTextures_.data(),
                                         u"/NewSpell/Papers/0" + Digit(s), 30);

    backImage_.SetTexture(&backBookTexture_);
    // Open runs once per visit, so without clearing, the frames would pile up on those of the last
    // visit. The same holds for the key animations below.
    bookAnimation_.ClearFrames();
    for (CKTexture& t : bookTextures_)
        bookAnimation_.AddFrame(&t, 2);
    bookAnimation_.SetLoop(false);
    for (int k = 0; k < 3; ++k) {
        CKCAnimation& a = keyLockAnimations_[k];
        a.ClearFrames();
        for (int f = 0; f < 30; ++f)
            a.AddFrame(&keyLockTextures_[k][f], 4);
        a.SetLoop(false);
        // The animation is larger than the lock and starts 106 to its left and 8 above it, 9 for
        // the middle spell. For spell 1 in wide mode that is 870 - 106 = 764 and 350 - 9 = 341.
        a.SetPosition(NarrowX(kLockPositions[k].x - 106),
                      NarrowY(kLockPositions[k].y - (k == 1 ? 9 : 8)));
        a.Hide();
    }

    music_.Initialize(u"/Sounds/Music/NewSpell", SoundGroupMusic, true, 255, false);
    for (int i = 0; i < SpellSoundCount; ++i) {
        // The two movement sounds are set up differently from the rest, because StepBlocksStage
        // keeps them going while something slides and pauses them when it rests.
        sounds_[i].Initialize(kSoundPaths[i], SoundGroupEffects,
                              i == SpellSoundBlockMove || i == SpellSoundKeyMove, 255, false);
    }
    hintImageA_.Hide();
    hintImageB_.Hide();
    countdown_ = SpellCountdown{};
    music_.Play();
    music_.FadeIn(1);

    runeImage_.SetTexture(&runeTextures_[s]);
    runeImage_.Hide();
    musicPaused_ = false;
    hintVisible_ = false;
    holding_ = false;
    cursorImage_.SetTexture(&arrowTexture_);
    stageFrames_ = 0;
    // The game's own cursor is hidden while the pointer is outside the window area; the system
    // cursor is shown only when the custom one is switched off.
    const bool inside = MouseX >= 0 && MouseX < ScreenWidth && MouseY >= 0 && MouseY < ScreenHeight;
    cursorImage_.SetVisible(inside && CustomCursor);
    CKEngine::ShowCursor(!CustomCursor);

    // Two full-screen covers from one texture: blackImage_ serves the fades and the hints,
    // focusImage_ the loss of focus. Being separate, neither disturbs the other's alpha or
    // visibility.
    for (CKCImage* cover : {&blackImage_, &focusImage_}) {
        cover->SetTexture(&blackTexture_);
        cover->SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    }
    pausedImage_.SetTexture(&pausedTexture_);
    pausedImage_.SetPosition((ScreenWidth - pausedTexture_.GetImageWidthF()) / 2,
                             (ScreenHeight - pausedTexture_.GetImageHeightF()) / 2);
    // The scene starts fully black; StepBlocksStage fades the cover away.
    blackImage_.SetAlpha(255);
    blackImage_.Show();
    focusImage_.SetAlpha(255);
    focusImage_.Hide();
    pausedImage_.Hide();

    stage_ = NewSpellStart;
    lockImage_.SetTexture(&lockTextures_[s]);
    lockImage_.SetPosition(NarrowX(kLockPositions[s].x), NarrowY(kLockPositions[s].y));
    lockImage_.Show();
    bookAnimation_.Hide();

    // Must precede the image setup below, which takes the block count and each block's picture
    // from the board.
    board_.Setup(s);
    // The key and the blocks were freed when they last left the scene: each starts a new
    // life here, so that the scene's resume and pause reach them in turn.
    keyImage_.InitializeWithTexture(&keyTextures_[s]);
    AddComponent(&keyImage_);
    keyImage_.Open();
    keyImage_.Show();
    // Papers get their textures now but stay hidden until the book stage has scattered them.
    for (int i = 0; i < SpellPapers::kMaxPieces; ++i) {
        pieceImages_[i].SetTexture(&paperTextures_[s][i]);
        pieceImages_[i].Hide();
    }
    for (int i = 0; i < board_.BlockCount(); ++i) {
        CKCImage& b = blockImages_[i];
        b.InitializeWithTexture(&blockTextures_[board_.Block(i).picture]);
        AddComponent(&b);
        b.Open();
        b.Show();
    }
    // Marks the key and blocks as part of the scene, so that RemoveBoardPieces takes them out
    // exactly once.
    boardPiecesIn_ = true;
    PlaceBoardImages();

    // The key and blocks were just added behind the existing components, so the papers, the panel
    // and the covers are raised above them again. The order of the second list matters: later
    // entries lie above earlier ones, with the paused picture last.
    for (CKCImage& p : pieceImages_)
        BringToFront(&p);
    for (CKComponent* c : std::initializer_list<CKComponent*>{
             &bottomPanel_, &blackImage_, &hintImageA_, &hintImageB_, &runeImage_, &focusImage_,
             &pausedImage_}) {
        BringToFront(c);
    }
    bookAnimation_.Reset();
    bookAnimation_.SetRect(KRect(NarrowX(0), NarrowY(0), 1280, 800));
    bookAnimation_.SetDrawSize(1280, 800);
    bottomPanel_.Show();
    // Both buttons may still be disabled from a hint taken during the last visit.
    bottomPanel_.EnableButton(1);
    bottomPanel_.EnableButton(2);
    bottomPanel_.SlideIn();
    LogFormat(LogInfo, u"CSceneNewSpell: Open for spell %d with %d blocks", s, board_.BlockCount());
}

// Takes the key and blocks out of the scene and undoes what Open did to them. It may be called
// twice: the flag turns the second call into nothing, so no piece is closed or freed again. It
// relies on board_ still holding the puzzle of this visit, as BlockCount decides how many images
// are released.
void CSceneNewSpell::RemoveBoardPieces() {
    if (!boardPiecesIn_) return;
    boardPiecesIn_ = false;
    auto take = [this](CKCImage& image) {
        RemoveComponent(&image);
        // Closing the scene has paused it, and its pieces with it, already.
        if (image.GetState() == ComponentLoaded) image.Pause();
        image.Close();
        image.Free();
    };
    take(keyImage_);
    for (int i = 0; i < board_.BlockCount(); ++i)
        take(blockImages_[i]);
}

void CSceneNewSpell::Close() {
    // Compares stage order: only the start and blocks stages still have the pieces in the scene.
    // Later stages removed them when the key reached the lock.
    if (stage_ <= NewSpellBlocks) {
        RemoveBoardPieces();
        lockImage_.Hide();
    }
    for (CKSound& s : sounds_)
        s.Stop();
    music_.Stop();
    // Null when Open could not open the sub-file, or once it has been closed.
    if (pack_ != nullptr) CloseResourceFile(pack_);
    pack_ = nullptr;
    CKScene::Close();
}

// --- Frames ------------------------------------------------------------------------------

void CSceneNewSpell::PlaceBoardImages() {
    // Pictures follow drawnX and drawnY, while dragging and hints work with the x and y of a
    // piece. Draw code that used x and y would skip the movement the board steps produce.
    keyImage_.SetPosition(BoardOriginX() + board_.Key().drawnX,
                          BoardOriginY() + board_.Key().drawnY);
    for (int i = 0; i < board_.BlockCount(); ++i) {
        const PuzzleBlock& b = board_.Block(i);
        blockImages_[i].SetPosition(BoardOriginX() + b.drawnX, BoardOriginY() + b.drawnY);
    }
}

// Turns the contacts reported by a board step into sounds, panned to where on the board each
// happened. Two contacts of the same kind in one step share one sound object, so the later one's
// panning stands.
void CSceneNewSpell::PlayKnocks(const BoardStep& step) {
    for (const BoardContact& c : step.contacts) {
        int which = SpellSoundBlockToBlock;
        switch (c.knock) {
            case BoardKnock::BlockToBorder:
                which = SpellSoundBlockToBorder;
                break;
            case BoardKnock::BlockToBlock:
                which = SpellSoundBlockToBlock;
                break;
            case BoardKnock::KeyToBlock:
                which = SpellSoundKeyToBlock;
                break;
            case BoardKnock::KeyToBorder:
                which = SpellSoundKeyToBorder;
                break;
        }
        sounds_[which].SetPanning(SpellPan(c.position, SpellBoard::kSize));
        sounds_[which].Play();
    }
}

void CSceneNewSpell::Update() {
    cursorImage_.SetPosition(MouseX, MouseY);
    // With a sub-scene open only the components are updated: the countdown, hint and stage all
    // stand still, so no time is lost while reading a tip or pausing.
    if (SubSceneOpen()) {
        cursorImage_.Hide();
        CKScene::Update();
        return;
    }
    const bool inside = MouseX >= 0 && MouseX < ScreenWidth && MouseY >= 0 && MouseY < ScreenHeight;
    cursorImage_.SetVisible(inside && CustomCursor);
    if (!CustomCursor) CKEngine::ShowCursor(true);
    // Set by the pause button. The first frame without a sub-scene gets here and brings the music
    // back.
    if (musicPaused_) {
        musicPaused_ = false;
        music_.FadeIn(1);
    }
    // CloseHint leaves the hint button disabled; it comes back here, when the cooldown it started
    // has run out.
    if (countdown_.TickCooldown()) bottomPanel_.EnableButton(1);
    // The gold runs down through the earlier stages but stops while a hint is showing and once the
    // rune appears. The sound is not started again while it is still playing.
    if (stage_ != NewSpellRune && !hintVisible_) {
        if (countdown_.Tick(true) && !sounds_[SpellSoundNoMoreGold].IsPlaying())
            sounds_[SpellSoundNoMoreGold].Play();
        bottomPanel_.SetValue(0, countdown_.SecondsShown(), 180);
    }
    if (hintVisible_) AnimateHint();

    switch (stage_) {
        case NewSpellStart:
            stage_ = NewSpellBlocks;
            break;
        case NewSpellBlocks:
            if (!StepBlocksStage()) return;  // a tip opened: the frame ends here
            break;
        case NewSpellKeyInLock:
            // Tests for equality, so the step happens on one frame only; it depends on
            // stageFrames_ having been set to 0 when the stage began.
            if (++stageFrames_ == kKeyLockFrames) {
                stage_ = NewSpellOpenBook;
                bookAnimation_.Reset();
                bookAnimation_.SetAlpha(0);
                bookAnimation_.Show();
                sounds_[SpellSoundOpenBook].Play();
                stageFrames_ = 0;
                keyLockAnimations_[Spell()].Stop();
                keyLockAnimations_[Spell()].Hide();
                lockImage_.Hide();
            }
            break;
        // Frames 1 to 10 fade the book in with alpha 25 to 250. At frame 11 it is opaque and
        // starts to play, which hides the swap of the background behind it. Frames 63 to 73 fade
        // it out from 25 * 10 = 250 to 0.
        case NewSpellOpenBook: {
            const std::uint32_t f = ++stageFrames_;
            if (f <= 10) {
                bookAnimation_.SetAlpha(static_cast<std::uint8_t>(25 * f));
            } else if (f == 11) {
                bookAnimation_.SetAlpha(255);
                bookAnimation_.Play();
                backImage_.SetTexture(&backTableTexture_);
            } else if (f >= 63 && f <= 73) {
                bookAnimation_.SetAlpha(static_cast<std::uint8_t>(25 * (73 - f)));
            } else if (f == kBookFrames) {
                // Reached only if kBookFrames lies outside the ranges tested above, because the
                // first matching branch wins. A value from 63 to 73, for instance, would leave the
                // scene stuck in this stage.
                const int s = Spell();
                // Scatter needs the real size of each piece to place it on the screen, so the
                // sizes are read from the loaded textures in piece order.
                std::vector<PaperSize> sizes;
                for (int i = 0; i < PaperGrid(s).count; ++i) {
                    const CKTexture& t = paperTextures_[s][i];
                    sizes.push_back({t.GetImageWidth(), t.GetImageHeight()});
                }
                papers_.Scatter(s, sizes, ScreenWidth, ScreenHeight, [] { return RandomRaw(); });
                for (int i = 0; i < papers_.Count(); ++i) {
                    pieceImages_[i].SetPosition(static_cast<float>(papers_.Piece(i).x),
                                                static_cast<float>(papers_.Piece(i).y));
                    pieceImages_[i].Show();
                }
                holding_ = false;
                bookAnimation_.Hide();
                stage_ = NewSpellPapers;
                // The panel slid out when the key went into the lock; the papers stage needs its
                // buttons again.
                bottomPanel_.SlideIn();
                sounds_[SpellSoundStartPuzzle].Play();
            }
            break;
        }
        case NewSpellPapers:
            if (OfferTip(4)) return;
            StepPapersStage();
            break;
        case NewSpellDone:
            // Waits for the sound started by StepPapersStage to end, so the length of that sound
            // sets the length of this stage. If it isn't playing, the rune starts at once.
            if (!sounds_[SpellSoundPuzzleDone].IsPlaying()) {
                stage_ = NewSpellRune;
                stageFrames_ = 0;
                StartRune();
            }
            break;
        case NewSpellRune:
            StepRune();
            break;
        default:
            break;
    }
    CKScene::Update();
}

// One frame of the sliding puzzle: the blocks move first, then tips may interrupt, then the key
// moves, and only then are the pictures placed. Returns false when a tip opened, which makes
// Update end the frame before the key has moved.
bool CSceneNewSpell::StepBlocksStage() {
    const BoardStep blocks = board_.StepBlocks();
    PlayKnocks(blocks);
    CKSound& blockMove = sounds_[SpellSoundBlockMove];
    if (blocks.moving) {
        if (!blockMove.IsPlaying()) blockMove.Play();
    } else {
        blockMove.Pause();
    }
    ++stageFrames_;
    // Fades the black cover from 240 on frame 1 to 0 on frame 25. The test is needed because frame
    // 26 would give -10, which wraps to 246 in a byte and would flash the screen dark.
    blackImage_.SetAlpha(stageFrames_ <= 25 ? static_cast<std::uint8_t>(250 - 10 * stageFrames_)
                                            : 0);
    if (stageFrames_ > 25 && !hintVisible_) blackImage_.Hide();
    // Tips wait until the fade is over and a few frames have passed. The short-circuit opens at
    // most one per frame; the next gets its turn after the first has closed.
    if (stageFrames_ > 35) {
        if (OfferTip(0) || OfferTip(1)) return false;
        if (countdown_.gold == kSpellTipThreeAt && OfferTip(3)) return false;
    }
    const BoardStep key = board_.StepKey();
    PlayKnocks(key);
    CKSound& keyMove = sounds_[SpellSoundKeyMove];
    if (key.moving) {
        if (!keyMove.IsPlaying()) keyMove.Play();
    } else {
        keyMove.Pause();
    }
    PlaceBoardImages();
    if (!board_.KeyInLock()) return true;
    LogFormat(LogInfo, u"CSceneNewSpell: Board of spell %d solved, key in the lock", Spell());
    bottomPanel_.SlideOut();
    blockMove.Stop();
    keyMove.Stop();
    stage_ = NewSpellKeyInLock;
    CKCAnimation& anim = keyLockAnimations_[Spell()];
    anim.Reset();
    anim.Show();
    anim.Play();
    sounds_[SpellSoundKeyToLock].SetPanning(
        SpellPan(static_cast<int>(board_.Key().drawnX), SpellBoard::kSize));
    sounds_[SpellSoundKeyToLock].Play();
    // Essential, not just tidy: the next stage waits for stageFrames_ to equal kKeyLockFrames, and
    // a count left over from a long puzzle could already be past it.
    stageFrames_ = 0;
    holding_ = false;
    // Comes last because the panning above still reads the key's position, and from here on the
    // turning key is drawn by the animation.
    RemoveBoardPieces();
    return true;
}

// Copies the positions from papers_ into the images each frame, so the event code never has to
// touch the images. Once all pieces are joined, it ends any drag and hands over to the done stage.
void CSceneNewSpell::StepPapersStage() {
    for (int i = 0; i < papers_.Count(); ++i) {
        pieceImages_[i].SetPosition(static_cast<float>(papers_.Piece(i).x),
                                    static_cast<float>(papers_.Piece(i).y));
    }
    if (!papers_.Complete()) return;
    sounds_[SpellSoundPuzzleDone].Play();
    stage_ = NewSpellDone;
    stageFrames_ = 0;
    holding_ = false;
    bottomPanel_.SlideOut();
}

// Prepares the flight of the rune from the finished paper to the middle of the screen. The start
// point, taken from the first piece, is turned into a radius and an angle around the screen
// centre, which StepRune then shrinks and turns.
void CSceneNewSpell::StartRune() {
    sounds_[SpellSoundAppearRune].Play();
    CKTexture& t = runeTextures_[Spell()];
    // The lower bound of 1 keeps the rune's size above zero even when the texture reports none.
    runeW_ = std::max(1.0f, t.GetImageWidthF()) * 0.65f;
    runeH_ = std::max(1.0f, t.GetImageHeightF()) * 0.65f;
    const float x = static_cast<float>(papers_.Piece(0).x + 15);
    const float y = static_cast<float>(papers_.Piece(0).y + 70);
    runeImage_.SetRect(KRect(x, y, runeW_, runeH_));
    runeImage_.SetAlpha(0);
    runeImage_.Show();
    // The order puts the cover over the papers and the panel, and the rune over the cover, so the
    // rest fades to black while the rune stays visible.
    BringToFront(&blackImage_);
    BringToFront(&runeImage_);
    blackImage_.SetAlpha(0);
    blackImage_.Show();
    spiralCentreX_ = ScreenWidth / 2.0;
    spiralCentreY_ = ScreenHeight / 2.0;
    const double cx = x + runeW_ / 2.0 - spiralCentreX_;
    const double cy = y + runeH_ / 2.0 - spiralCentreY_;
    spiralRadius_ = std::hypot(cx, cy);
    spiralAngle_ = std::atan2(cy, cx);
    // The radius is used up in 190 steps, and the angle makes a full turn every 95, so the rune
    // circles the centre twice on its way in. As StepRune starts moving it at frame 11, the last
    // of these steps falls on frame 200.
    spiralRadiusStep_ = spiralRadius_ / 190;
    spiralAngleStep_ = 2 * std::numbers::pi / 95;
}

// Frames 1 to 24 fade in the rune and the cover together with alpha 10 to 240. From frame 25 both
// are opaque and the rune grows by 0.3 percent a frame, which makes it about 1.69 times as large
// by frame 200.
void CSceneNewSpell::StepRune() {
    const std::uint32_t c = ++stageFrames_;
    if (c < 25) {
        runeImage_.SetAlpha(static_cast<std::uint8_t>(10 * c));
        blackImage_.SetAlpha(static_cast<std::uint8_t>(10 * c));
    } else {
        runeW_ *= 1.003f;
        runeH_ *= 1.003f;
        runeImage_.SetAlpha(255);
        blackImage_.SetAlpha(255);
    }
    if (c > 10) {
        spiralAngle_ += spiralAngleStep_;
        spiralRadius_ -= spiralRadiusStep_;
    }
    // Back from radius and angle to a screen point. With y pointing down, a growing angle turns
    // clockwise.
    const double rx = spiralCentreX_ + spiralRadius_ * std::cos(spiralAngle_);
    const double ry = spiralCentreY_ + spiralRadius_ * std::sin(spiralAngle_);
    // The rectangle is built around its centre, so the growth doesn't push the rune off its path.
    runeImage_.SetRect(KRect(static_cast<float>(rx - runeW_ / 2),
                             static_cast<float>(ry - runeH_ / 2), runeW_, runeH_));
    if (c > 10)
        sounds_[SpellSoundAppearRune].SetPanning(SpellPan(static_cast<int>(rx), ScreenWidth));
    // Equality makes this fire once, though the stage stays the same and the counter goes on.
    if (c == kRuneFrames) Win();
}

// --- The end -----------------------------------------------------------------------------

void CSceneNewSpell::ShowResult() {
    // Shared by Win and Skip, which must have filled outcome_ first. The panel's old lines are
    // cleared because every result is shown in the same panel object.
    SubSceneComplete.SetTitle(CKXMLConfig::GetTranslation("LevelComplete", outcome_.titleId));
    SubSceneComplete.SetResult(outcome_.won, outcome_.cup);
    SubSceneComplete.ClearLines();
    for (const SpellResultLine& line : outcome_.lines) {
        if (line.empty) {
            SubSceneComplete.AddEmptyLine();
            continue;
        }
        // The section selects where the suffix text comes from: 1 for the general level texts, 2
        // for the spell texts. With any other value it stays empty.
        WString suffix;
        if (line.suffixSection == 1)
            suffix = CKXMLConfig::GetTranslation("LevelComplete", line.suffixId);
        if (line.suffixSection == 2)
            suffix = CKXMLConfig::GetTranslation("SpellLearned", line.suffixId);
        SubSceneComplete.AddLine(CKXMLConfig::GetTranslation("LevelComplete", line.labelId), suffix,
                                 line.start, line.target, line.goal);
    }
    // Saved before the panel opens, so the result is stored whatever the player does next. A
    // failure is logged and the result is shown all the same.
    if (!CStorage::SaveProfile())
        LogFormat(LogError, u"CSceneNewSpell: the learned spell %d could not be saved", Spell());
    cursorImage_.Hide();
    if (SubSceneIsBuilt(SubSceneIdLevelComplete)) CKEngine::RunSubScene(SubSceneIdLevelComplete);
}

void CSceneNewSpell::Win() {
    // A count below zero is raised to 0 before it is turned into the reward.
    countdown_.gold = std::max(countdown_.gold, 0);
    outcome_ = ApplySpellWin(Spell(), countdown_.gold);
    ShowResult();
}

// Reached from the panel's skip button and from Escape, in whatever stage the scene is.
void CSceneNewSpell::Skip() {
    outcome_ = ApplySpellSkip(Spell(), countdown_.gold);
    ShowResult();
}

void CSceneNewSpell::PanelEventInt(std::int32_t id) {
    switch (id) {
        case 1:
            // The sound plays in any stage, but a hint starts only in the blocks and papers
            // stages.
            sounds_[SpellSoundHint].Play();
            if (stage_ == NewSpellBlocks) StartBlockHint();
            if (stage_ == NewSpellPapers) StartPaperHint();
            break;
        case 2:
            Skip();
            break;
        case 3:
            CKEngine::ShowCursor(false);
            cursorImage_.Hide();
            if (SubSceneIsBuilt(SubSceneIdPause)) CKEngine::RunSubScene(SubSceneIdPause);
            // The music fades out rather than stopping; the flag lets Update fade it in again when
            // the panel has closed.
            music_.FadeOut(1);
            musicPaused_ = true;
            break;
        default:
            break;
    }
}

// --- Hints -------------------------------------------------------------------------------

void CSceneNewSpell::SetBoardGreyscale(bool on) {
    // Covers what is on screen during the blocks stage. StartBlockHint and DimAll switch it on,
    // CloseHint and UndimAll off.
    for (CKCImage* image : {&backImage_, &lockImage_, &keyImage_})
        on ? image->EnableGrayscale() : image->DisableGrayscale();
    for (int i = 0; i < board_.BlockCount(); ++i)
        on ? blockImages_[i].EnableGrayscale() : blockImages_[i].DisableGrayscale();
}

void CSceneNewSpell::SetPapersGreyscale(bool on) {
    on ? backImage_.EnableGrayscale() : backImage_.DisableGrayscale();
    for (int i = 0; i < papers_.Count(); ++i)
        on ? pieceImages_[i].EnableGrayscale() : pieceImages_[i].DisableGrayscale();
}

// Shows a ghost of one piece gliding to where the solver wants it, over a grey board. It sets up
// only the start and end points; AnimateHint does the moving from the next Update on. The real
// piece stays where it is.
void CSceneNewSpell::StartBlockHint() {
    countdown_.TakeHint();
    hintVisible_ = true;
    hintFrames_ = 0;
    const HintMove m = solver_.FindHintMove(board_);
    // The solver counts the key as 0 and the blocks from 1, so piece 3 is Block(2).
    const PuzzleBlock& piece = m.piece == 0 ? board_.Key() : board_.Block(m.piece - 1);
    hintFromX_ = BoardOriginX() + static_cast<float>(piece.x);
    hintFromY_ = BoardOriginY() + static_cast<float>(piece.y);
    hintToX_ = BoardOriginX() + static_cast<float>(m.x);
    hintToY_ = BoardOriginY() + static_cast<float>(m.y);
    hintImageA_.SetTexture(m.piece == 0 ? &ghostKeyTexture_
                                        : &ghostBlockTextures_[board_.Block(m.piece - 1).picture]);
    hintImageA_.SetPosition(hintFromX_, hintFromY_);
    hintImageA_.SetAlpha(0);
    hintImageA_.Show();
    SetBoardGreyscale(true);
    blackImage_.SetAlpha(30);
    blackImage_.Show();
    bottomPanel_.SlideOut();
    // The hint button stays off until the cooldown has passed, the skip button only until the hint
    // closes.
    bottomPanel_.DisableButton(1);
    bottomPanel_.DisableButton(2);
}

// Shows two papers that belong together moving towards each other until they fit. Both ghosts
// travel half the way, so neither of the real pieces is marked as the one to move.
void CSceneNewSpell::StartPaperHint() {
    countdown_.TakeHint();
    hintVisible_ = true;
    hintFrames_ = 0;
    int a = 0, b = 0;
    // No pair was found: the hint already charged is refunded and the flag dropped before anything
    // on screen has changed, so the puzzle simply continues.
    if (!papers_.HintPair(a, b)) {
        Log(LogException, u"CSceneNewSpell::PanelEventInt: Puzzle hint error");
        countdown_.RefundHint();
        hintVisible_ = false;
        return;
    }
    hintPieceA_ = a;
    hintPieceB_ = b;
    SetPapersGreyscale(true);
    const int s = Spell();
    const PaperOffset la = PaperLayout(s, a), lb = PaperLayout(s, b);
    hintFromX_ = static_cast<float>(papers_.Piece(a).x);
    hintFromY_ = static_cast<float>(papers_.Piece(a).y);
    hintFrom2X_ = static_cast<float>(papers_.Piece(b).x);
    hintFrom2Y_ = static_cast<float>(papers_.Piece(b).y);
    // How far the second piece is from its proper place beside the first. With layout offsets
    // (0,0) and (100,0) and pieces at (200,300) and (420,340), dx = 420 - 300 = 120 and dy = 40.
    // The ghosts then meet at (260,320) and (360,320), exactly 100 apart.
    const float dx = hintFrom2X_ - (hintFromX_ + lb.x - la.x);
    const float dy = hintFrom2Y_ - (hintFromY_ + lb.y - la.y);
    hintToX_ = hintFromX_ + dx / 2;
    hintToY_ = hintFromY_ + dy / 2;
    hintTo2X_ = hintFrom2X_ - dx / 2;
    hintTo2Y_ = hintFrom2Y_ - dy / 2;
    hintImageA_.SetTexture(&ghostPaperTextures_[static_cast<std::size_t>(a)]);
    hintImageB_.SetTexture(&ghostPaperTextures_[static_cast<std::size_t>(b)]);
    hintImageA_.SetPosition(hintFromX_, hintFromY_);
    hintImageB_.SetPosition(hintFrom2X_, hintFrom2Y_);
    hintImageA_.SetAlpha(0);
    hintImageB_.SetAlpha(0);
    hintImageA_.Show();
    hintImageB_.Show();
    blackImage_.SetAlpha(30);
    blackImage_.Show();
    bottomPanel_.SlideOut();
    bottomPanel_.DisableButton(1);
    bottomPanel_.DisableButton(2);
    // Frames for the glide, set by the longer axis. A dx of 120 gives 30 frames, in which each
    // ghost covers 60 pixels, or 2 a frame. Papers that nearly fit can give 0, which skips the
    // glide.
    hintDuration_ = static_cast<std::uint32_t>(std::max(std::fabs(dx), std::fabs(dy)) / 4);
}

// Plays one frame of a loop of fade in, glide, fade out and return to the start, counted by
// hintFrames_. It repeats until CloseHint.
void CSceneNewSpell::AnimateHint() {
    const std::uint32_t f = ++hintFrames_;
    if (stage_ == NewSpellBlocks) {
        // The ghost moves one pixel a frame and along one axis at a time, so the sum of both
        // distances is also the number of frames it needs.
        const float d = std::fabs(hintFromX_ - hintToX_) + std::fabs(hintFromY_ - hintToY_);
        if (f < 50) {
            hintImageA_.SetAlpha(static_cast<std::uint8_t>(5 * f));
        } else if (static_cast<float>(f - 50) < d) {
            float x = hintImageA_.GetX(), y = hintImageA_.GetY();
            // Finishes the horizontal way before the vertical one. Stopping within one pixel keeps
            // the ghost from stepping back and forth around a target that isn't a whole number
            // away.
            if (std::fabs(x - hintToX_) >= 1) {
                x += x < hintToX_ ? 1 : -1;
            } else if (std::fabs(y - hintToY_) >= 1) {
                y += y < hintToY_ ? 1 : -1;
            }
            hintImageA_.SetPosition(x, y);
        } else {
            // Counts down from 50 once the ghost has arrived. With d = 80 the glide fills frames
            // 50 to 129, frame 130 has alpha 250, frame 175 has 25, and frame 176 starts over.
            const float e = d + 100 - static_cast<float>(f);
            if (e >= 5) {
                hintImageA_.SetAlpha(Alpha(5 * e));
            } else {
                hintImageA_.SetPosition(hintFromX_, hintFromY_);
                hintFrames_ = 0;
            }
        }
        return;
    }
    if (stage_ != NewSpellPapers) return;
    const PaperOffset la = PaperLayout(Spell(), hintPieceA_),
                      lb = PaperLayout(Spell(), hintPieceB_);
    if (f < 50) {
        hintImageA_.SetAlpha(static_cast<std::uint8_t>(5 * f));
        hintImageB_.SetAlpha(static_cast<std::uint8_t>(5 * f));
    } else if (f < 50 + hintDuration_) {
        // Only reached with a glide of at least one frame, so the division is safe.
        const float t = static_cast<float>(f - 50) / static_cast<float>(hintDuration_);
        // Straight-line movement by the share t of the glide, from 0 up to just below 1, so the
        // ghosts stop slightly short of their end points.
        hintImageA_.SetPosition(hintFromX_ + (hintToX_ - hintFromX_) * t,
                                hintFromY_ + (hintToY_ - hintFromY_) * t);
        hintImageB_.SetPosition(hintFrom2X_ + (hintTo2X_ - hintFrom2X_) * t,
                                hintFrom2Y_ + (hintTo2Y_ - hintFrom2Y_) * t);
    } else if (f < 100 + hintDuration_) {
        // Closes that last gap: the second ghost is set at its exact layout offset from the first,
        // so the pair shows a true fit while it fades from 250 to 5.
        hintImageB_.SetPosition(hintImageA_.GetX() + lb.x - la.x, hintImageA_.GetY() + lb.y - la.y);
        const std::uint8_t alpha = Alpha(5.0 * (hintDuration_ + 100.0 - f));
        hintImageA_.SetAlpha(alpha);
        hintImageB_.SetAlpha(alpha);
    } else {
        hintImageA_.SetPosition(hintFromX_, hintFromY_);
        hintImageB_.SetPosition(hintFrom2X_, hintFrom2Y_);
        hintFrames_ = 0;
    }
}

// Undoes what the hint's start did to the colours, the cover and the panel. The hint button is the
// exception: setting the cooldown here, and not when the hint began, makes the wait start when the
// hint ends.
void CSceneNewSpell::CloseHint() {
    hintVisible_ = false;
    if (stage_ == NewSpellPapers) {
        SetPapersGreyscale(false);
        hintImageB_.Hide();
    } else {
        SetBoardGreyscale(false);
    }
    hintImageA_.Hide();
    blackImage_.Hide();
    bottomPanel_.SlideIn();
    bottomPanel_.EnableButton(2);
    countdown_.hintCooldown = kSpellHintCooldown;
}

// --- Events ------------------------------------------------------------------------------

bool CSceneNewSpell::ReleaseWasMissed(const CKEvent& event) const {
    // A release that went to a panel (a tip's closing click, a panel opened meanwhile) never
    // reaches the scene. A pointer event with the button up and no release due this frame
    // tells of it; while a tip passes the pointer on, the drag goes on through it.
    return holding_ && event.IsPointerEvent() && event.type != EventMouseUp && !event.left &&
           !PrevMouseButtons[MouseLeft] && !SubSceneOpen();
}

// Ends a drag by whatever way it came, a release, a missed release or lost focus, and does nothing
// when no piece is held. Papers are dropped at the last stored pointer position, where they may
// join a neighbour; blocks were already moved by DragTo, so for them only the holding ends.
void CSceneNewSpell::EndDrag() {
    if (!holding_) return;
    if (stage_ == NewSpellPapers) {
        const bool joined = papers_.Drop(dragX_, dragY_);
        CKSound& s = sounds_[joined ? SpellSoundConnectPaper : SpellSoundPutPaper];
        s.SetPanning(SpellPan(dragX_, ScreenWidth));
        s.Play();
    } else if (stage_ == NewSpellBlocks) {
        const PuzzleBlock& p =
            heldIndex_ == SpellBoard::kKeyIndex ? board_.Key() : board_.Block(heldIndex_);
        LogFormat(LogInfo, u"CSceneNewSpell: Let go of piece %d at %d,%d", heldIndex_, p.x, p.y);
    }
    holding_ = false;
}

void CSceneNewSpell::HandleBlocksEvent(const CKEvent& event) {
    const float ox = BoardOriginX(), oy = BoardOriginY();
    if (ReleaseWasMissed(event)) {
        EndDrag();
        return;
    }
    if (event.type == EventMouseDown) {
        // Rounds down instead of cutting off the fraction: a pointer half a pixel left of the
        // board must give -1, not 0, which would count as the board's first column.
        const int hit = board_.HitTest(static_cast<int>(std::floor(event.x - ox)),
                                       static_cast<int>(std::floor(event.y - oy)));
        if (hit < 0) return;
        const PuzzleBlock& p = hit == SpellBoard::kKeyIndex ? board_.Key() : board_.Block(hit);
        holding_ = true;
        heldIndex_ = hit;
        // Remembers how far the piece's corner lies from the pointer, so it doesn't jump to the
        // pointer when taken. With ox = 430, a piece at 100 and the pointer at 550, grabX_ is -20;
        // moving the pointer to 600 gives nx = -20 + 600 - 430 = 150, the same 50 pixels.
        grabX_ = static_cast<float>(p.x) + ox - event.x;
        grabY_ = static_cast<float>(p.y) + oy - event.y;
        LogFormat(LogInfo, u"CSceneNewSpell: Took piece %d at %d,%d", hit, p.x, p.y);
    } else if (event.type == EventMouseMove && holding_) {
        const int nx = static_cast<int>(grabX_ + event.x - ox);
        const int ny = static_cast<int>(grabY_ + event.y - oy);
        // When the board refuses the drag, the sound's panning is left alone too.
        if (!board_.DragTo(heldIndex_, nx, ny)) return;
        const bool key = heldIndex_ == SpellBoard::kKeyIndex;
        const PuzzleBlock& p = key ? board_.Key() : board_.Block(heldIndex_);
        // Only the panning is set here, from the middle of the piece; StepBlocksStage starts and
        // pauses the sound itself.
        sounds_[key ? SpellSoundKeyMove : SpellSoundBlockMove].SetPanning(
            SpellPan(p.x + p.w / 2, SpellBoard::kSize));
    } else if (event.type == EventMouseUp) {
        // The first release opens the tip on dragging; the drag goes on through it and
        // ends with the next release that reaches the scene.
        if (holding_ && OfferTip(2)) return;
        EndDrag();
    }
}

void CSceneNewSpell::HandlePapersEvent(const CKEvent& event) {
    const int px = static_cast<int>(event.x), py = static_cast<int>(event.y);
    if (ReleaseWasMissed(event)) {
        EndDrag();  // where the group was last put
        return;
    }
    if (event.type == EventMouseDown) {
        // A negative result means that no paper lies under the pointer.
        const int t = papers_.Take(px, py);
        if (t < 0) return;
        holding_ = true;
        heldIndex_ = t;
        dragX_ = px;
        dragY_ = py;
        sounds_[SpellSoundTakePaper].SetPanning(SpellPan(px, ScreenWidth));
        sounds_[SpellSoundTakePaper].Play();
        // Raises the whole joined group, not just the piece under the pointer, so that no other
        // paper cuts through it.
        for (int i = 0; i < papers_.Count(); ++i) {
            if (papers_.SameGroup(i, t)) BringToFront(&pieceImages_[i]);
        }
        // The papers are now above everything, so the panel and covers go back on top, in the same
        // order as in Open.
        for (CKComponent* c : std::initializer_list<CKComponent*>{
                 &bottomPanel_, &blackImage_, &hintImageA_, &hintImageB_, &runeImage_, &focusImage_,
                 &pausedImage_}) {
            BringToFront(c);
        }
    } else if (event.type == EventMouseMove && holding_) {
        // The pointer position is also kept, because EndDrag may be called without an event to
        // read it from.
        papers_.MoveTo(px, py);
        dragX_ = px;
        dragY_ = py;
    } else if (event.type == EventMouseUp && holding_) {
        dragX_ = px;
        dragY_ = py;
        EndDrag();
    }
}

void CSceneNewSpell::HandleEvent(CKEvent event) {
    // While a hint shows, a click or key only closes it: the event goes no further, so the same
    // click can't grab a piece and Escape can't skip the puzzle. Pointer moves are swallowed as
    // well.
    if (hintVisible_) {
        if (event.type == EventMouseDown || event.type == EventMouseUp ||
            event.type == EventKeyPress || event.type == EventKeyRelease) {
            CloseHint();
        }
        return;
    }
    if (stage_ == NewSpellBlocks) HandleBlocksEvent(event);
    if (stage_ == NewSpellPapers) HandlePapersEvent(event);
    // Escape skips, but not through a tip: a tip passes keys on during its first second, and
    // an Escape meant to send the tip away would give up the puzzle and its reward for good.
    if (event.type == EventKeyPress && event.KeyCode() == kKeyCodeEscape && !SubSceneOpen()) Skip();
    CKScene::HandleEvent(event);
}

// --- Drawing and focus -------------------------------------------------------------------

void CSceneNewSpell::Render() {
    CKScene::Render();
    // These are drawn after the normal component pass, so they lie above everything BringToFront
    // has raised. The paused picture comes last and covers even the cursor.
    if (hintVisible_) hintImageA_.Render();
    if (cursorImage_.IsVisible()) cursorImage_.Render();
    if (pausedImage_.IsVisible()) pausedImage_.Render();
}

void CSceneNewSpell::OnFocusLost() {
    // The release may come while another window has the pointer: the drag ends here.
    EndDrag();
    // Alpha 100 of 255 darkens the scene but leaves it visible behind the paused picture.
    focusImage_.SetAlpha(100);
    focusImage_.Show();
    pausedImage_.Show();
}

void CSceneNewSpell::OnFocusGained() {
    focusImage_.Hide();
    pausedImage_.Hide();
}

// Greys the pieces of the current puzzle stage and dims the panel; in the other stages only the
// panel changes. UndimAll reads stage_ again, so the stage must be the same at both calls for the
// same images to get their colour back.
void CSceneNewSpell::DimAll() {
    if (stage_ == NewSpellBlocks) SetBoardGreyscale(true);
    if (stage_ == NewSpellPapers) SetPapersGreyscale(true);
    bottomPanel_.Dim();
}

void CSceneNewSpell::UndimAll() {
    if (stage_ == NewSpellBlocks) SetBoardGreyscale(false);
    if (stage_ == NewSpellPapers) SetPapersGreyscale(false);
    bottomPanel_.Undim();
}
