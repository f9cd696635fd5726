/*
 * Plays the story's beginning and its end. Each unpaused frame, Update hands state_ to StoryTick,
 * which acts on the scene through Stage, an adapter from image and picture numbers to components,
 * textures and sounds. The beginning opens with black and titles and binds its pictures on a
 * worker thread when the timeline asks for it, while the end binds them inside Open. Close must
 * stop the sounds, join the worker, detach the images, free the pictures and close the packs in
 * that order.
 */
#include "game/scenes/CSceneStory.h"

#include <system_error>

#include "engine/base/FormatString.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "game/rules/ProfileVariables.h"
#include "game/scenes/StoryText.h"
#include "game/shared/DrawnPointer.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneExchange.h"

// True from just before the worker starts until LoadPart has returned. The release store and the
// acquire load in IsLoading pair up, so a thread that reads false after a load also sees the
// finished pictures_.
std::atomic<bool> StoryLoading{false};
CSceneStory SceneStory;

namespace {

constexpr std::int32_t kMainStorySubFile = 4;
constexpr std::int32_t kLocaleStorySubFile = 2;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
// The sound each firework image plays: 0 Firework4, 1 Firework1, 2 Firework5, 3 Firework2,
// 4 Firework3 (sounds indexed from Firework1).
constexpr std::size_t kFireworkSoundOf[5] = {3, 0, 4, 1, 2};

// Indexed by picture number, so the order must follow the StoryPic values. A shifted entry would
// bind a wrong picture without any error.
const char16_t* const kSinglePaths[StoryPicView1Movie] = {
    u"/Black",
    u"/Story/Begin/View1/Back",
    u"/Story/Begin/View1/Bridge",
    u"/Story/Begin/View1/BridgeFront",
    u"/Story/Begin/View2/Back",
    u"/Story/Begin/View3/Back",
    u"/Story/Begin/View4/Back",
    u"/Story/Begin/View5/Back",
    u"/Story/Begin/View5/BackWall",
    u"/Story/End/Back",
    u"/Story/End/Workspace",
};

}  // namespace

// The timelines' view of the scene.
class CSceneStory::Stage final : public StoryStage {
  public:
    explicit Stage(CSceneStory& scene) : scene_(scene) {}

    // GetPicture may answer null, for a frame out of range or a part that is not bound yet, and
    // that null is passed on to the image.
    void Show(int image, int picture, int frame) override {
        scene_.GetImage(image).SetTexture(scene_.GetPicture(picture, frame));
    }
    void Replace(int image, int picture, int frame) override {
        scene_.GetImage(image).ReplaceTexture(scene_.GetPicture(picture, frame));
    }
    // Unloads the texture but leaves it attached, so the image still points at the same object
    // afterwards.
    void Release(int image) override {
        if (CKTexture* texture = scene_.GetImage(image).GetTexture()) texture->Unload(true);
    }
    void MakeTexture(int picture, int frame) override {
        if (CKTexture* texture = scene_.GetPicture(picture, frame)) texture->Initialize();
    }
    void DropTexture(int picture, int frame) override {
        if (CKTexture* texture = scene_.GetPicture(picture, frame)) texture->Unload(true);
    }
    void SetPosition(int image, float x, float y) override {
        scene_.GetImage(image).SetPosition(x, y);
    }
    void MoveLeft(int image, float pixels) override {
        CKCImage& picture = scene_.GetImage(image);
        picture.SetX(picture.GetX() - pixels);
    }
    void SetRect(int image, float x, float y, float w, float h) override {
        scene_.GetImage(image).SetRect(KRect(x, y, w, h));
    }
    void SetVisible(int image, bool visible) override {
        scene_.GetImage(image).SetVisible(visible);
    }
    void SetAlpha(int image, std::uint8_t alpha) override {
        scene_.GetImage(image).SetAlpha(alpha);
    }
    std::uint8_t GetAlpha(int image) override { return scene_.GetImage(image).GetAlpha(); }
    // A picture that cannot be found measures 0 by 0, so the timelines need no null check of their
    // own.
    int PictureWidth(int picture, int frame) override {
        CKTexture* texture = scene_.GetPicture(picture, frame);
        return texture != nullptr ? texture->GetImageWidth() : 0;
    }
    int PictureHeight(int picture, int frame) override {
        CKTexture* texture = scene_.GetPicture(picture, frame);
        return texture != nullptr ? texture->GetImageHeight() : 0;
    }
    void ShowPage(int textId) override { scene_.ShowPage(textId); }
    void SetPageAlpha(std::uint8_t alpha) override {
        for (CKCLabel& label : scene_.pageLabels_)
            label.SetAlpha(alpha);
    }
    void HidePage() override {
        for (CKCLabel& label : scene_.pageLabels_)
            label.Hide();
    }
    void ShowSubtitle(int textId) override { scene_.ShowSubtitle(textId); }
    void HideSubtitles() override {
        for (CKCLabel& label : scene_.subtitles_)
            label.Hide();
    }
    void ClearSubtitles() override {
        for (CKCLabel& label : scene_.subtitles_)
            label.SetText(u"");
    }
    void HideTitles() override {
        for (CKCLabel& label : scene_.titles_)
            label.Hide();
    }
    void PlayVoice(int channel, int voice) override {
        CKSound& sound = scene_.GetVoice(channel);
        // Freed first: a voice missing from the pack must not replay the one before it.
        sound.Free();
        // The number is padded to two digits: voice 7 is read from "/Story/Voice/07".
        sound.Initialize(FormatText(u"/Story/Voice/%02d", voice), SoundGroupEffects, false, 255,
                         false);
        if (sound.IsLoaded()) sound.Play();
    }
    bool VoiceIdle(int channel) override { return !scene_.GetVoice(channel).IsPlaying(); }
    void StopVoice(int channel) override {
        CKSound& sound = scene_.GetVoice(channel);
        if (sound.IsPlaying()) sound.Stop();
    }
    void SetMusicVolume(int volume) override { scene_.music_.SetVolume(volume); }
    void FadeOutMusic() override { scene_.music_.FadeOut(1); }
    void PlayApplause() override {
        // Silenced before it starts, so that no moment is heard at an earlier volume. The timeline
        // raises it through SetApplauseVolume.
        scene_.applause_.SetVolume(0);
        scene_.applause_.Play();
    }
    void SetApplauseVolume(int volume) override { scene_.applause_.SetVolume(volume); }
    void StopApplause() override { scene_.applause_.Stop(); }
    void PlayFireworkSound(int firework) override {
        scene_.fireworkSounds_[kFireworkSoundOf[static_cast<std::size_t>(firework) % 5]].Play();
    }
    void StartLoading() override { scene_.StartWorker(); }
    bool IsLoading() override { return StoryLoading.load(std::memory_order_acquire); }
    void SetSceneMode(std::int32_t mode) override { SceneMode = mode; }

  private:
    CSceneStory& scene_;
};

CSceneStory::CSceneStory() {
    // Close walks this list to detach the pictures. An image that shows a picture of the part but
    // is left out here would keep a pointer to a freed texture.
    images_ = {&layers_[0],         &layers_[1],         &movieImage_,        &mageImage_,
               &layers_[2],         &stillImage_,        &pictureOverlay_,    &dinoImage_,
               &blackOverlay_,      &fireworkImages_[0], &fireworkImages_[1], &fireworkImages_[2],
               &fireworkImages_[3], &fireworkImages_[4]};
}

CSceneStory::~CSceneStory() {
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // even when Close did not run.
    JoinWorker();
}

CKTexture* CSceneStory::GetPicture(int picture, int frame) {
    // This check comes first and covers every array below, so none of them tests its index again.
    if (frame < 0 || frame >= StoryPictureFrames(picture)) return nullptr;
    const auto f = static_cast<std::size_t>(frame);
    // The black picture and the fireworks belong to the scene and not to the part, so they are
    // available before anything has been loaded.
    if (picture == StoryPicBlack) return &blackTexture_;
    if (picture >= StoryPicFirework0 && picture < StoryPictureCount)
        return &fireworks_[static_cast<std::size_t>(picture - StoryPicFirework0)][f];
    StoryPartPictures* p = pictures_.get();
    if (p == nullptr) return nullptr;
    switch (picture) {
        case StoryPicView1Movie:
            return &p->view1Movie[f];
        case StoryPicView3Movie:
            return &p->view3Movie[f];
        case StoryPicView4Movie:
            return &p->view4Movie[f];
        case StoryPicView5Movie:
            return &p->view5Movie[f];
        case StoryPicMage:
            return &p->mage[f];
        case StoryPicDino:
            return &p->dino[f];
        case StoryPicApplauseIntro:
            return &p->applauseIntro[f];
        case StoryPicApplauseLoop:
            return &p->applauseLoop[f];
        default:
            break;
    }
    // The single pictures are the numbers between the black one and the first movie, and they use
    // their own number as index.
    if (picture > StoryPicBlack && picture < StoryPicView1Movie)
        return &p->singles[static_cast<std::size_t>(picture)];
    return nullptr;
}

// --- Set-up -------------------------------------------------------------------------------

void CSceneStory::SetUpButton(CKCButton& button, const char16_t* word) {
    static const char16_t* const kWords[4] = {u"Pause", u"Resume", u"Next", u"Close"};
    // The position of the word selects three neighbouring textures: "Next" is 2, so its looks
    // start at 6, which is NextNorm in the path list of Initialize. The order of words and paths
    // must therefore agree. The search stops at 3, so a word that matches none gets the Close
    // pictures.
    int index = 0;
    while (index < 3 && WString(kWords[index]) != word)
        ++index;
    CKTexture* looks = &buttonTextures_[static_cast<std::size_t>(3 * index)];
    // Disabled and normal share the Norm picture.
    CKTexture* byState[4] = {&looks[0], &looks[0], &looks[1], &looks[2]};
    for (int state = 0; state < 4; ++state)
        button.SetStateLook(state, byState[state], KColor{255, 255, 255}, 255, OutlineNone,
                            KColor{0, 0, 0}, 0);
    button.SetUserValue(1);
    button.SetOnClick([this](CKCButton* pressed) { OnButton(pressed); });
}

// The narrow layout is the wide one moved 128 left and 16 up: the window goes from 249, 285 to
// 121, 269, and the frame and the buttons move by the same amounts. Change them together, or the
// picture no longer sits in its frame. The children of window_ are placed within its 800 by 384
// area, the other components on the screen.
void CSceneStory::BuildLayout() {
    const bool wide = WideMode != 0;
    window_.SetRect(wide ? KRect(249, 285, 800, 384) : KRect(121, 269, 800, 384));
    window_.AddChild(&layers_[0]);
    window_.AddChild(&layers_[1]);
    window_.AddChild(&movieImage_);
    window_.AddChild(&mageImage_);
    window_.AddChild(&layers_[2]);
    window_.AddChild(&stillImage_);
    for (CKCLabel& label : pageLabels_)
        window_.AddChild(&label);
    for (CKCLabel& label : titles_)
        window_.AddChild(&label);
    window_.AddChild(&pictureOverlay_);
    for (CKCImage& firework : fireworkImages_)
        window_.AddChild(&firework);
    window_.AddChild(&dinoImage_);

    AddComponent(&window_);
    AddComponent(&frameImage_);
    AddComponent(&resumeButton_);
    AddComponent(&pauseButton_);
    AddComponent(&nextButton_);
    AddComponent(&closeButton_);
    AddComponent(&subtitles_[0]);
    AddComponent(&subtitles_[1]);
    AddComponent(&cursorImage_);
    AddComponent(&blackOverlay_);

    frameImage_.SetTexture(&frameTexture_);
    frameImage_.SetPosition(wide ? 0 : -128, wide ? 0 : -16);
    cursorImage_.SetTexture(&arrowTexture_);
    blackOverlay_.SetTexture(&blackTexture_);
    blackOverlay_.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));

    const float buttonY = wide ? 264 : 248;
    const float buttonX = wide ? 919 : 791;
    // Pause and resume share one place, and Update shows only one of them at a time.
    resumeButton_.SetRect(KRect(buttonX, buttonY, 42, 44));
    pauseButton_.SetRect(KRect(buttonX, buttonY, 42, 44));
    // Buttons are 42 wide and 43 apart, which leaves one pixel between them: 919, 962 and 1005 in
    // the wide layout.
    nextButton_.SetRect(KRect(buttonX + 43, buttonY, 42, 44));
    closeButton_.SetRect(KRect(buttonX + 86, buttonY, 42, 44));
    SetUpButton(pauseButton_, u"Pause");
    SetUpButton(resumeButton_, u"Resume");
    SetUpButton(nextButton_, u"Next");
    SetUpButton(closeButton_, u"Close");

    const float width = wide ? 1280 : 1024;
    for (int i = 0; i < 2; ++i) {
        CKCLabel& title = titles_[static_cast<std::size_t>(i)];
        // The two titles are the texts 17 and 18 of the "Story" section. They are fetched once
        // here, whereas subtitles and pages start empty and are filled by the timeline.
        title.Setup(&GameFont, i == 0 ? 1.2f : 0.6f, 255, KColor{245, 245, 245}, AlignCenter,
                    CKXMLConfig::GetTranslation("Story", 17 + i));
        title.SetRect(i == 0 ? KRect(0, 110, 800, 80) : KRect(0, 210, 800, 60));
        CKCLabel& subtitle = subtitles_[static_cast<std::size_t>(i)];
        subtitle.SetupEmpty(&GameFont, 0.5f, 255, KColor{255, 245, 50}, AlignCenter);
        subtitle.SetOutline(OutlineOneCopy, KColor{0, 0, 0}, 2.0f);
        subtitle.SetRect(
            KRect(0, (wide ? 690.0f : 670.0f) + 50.0f * static_cast<float>(i), width, 50));
    }
    for (int i = 0; i < 4; ++i) {
        CKCLabel& page = pageLabels_[static_cast<std::size_t>(i)];
        page.SetupEmpty(&GameFont, 1.0f, 255, KColor{20, 20, 20}, AlignCenter);
        page.SetRect(KRect(120, 50.0f + 80.0f * static_cast<float>(i), 580, 50));
    }
}

// Binds what both parts share and what stays for the life of the scene. The large movies are left
// to LoadPart, and Close releases them again.
void CSceneStory::Initialize() {
    blackTexture_.LoadFromResourcePath(u"/Black");
    frameTexture_.LoadFromResourcePath(u"/Story/Interface/Frame");
    arrowTexture_.LoadFromResourcePath(u"/Menu/Arrow");
    static const char16_t* const kButtonPaths[12] = {
        u"/Story/Interface/PauseNorm",  u"/Story/Interface/PauseOver",
        u"/Story/Interface/PauseDown",  u"/Story/Interface/ResumeNorm",
        u"/Story/Interface/ResumeOver", u"/Story/Interface/ResumeDown",
        u"/Story/Interface/NextNorm",   u"/Story/Interface/NextOver",
        u"/Story/Interface/NextDown",   u"/Story/Interface/CloseNorm",
        u"/Story/Interface/CloseOver",  u"/Story/Interface/CloseDown"};
    for (std::size_t i = 0; i < buttonTextures_.size(); ++i)
        buttonTextures_[i].LoadFromResourcePath(kButtonPaths[i]);
    for (int j = 0; j < 5; ++j) {
        // The picture folders count from 0 and the sounds from 1, so folder 0 is loaded beside
        // Firework1. That does not pair them in play, where kFireworkSoundOf decides.
        CKTexture::LoadFromMultiResourcePath(fireworks_[static_cast<std::size_t>(j)].data(),
                                             FormatText(u"/Complete/Fireworks/%d", j), 32);
        fireworkSounds_[static_cast<std::size_t>(j)].Initialize(
            FormatText(u"/Sounds/Complete/Firework%d", j + 1), SoundGroupEffects, false, 255,
            false);
    }
    BuildLayout();
    CKScene::Initialize();
}

// Runs on the worker for the beginning and on the calling thread for the end. A pack that cannot
// be opened is logged and left null, and the binding goes on without it, which is why Close tests
// each pack pointer. The packs are opened first because the pictures are read from them.
void CSceneStory::LoadPart() {
    try {
        mainArchive_ = OpenResourceFile(MainResourceFile, kMainStorySubFile);
    } catch (const std::exception& error) {
        mainArchive_ = nullptr;
        Log(LogError, WidenUtf8(error.what()));
    }
    try {
        localeArchive_ = CurrentLocale != nullptr
                             ? OpenResourceFile(CurrentLocale->resourceFile, kLocaleStorySubFile)
                             : nullptr;
    } catch (const std::exception& error) {
        localeArchive_ = nullptr;
        Log(LogError, WidenUtf8(error.what()));
    }
    // Filled as a local object and handed over whole, so pictures_ never holds a half-bound set.
    auto p = std::make_unique<StoryPartPictures>();
    if (state_.part == kStoryBeginning) {
        // Covers the six still pictures of views 1 to 4, which must keep consecutive numbers. The
        // two of view 5 follow after the movies.
        for (int picture = StoryPicView1Back; picture <= StoryPicView4Back; ++picture)
            p->singles[static_cast<std::size_t>(picture)].LoadFromResourcePath(
                kSinglePaths[picture]);
        // Only a bare pointer is passed, so the count must not exceed the size of the array behind
        // it. The same holds for the other movies.
        CKTexture::LoadFromMultiResourcePath(p->view1Movie.data(), u"/Story/Begin/View1/Video",
                                             140);
        CKTexture::LoadFromMultiResourcePath(p->view3Movie.data(), u"/Story/Begin/View3/Video",
                                             200);
        CKTexture::LoadFromMultiResourcePath(p->view4Movie.data(), u"/Story/Begin/View4/Video",
                                             100);
        CKTexture::LoadFromMultiResourcePath(p->view5Movie.data(), u"/Story/Begin/View5/Video",
                                             156);
        p->singles[StoryPicView5Back].LoadFromResourcePath(kSinglePaths[StoryPicView5Back]);
        p->singles[StoryPicView5BackWall].LoadFromResourcePath(kSinglePaths[StoryPicView5BackWall]);
    } else {
        CKTexture::LoadFromMultiResourcePath(p->mage.data(), u"/Story/End/Mage", 203);
        CKTexture::LoadFromMultiResourcePath(p->dino.data(), u"/Story/End/Dino", 88);
        CKTexture::LoadFromMultiResourcePath(p->applauseIntro.data(), u"/Story/End/Applause/Intro",
                                             18);
        CKTexture::LoadFromMultiResourcePath(p->applauseLoop.data(), u"/Story/End/Applause/Loop",
                                             24);
        p->singles[StoryPicEndBack].LoadFromResourcePath(kSinglePaths[StoryPicEndBack]);
        p->singles[StoryPicEndWorkspace].LoadFromResourcePath(kSinglePaths[StoryPicEndWorkspace]);
        applause_.Initialize(u"/Story/End/Applause/Sound", SoundGroupEffects, true, 255, false);
    }
    // Published with the flag below: the main thread looks only after it has seen it.
    pictures_ = std::move(p);
    // Tells Close that there may be packs to close. It is set even when opening them failed.
    loaded_.store(true, std::memory_order_release);
}

void CSceneStory::StartWorker() {
    // One worker at a time: a second start waits for the first (Close has joined it already).
    JoinWorker();
    // Set before the thread exists. If the worker set it, the timeline could ask IsLoading too
    // early, read false and go on without pictures.
    StoryLoading.store(true, std::memory_order_release);
    try {
        worker_ = std::thread([this] {
            LoadPart();
            StoryLoading.store(false, std::memory_order_release);
        });
    } catch (const std::system_error& error) {
        LogFormat(LogError, u"CSceneStory: no worker thread (%s), loading here",
                  WString(WidenUtf8(error.what())));
        // When the system gives no thread, the same work is done here. The frame takes longer, but
        // the flags and pictures end up as after a worker's run.
        LoadPart();
        StoryLoading.store(false, std::memory_order_release);
    }
}

void CSceneStory::JoinWorker() {
    // Not joinable means never started or already joined, so this may be called any number of
    // times.
    if (worker_.joinable()) worker_.join();
}

// --- Open and close -----------------------------------------------------------------------

void CSceneStory::SetStoryPart(std::int32_t part) {
    // Takes effect at the next Open, which copies it into state_. A story that is already playing
    // keeps its part.
    StoryPart = part;
}

// Puts back everything an earlier showing may have changed, since the same scene object is opened
// again and again. The texts, the overlay and the pause state are reset for both parts, and the
// two helpers set the rest.
void CSceneStory::Open() {
    CKScene::Open();
    state_.part = StoryPart;
    state_.step = 0;
    state_.counter = 0;
    state_.voiceStage = 0;
    cursorImage_.SetPosition(MouseX, MouseY);
    if (CustomCursor) {
        cursorImage_.Show();
        CKEngine::ShowCursor(false);
    } else {
        cursorImage_.Hide();
        CKEngine::ShowCursor(true);
    }
    for (CKCImage& firework : fireworkImages_)
        firework.Hide();
    resumeButton_.Hide();
    resumeButton_.Disable();
    for (CKCButton* button : {&pauseButton_, &closeButton_, &nextButton_}) {
        button->Show();
        button->Enable();
    }
    // The story starts from full black, with the overlay opaque over the whole screen.
    blackOverlay_.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    blackOverlay_.Show();
    blackOverlay_.SetAlpha(255);
    paused_ = 0;
    wasPlaying_ = {};
    if (state_.part == kStoryBeginning)
        OpenBeginning();
    else if (state_.part == kStoryEnd)
        OpenEnd();
    for (CKCLabel& subtitle : subtitles_) {
        subtitle.SetText(u"");
        subtitle.Hide();
    }
    // After an earlier showing this still holds kStoryNextGame, which would make the story leave
    // as soon as it opens.
    state_.nextScene = 0;
    LogFormat(LogInfo, u"CSceneStory: Open part %d", state_.part);
}

// Uses only the black texture, because none of the part's own pictures is bound at this point. The
// titles fill the time until the timeline moves on.
void CSceneStory::OpenBeginning() {
    layers_[0].SetTexture(&blackTexture_);
    layers_[0].SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    layers_[0].Show();
    layers_[1].Hide();
    layers_[2].Hide();
    pictureOverlay_.SetTexture(&blackTexture_);
    pictureOverlay_.SetRect(KRect(0, 0, ScreenWidth, ScreenHeight));
    pictureOverlay_.Hide();
    pictureOverlay_.SetAlpha(255);
    for (CKCImage* image : {&stillImage_, &movieImage_, &mageImage_, &dinoImage_})
        image->Hide();
    for (CKCLabel& label : pageLabels_)
        label.Hide();
    for (CKCLabel& title : titles_)
        title.Show();
    music_.Initialize(u"/Sounds/Menu/Atmosphere", SoundGroupMusic, true, 255, false);
    music_.Play();
    music_.SetVolume(10);
}

void CSceneStory::OpenEnd() {
    // Loaded here and not on the worker, because the lines below need the pictures at once.
    LoadPart();
    Stage stage(*this);
    layers_[0].SetTexture(GetPicture(StoryPicEndBack, 0));
    layers_[0].SetPosition(0, 0);
    layers_[0].Show();
    layers_[2].SetTexture(GetPicture(StoryPicEndWorkspace, 0));
    layers_[2].SetPosition(0, 0);
    layers_[2].Show();
    layers_[1].Hide();
    pictureOverlay_.SetTexture(&blackTexture_);
    // Only as large as the story window, in contrast to the beginning, where it takes the screen's
    // size.
    pictureOverlay_.SetRect(KRect(0, 0, 800, 384));
    pictureOverlay_.Hide();
    pictureOverlay_.SetAlpha(255);
    stillImage_.Hide();
    movieImage_.Hide();
    for (CKCLabel& label : titles_)
        label.Hide();
    for (CKCLabel& label : pageLabels_)
        label.Hide();
    // Frame 0 of both figures is set before they are shown, since Close took the textures off
    // these images.
    StoryShowFrame(stage, StoryMage, StoryPicMage, 0);
    StoryShowFrame(stage, StoryDino, StoryPicDino, 0);
    mageImage_.Show();
    dinoImage_.Show();
    music_.Initialize(u"/Sounds/Menu/Loc1", SoundGroupMusic, true, 255, false);
    music_.Play();
    music_.SetVolume(100);
    music_.FadeIn(1);
}

void CSceneStory::Close() {
    LogFormat(LogInfo, u"CSceneStory: Close at part %d step %d, next scene %d, scene mode %d",
              state_.part, state_.step, state_.nextScene, SceneMode);
    for (CKSound* sound : {&music_, &voice_, &voice2_, &applause_})
        sound->Stop();
    // A player who leaves while the worker binds waits for it here, so it never writes to
    // the story's pictures under the next scene, and its packs close with the story.
    JoinWorker();
    StoryLoading.store(false, std::memory_order_release);
    // The images let go of the part's pictures before these go with the pack they read.
    for (CKCImage* image : images_) {
        // The black overlay keeps its texture: it belongs to the scene and is attached only once,
        // in BuildLayout, so clearing it would leave the next showing without its black cover. The
        // other images get theirs again from Open or the timeline.
        if (image != &blackOverlay_) image->SetTexture(nullptr);
    }
    pictures_.reset();
    // Still false when the player left before any loading began, and then there is no pack to
    // close. The worker has been joined, so the answer cannot change any more.
    if (loaded_.load(std::memory_order_acquire)) {
        if (mainArchive_ != nullptr) CloseResourceFile(mainArchive_);
        if (localeArchive_ != nullptr) CloseResourceFile(localeArchive_);
        mainArchive_ = nullptr;
        localeArchive_ = nullptr;
        loaded_.store(false, std::memory_order_release);
    }
    CKScene::Close();
}

// --- Frames and input ---------------------------------------------------------------------

void CSceneStory::UpdatePointer() {
    // The second argument is true while no sub-scene is open over the story.
    UpdateDrawnPointer(cursorImage_, CKEngine::GetCurrentSubScene() == SubSceneIdNone);
}

// While paused, StoryTick is not called, so the step and its counters stand still and continue
// from the same frame. The two buttons are set from paused_ on every frame, so the handlers only
// need to change that flag.
void CSceneStory::Update() {
    UpdatePointer();
    if (paused_) {
        pauseButton_.Hide();
        pauseButton_.Disable();
        resumeButton_.Show();
        resumeButton_.Enable();
    } else {
        resumeButton_.Hide();
        resumeButton_.Disable();
        pauseButton_.Show();
        pauseButton_.Enable();
        Stage stage(*this);
        // Kept from before the tick so that only a change of step is logged, not every frame.
        const std::int32_t step = state_.step;
        StoryTick(state_, stage);
        if (state_.step != step)
            LogFormat(LogInfo, u"CSceneStory: part %d step %d", state_.part, state_.step);
    }
    CKScene::Update();
}

void CSceneStory::PauseStory() {
    CKSound* sounds[3] = {&music_, &voice_, &voice2_};
    for (std::size_t i = 0; i < 3; ++i) {
        // Asked before Pause, because afterwards the sound would no longer count as playing. The
        // note is kept per channel, so that resuming does not wake a voice that was already
        // silent.
        wasPlaying_[i] = sounds[i]->IsPlaying() ? 1 : 0;
        sounds[i]->Pause();
    }
    paused_ = 1;
}

void CSceneStory::ResumeStory() {
    CKSound* sounds[3] = {&music_, &voice_, &voice2_};
    for (std::size_t i = 0; i < 3; ++i) {
        // Only the channels noted by PauseStory go on.
        if (wasPlaying_[i]) sounds[i]->Resume();
    }
    paused_ = 0;
}

// Leaves by setting the next scene, and the clean-up itself happens in Close. SceneMode tells what
// follows: a level after the beginning, the parade otherwise.
void CSceneStory::CloseStory() {
    SceneMode = state_.part == kStoryBeginning ? SceneModeLevel : SceneModeParade;
    state_.nextScene = kStoryNextGame;
}

// Serves clicks and keys alike. The tests of paused_ make a repeated pause harmless: a second one
// would find all channels silent and overwrite wasPlaying_ with zeros, and nothing would resume.
void CSceneStory::OnButton(CKCButton* button) {
    if (button == &pauseButton_) {
        if (!paused_) PauseStory();
    } else if (button == &resumeButton_) {
        if (paused_) ResumeStory();
    } else if (button == &nextButton_) {
        Stage stage(*this);
        StoryNext(state_, stage);
    } else if (button == &closeButton_) {
        CloseStory();
    }
}

void CSceneStory::HandleEvent(CKEvent event) {
    if (event.type == EventKeyPress) {
        const int key = event.KeyCode();
        if (key == kKeyEscape) {
            OnButton(&closeButton_);
        } else if (key == kKeySpace) {
            // Space acts on whichever button is enabled, so it toggles the pause. The buttons
            // change only in Update, so a second press before that finds pause still enabled, and
            // OnButton ignores it.
            if (pauseButton_.IsEnabled())
                OnButton(&pauseButton_);
            else if (resumeButton_.IsEnabled())
                OnButton(&resumeButton_);
        } else {
            // Any key other than Escape and Space moves the story on.
            OnButton(&nextButton_);
        }
    }
    CKScene::HandleEvent(event);
}

// --- Texts --------------------------------------------------------------------------------

void CSceneStory::ShowSubtitle(int textId) {
    // Wraps at nine tenths of the screen, 1152 pixels of 1280. The scale 0.5 must match the one
    // given to the subtitle labels in BuildLayout, or the lines would be measured at another size
    // than they are drawn.
    std::vector<WString> lines = WrapText(CKXMLConfig::GetTranslation("Story", textId), GameFont,
                                          0.5f, 0.9f * static_cast<float>(ScreenWidth));
    // There are only two subtitle labels, so the text after the second line is dropped.
    if (lines.size() > 2) lines.resize(2);
    for (std::size_t i = 0; i < subtitles_.size(); ++i) {
        if (i < lines.size()) {
            subtitles_[i].SetText(lines[i]);
            subtitles_[i].Show();
        } else {
            // A one-line text hides the second label, which may still hold a line of the subtitle
            // before.
            subtitles_[i].Hide();
        }
    }
}

void CSceneStory::ShowPage(int textId) {
    // As with the subtitles, but at scale 1 and within the labels' own width of 580. Text beyond
    // four lines is cut.
    std::vector<WString> lines = WrapText(CKXMLConfig::GetTranslation("Story", textId), GameFont,
                                          1.0f, pageLabels_[0].GetWidth());
    if (lines.size() > 4) lines.resize(4);
    for (std::size_t i = 0; i < pageLabels_.size(); ++i) {
        if (i < lines.size()) {
            pageLabels_[i].SetText(lines[i]);
            pageLabels_[i].Show();
            // The page starts invisible, and the timeline fades it in through SetPageAlpha.
            pageLabels_[i].SetAlpha(0);
        } else {
            pageLabels_[i].Hide();
        }
    }
}
