#pragma once
// Scene 1, the first scene of every run and the last. At start it shows the start logos of
// "Config.xml" one after the other, then fades in the product logo and hands over to the
// loading scene. After the game's loop has ended the program entry sets SplashPhase to 3
// and runs the loop again from here: the first exit logo is shown and the program ends.
//
// Each logo fades in (alpha +5 a frame), is held (201 frames at start, 401 at the end, or
// until a click or a key press) and fades out (alpha from 254 down by 5). Start and exit
// logos grow slowly while shown, always centred; the product logo covers the screen.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKScene.h"
#include "engine/data/DataSource.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"
#include "game/shared/SceneIds.h"

enum SplashStep : std::uint32_t {
    SplashLeaving = 0,  // the scene answers its next scene
    SplashFadeIn = 1,
    SplashHold = 2,
    SplashFadeOut = 3,
};

class CSceneSplash : public CKScene {
  public:
    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    void Render() override;
    // A button or key pressed during the hold ends it at the next frame.
    void HandleEvent(CKEvent event) override;
    int GetId() override { return SceneIdSplash; }
    // 0 while a logo shows; then 2 (the loading scene), or 255 once the exit logo is over.
    int GetNextScene() override;

    std::uint32_t GetStep() const { return step_; }
    std::uint32_t GetCounter() const { return counter_; }
    std::int32_t GetLogoIndex() const { return logoIndex_; }
    std::int32_t GetLogoCount() const { return logoCount_; }
    bool IsFinished() const { return finished_; }
    CKCImage& GetLogoImage() { return logoImage_; }
    CKTexture& GetLogoTexture() { return logoTexture_; }

  private:
    // One logo of the phase's list with the file of an external one, open for reading.
    struct ShownLogo {
        LogoRecord record;
        std::unique_ptr<KNonCachedFile> file;
    };

    void CollectLogos(std::int32_t when);
    void ShowLogo();
    void LoadLogo(const ShownLogo& logo);
    bool BindResource(WStringView path);
    void PlaceLogo();
    void GrowLogo(float pixels);

    std::uint32_t step_ = SplashLeaving;
    std::uint32_t counter_ = 0;
    CKTexture logoTexture_;
    CKCImage logoImage_;
    std::int32_t logoIndex_ = 0;
    std::int32_t logoCount_ = 0;
    bool finished_ = false;
    std::vector<ShownLogo> logos_;
};

extern CSceneSplash SplashScene;
