#pragma once
// Scene 2, the loading screen: a background, turning rays, the dragon, the product logo
// sliding in from the top and a four-piece progress bar rising from the bottom. Opening it
// starts the loading thread; the bar follows LoadProgress by at most one percent a frame,
// and at 100 the scene asks for the menu, or for the end of the program when the window
// was closed meanwhile.
//
// Initialize runs on the main thread (the program entry calls it before the loop), and so
// does everything else here but the thread's own work.

#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/CKScene.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/scenes/LoadingThread.h"
#include "game/shared/SceneIds.h"

class CSceneLoading : public CKScene {
  public:
    CSceneLoading() = default;
    // Waits for a thread still running, so it never outlives the scenes it initialises.
    ~CSceneLoading() override;

    void Initialize() override;
    void Free() override;
    void Open() override;
    void Close() override;
    void Update() override;
    // A close request is remembered and answered once the thread has finished.
    bool CanExit() override;
    int GetId() override { return SceneIdLoading; }
    // 0 while the bar is below 100; then 255 after a close request, else 3 (the menu).
    int GetNextScene() override;

    // The rows the loading thread runs. Set before the scene opens. They run by rising
    // progress (rows of equal progress in the order given), so the bar only moves forward
    // and the playing scene is built before it is initialised.
    void SetLoadingTable(std::vector<LoadingStep> table);
    const std::vector<LoadingStep>& GetLoadingTable() const { return table_; }

    std::uint32_t GetShownProgress() const { return shownProgress_; }
    std::uint32_t GetFrames() const { return frames_; }

  private:
    void PlaceImages();
    void StartThread();
    void WaitForThread();
    // The menu's pictures decode ahead while the bar still rises, once its row is done.
    void DecodeNextScene(std::uint32_t loaded);

    CKTexture backTexture_;
    CKTexture barBackTexture_;
    CKTexture barLeftTexture_;
    CKTexture barMiddleTexture_;
    CKTexture barRightTexture_;
    CKTexture logoTexture_;
    CKTexture dragonTexture_;
    CKTexture raysTexture_;

    CKCImage backImage_;
    CKCImage raysImage_;
    CKCImage dragonImage_;
    CKCImage barBackImage_;
    CKCImage barLeftImage_;
    CKCImage barMiddleImage_;
    CKCImage barRightImage_;
    CKCImage logoImage_;

    std::uint32_t frames_ = 0;
    std::uint32_t shownProgress_ = 0;
    bool nextDecoded_ = false;
    std::vector<LoadingStep> table_;
    std::thread thread_;
};

extern CSceneLoading LoadingScene;
