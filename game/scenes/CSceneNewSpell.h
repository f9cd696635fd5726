#pragma once
// Scene 7: the new-spell puzzle. The player frees a key on a sliding-block board, the key
// opens a book, the book's torn page is put back together, and a rune spirals out of it:
// the spell is learned. A countdown pays for speed; hints cost thirty seconds of it.

#include <array>
#include <cstdint>

#include "engine/core/CKScene.h"
#include "engine/data/CKResourceFile.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCAnimation.h"
#include "engine/ui/CKCImage.h"
#include "game/panels/CCBottomPanel.h"
#include "game/rules/SpellBoardRules.h"
#include "game/rules/SpellHintSolver.h"
#include "game/rules/SpellPaperRules.h"
#include "game/rules/SpellPuzzleOutcome.h"
#include "game/shared/SceneIds.h"

enum NewSpellStage : std::int32_t {
    NewSpellStart = 0,
    NewSpellBlocks = 1,
    NewSpellKeyInLock = 2,
    NewSpellOpenBook = 3,
    NewSpellPapers = 4,
    NewSpellDone = 5,
    NewSpellRune = 6,
};

enum NewSpellSound : int {
    SpellSoundBlockMove,
    SpellSoundKeyMove,
    SpellSoundBlockToBlock,
    SpellSoundKeyToBlock,
    SpellSoundBlockToBorder,
    SpellSoundKeyToBorder,
    SpellSoundKeyToLock,
    SpellSoundOpenBook,
    SpellSoundStartPuzzle,
    SpellSoundTakePaper,
    SpellSoundPutPaper,
    SpellSoundConnectPaper,
    SpellSoundPuzzleDone,
    SpellSoundAppearRune,
    SpellSoundNoMoreGold,
    SpellSoundHint,
    SpellSoundCount
};

constexpr int kKeyLockFrames = 116;
constexpr int kBookFrames = 74;
constexpr int kRuneFrames = 200;

// The pan of a sound at p within a span of width w: -90 at the left edge, +90 at the right.
int SpellPan(int p, int w);

// The tutorial panel's entry: opens tip `step` of the puzzle (it marks the tip as seen). Left
// empty while the build has no tutorial panel; the scene then shows no tips.
struct NewSpellTutorialLink {
    void (*showStep)(int step) = nullptr;
};
extern NewSpellTutorialLink NewSpellTutorial;

class CSceneNewSpell : public CKScene {
  public:
    CSceneNewSpell();
    ~CSceneNewSpell() override;

    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    void Render() override;
    void HandleEvent(CKEvent event) override;
    void OnFocusLost() override;
    void OnFocusGained() override;
    int GetId() override { return SceneIdNewSpell; }
    int GetNextScene() override { return 0; }

    // Drawn by the tip overlay over its veil: the puzzle hides it while a panel is open.
    CKCImage& GetCursorImage() { return cursorImage_; }
    virtual void DimAll();
    virtual void UndimAll();
    void PanelEventInt(std::int32_t id);

    // Read by tests.
    std::int32_t GetStage() const { return stage_; }
    std::uint32_t GetStageFrames() const { return stageFrames_; }
    std::int32_t GetGoldTimer() const { return countdown_.gold; }
    void SetGoldTimer(std::int32_t gold) { countdown_.gold = gold; }
    std::int32_t GetHintCooldown() const { return countdown_.hintCooldown; }
    bool IsHintVisible() const { return hintVisible_; }
    bool IsHolding() const { return holding_; }
    float BoardOriginX() const;
    float BoardOriginY() const;
    SpellBoard& Board() { return board_; }
    SpellPapers& Papers() { return papers_; }
    CKCImage& GetHintImageA() { return hintImageA_; }
    CKCImage& GetHintImageB() { return hintImageB_; }
    CKCImage& GetRuneImage() { return runeImage_; }
    CKCImage& GetBlackImage() { return blackImage_; }
    CKCImage& GetKeyImage() { return keyImage_; }
    CKCImage& GetLockImage() { return lockImage_; }
    CKCAnimation& GetKeyLockAnimation(int spell) {
        return keyLockAnimations_[static_cast<std::size_t>(spell)];
    }
    CKCImage& GetBlockImage(int i) { return blockImages_[static_cast<std::size_t>(i)]; }
    CKCImage& GetPieceImage(int i) { return pieceImages_[static_cast<std::size_t>(i)]; }
    CCBottomPanel& GetBottomPanel() { return bottomPanel_; }
    CKSound& GetSound(int which) { return sounds_[static_cast<std::size_t>(which)]; }
    const SpellOutcome& GetLastOutcome() const { return outcome_; }
    double GetSpiralRadius() const { return spiralRadius_; }

  private:
    bool StepBlocksStage();  // false when a tip ended the frame
    void StepPapersStage();
    void StartRune();
    void StepRune();
    void Win();
    void Skip();
    void ShowResult();
    void RemoveBoardPieces();
    void PlayKnocks(const BoardStep& step);
    void StartBlockHint();
    void StartPaperHint();
    void AnimateHint();
    void CloseHint();
    // Whether the event tells of a release of the drag that went elsewhere.
    bool ReleaseWasMissed(const CKEvent& event) const;
    // The release of the piece or group held: blocks stay where they are, papers are
    // dropped where the pointer last put them.
    void EndDrag();
    void HandleBlocksEvent(const CKEvent& event);
    void HandlePapersEvent(const CKEvent& event);
    void PlaceBoardImages();
    void SetBoardGreyscale(bool on);
    void SetPapersGreyscale(bool on);
    bool SubSceneOpen() const;
    // Opens the tip when it is unseen, the link is there and no panel is open.
    bool OfferTip(int step);

    SpellBoard board_;
    SpellHintSolver solver_;
    SpellPapers papers_;
    SpellCountdown countdown_;
    SpellOutcome outcome_;

    std::int32_t stage_ = NewSpellStart;
    std::uint32_t stageFrames_ = 0;
    bool hintVisible_ = false;
    bool holding_ = false;
    int heldIndex_ = 0;
    float grabX_ = 0, grabY_ = 0;
    int dragX_ = 0, dragY_ = 0;  // the pointer at the papers drag's last event
    bool musicPaused_ = false;
    bool boardPiecesIn_ = false;

    // Hint animation.
    std::uint32_t hintFrames_ = 0;
    float hintFromX_ = 0, hintFromY_ = 0, hintToX_ = 0, hintToY_ = 0;
    float hintFrom2X_ = 0, hintFrom2Y_ = 0, hintTo2X_ = 0, hintTo2Y_ = 0;
    int hintPieceA_ = 0, hintPieceB_ = 0;
    std::uint32_t hintDuration_ = 0;

    // Rune spiral.
    double spiralCentreX_ = 0, spiralCentreY_ = 0;
    double spiralRadius_ = 0, spiralRadiusStep_ = 0;
    double spiralAngle_ = 0, spiralAngleStep_ = 0;
    float runeW_ = 0, runeH_ = 0;

    CCBottomPanel bottomPanel_;
    CKCImage backImage_, lockImage_;
    std::array<CKCAnimation, 3> keyLockAnimations_;
    CKCAnimation bookAnimation_;
    std::array<CKCImage, SpellPapers::kMaxPieces> pieceImages_;
    CKCImage blackImage_, hintImageA_, hintImageB_, runeImage_, cursorImage_, focusImage_,
        pausedImage_;
    CKCImage keyImage_;
    std::array<CKCImage, SpellBoard::kMaxBlocks> blockImages_;

    CKTexture backBookTexture_, backTableTexture_, arrowTexture_, blackTexture_, pausedTexture_;
    std::array<CKTexture, 30> bookTextures_;
    std::array<CKTexture, 3> lockTextures_, keyTextures_, runeTextures_;
    std::array<CKTexture, 10> blockTextures_;
    std::array<std::array<CKTexture, 30>, 3> paperTextures_;
    std::array<std::array<CKTexture, 34>, 3> keyLockTextures_;
    // The hint's ghosts in colour over the greyed pieces: a copy of each picture of their
    // own, as one texture cannot hold both colourings at once.
    std::array<CKTexture, 30> ghostPaperTextures_;
    std::array<CKTexture, 10> ghostBlockTextures_;
    CKTexture ghostKeyTexture_;
    CKResourceFile* pack_ = nullptr;
    CKSound music_;
    std::array<CKSound, SpellSoundCount> sounds_;
};

extern CSceneNewSpell SceneNewSpell;
