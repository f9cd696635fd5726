#pragma once
// The dragon lesson (scene 8): for two minutes additions and bricks fall in the columns and
// the player runs the dragon under them. Ten catches of one addition teach it to the
// dragon and pay for the time left; a caught brick or the end of the time ends the lesson
// without a reward. The rules live in lesson::LessonModel; this scene draws and sounds it.

#include <array>

#include "engine/core/CKScene.h"
#include "engine/data/CKResourceFile.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/panels/CCBottomPanel.h"
#include "game/rules/TeachBeastyRules.h"
#include "game/shared/SceneIds.h"

constexpr int kLessonMaxFrames = 23;

// The tutorial panel's entry: opens tip `step` of the lesson (it marks the tip as seen). Left
// empty while the build has no tutorial panel; the lesson then shows no tips.
struct TeachBeastyTutorialLink {
    void (*showStep)(int step) = nullptr;
};
extern TeachBeastyTutorialLink TeachBeastyTutorial;

class CSceneTeachBeasty : public CKScene {
  public:
    CSceneTeachBeasty();
    ~CSceneTeachBeasty() override;

    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    void HandleEvent(CKEvent event) override;
    void OnFocusLost() override;
    void OnFocusGained() override;
    int GetId() override { return SceneIdTeachBeasty; }
    int GetNextScene() override { return 0; }

    void DimAll();
    void UndimAll();
    void PanelClicked(std::int32_t id);

    lesson::LessonModel& Model() { return model_; }
    const lesson::LessonResult& LastResult() const { return result_; }
    CKCImage& DragonImage() { return dragonImage_; }
    // Drawn by the tip overlay over its veil: the lesson hides it while a panel is open.
    CKCImage& GetCursorImage() { return cursorImage_; }
    CKCImage& ItemImage(int slot) { return itemImages_[static_cast<std::size_t>(slot)]; }

  private:
    void ShowSlots();
    void ShowDragon();
    void EndLesson(lesson::LessonEnd end);
    bool OfferDueTip();
    // Whether the event tells of a release of the drag that went elsewhere.
    bool ReleaseWasMissed(const CKEvent& event) const;

    CKCImage backImage_, dragonImage_, cursorImage_, blackImage_, pausedImage_;
    std::array<CKCImage, lesson::kSlotCount> itemImages_;
    CCBottomPanel bottomPanel_;

    CKTexture backTexture_, brickTexture_, arrowTexture_, blackTexture_, pausedTexture_;
    std::array<CKTexture, lesson::kAdditionCount> iconTextures_, fallTextures_;
    std::array<std::array<CKTexture, kLessonMaxFrames>, lesson::DragonStateCount> dragonFrames_;
    CKSound music_, runSound_, caughtSound_, brickSound_;
    CKResourceFile* pack_ = nullptr;

    lesson::LessonModel model_;
    lesson::LessonResult result_;
    int fadeFrames_ = 0;
    bool dragging_ = false;
};

extern CSceneTeachBeasty SceneTeachBeasty;
