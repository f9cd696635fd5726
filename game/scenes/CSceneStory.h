#pragma once
// The story (scene 9): the beginning before level 0 and the end after the last level, each
// a cut-scene played in a picture window with pause, next and close buttons. Both lead to
// the playing scene: the beginning to level 0, the end to the parade of all customers.
//
// The beginning's pictures are bound on a worker thread while its title card shows. The
// worker only binds (the pack list guards itself); the main thread reads StoryLoading with
// acquire ordering and touches none of those pictures until it is clear. Close joins the
// worker, so no thread outlives the scene and the packs it opened close with it.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "game/scenes/StoryTimelines.h"
#include "game/shared/SceneIds.h"

class CKResourceFile;

// The pictures of one part, bound from the story's pack sub-file.
struct StoryPartPictures {
    std::array<CKTexture, StoryPicView1Movie> singles;  // by id; Black stays with the scene
    std::array<CKTexture, 140> view1Movie;
    std::array<CKTexture, 200> view3Movie;
    std::array<CKTexture, 100> view4Movie;
    std::array<CKTexture, 156> view5Movie;
    std::array<CKTexture, 203> mage;
    std::array<CKTexture, 88> dino;
    std::array<CKTexture, 18> applauseIntro;
    std::array<CKTexture, 24> applauseLoop;
};

// Set while the worker binds the beginning's pictures; its last act clears it (release).
extern std::atomic<bool> StoryLoading;

class CSceneStory : public CKScene {
  public:
    CSceneStory();
    ~CSceneStory() override;

    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    int GetId() override { return SceneIdStory; }
    int GetNextScene() override { return state_.nextScene; }
    void HandleEvent(CKEvent event) override;
    // Stores the part in StoryPart, which the map and the result window write directly
    // before they ask for the story; Open tells the part it finds there.
    virtual void SetStoryPart(std::int32_t part);

    // Opens the story's two pack sub-files and binds the pictures of the current part.
    void LoadPart();
    void OnButton(CKCButton* button);

    const StoryState& GetState() const { return state_; }
    StoryState& GetMutableState() { return state_; }
    bool IsPaused() const { return paused_ != 0; }
    bool IsPartLoaded() const { return loaded_.load(std::memory_order_acquire); }
    // Whether a worker was started and not joined yet.
    bool HasWorker() const { return worker_.joinable(); }
    // Waits for the worker, if any.
    void JoinWorker();

    CKCImage& GetImage(int image) { return *images_[static_cast<std::size_t>(image)]; }
    CKTexture* GetPicture(int picture, int frame);
    CKCLabel& GetSubtitle(int i) { return subtitles_[static_cast<std::size_t>(i)]; }
    CKCLabel& GetPageLabel(int i) { return pageLabels_[static_cast<std::size_t>(i)]; }
    CKCLabel& GetTitle(int i) { return titles_[static_cast<std::size_t>(i)]; }
    CKCButton& GetPauseButton() { return pauseButton_; }
    CKCButton& GetResumeButton() { return resumeButton_; }
    CKCButton& GetNextButton() { return nextButton_; }
    CKCButton& GetCloseButton() { return closeButton_; }
    CKCImage& GetCursorImage() { return cursorImage_; }
    CKCFrame& GetWindow() { return window_; }
    CKSound& GetMusic() { return music_; }
    CKSound& GetVoice(int channel) { return channel == 2 ? voice2_ : voice_; }
    CKSound& GetApplause() { return applause_; }

    void ShowSubtitle(int textId);
    void ShowPage(int textId);

  private:
    class Stage;
    friend class Stage;

    void BuildLayout();
    void SetUpButton(CKCButton& button, const char16_t* word);
    void OpenBeginning();
    void OpenEnd();
    void StartWorker();
    void UpdatePointer();
    void PauseStory();
    void ResumeStory();
    void CloseStory();

    StoryState state_;
    std::uint8_t paused_ = 0;
    std::array<std::uint8_t, 3> wasPlaying_{};  // music, voice 1, voice 2
    CKResourceFile* mainArchive_ = nullptr;
    CKResourceFile* localeArchive_ = nullptr;
    std::atomic<bool> loaded_{false};
    std::thread worker_;

    // The window and its children.
    CKCFrame window_;
    std::array<CKCImage, 3> layers_;
    CKCImage movieImage_;
    CKCImage mageImage_;
    CKCImage stillImage_;
    std::array<CKCLabel, 4> pageLabels_;
    std::array<CKCLabel, 2> titles_;
    CKCImage pictureOverlay_;
    std::array<CKCImage, 5> fireworkImages_;
    CKCImage dinoImage_;
    // The scene's own list.
    CKCImage frameImage_;
    CKCButton resumeButton_;
    CKCButton pauseButton_;
    CKCButton nextButton_;
    CKCButton closeButton_;
    std::array<CKCLabel, 2> subtitles_;
    CKCImage cursorImage_;
    CKCImage blackOverlay_;
    std::array<CKCImage*, StoryImageCount> images_{};

    // Pictures.
    CKTexture blackTexture_;
    CKTexture frameTexture_;
    CKTexture arrowTexture_;
    std::array<CKTexture, 12> buttonTextures_;  // Pause, Resume, Next, Close x Norm, Over, Down
    // The part's pictures: made by LoadPart, dropped by Close, so that none stays bound to
    // a pack that has closed.
    std::unique_ptr<StoryPartPictures> pictures_;
    std::array<std::array<CKTexture, 32>, 5> fireworks_;

    // Sounds.
    CKSound music_;
    CKSound voice_;
    CKSound voice2_;
    CKSound applause_;
    std::array<CKSound, 5> fireworkSounds_;
};

extern CSceneStory SceneStory;
