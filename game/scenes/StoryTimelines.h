#pragma once
// The two cut-scenes of the story scene as tick-exact timelines. They act on the scene
// through StoryStage, so the same steps drive the real scene and a recorded stand-in in
// tests. One call of StoryTick is one frame of the timeline; StoryNext is the Next button.

#include <cstdint>

// The images the timelines place, in the scene's draw order.
enum StoryImageId : int {
    StoryLayer0 = 0,
    StoryLayer1,
    StoryMovie,
    StoryMage,
    StoryLayer2,
    StoryStill,
    StoryPictureOverlay,
    StoryDino,
    StoryBlackOverlay,
    StoryFirework0,  // then fireworks 1..4
    StoryImageCount = StoryFirework0 + 5
};

// The pictures they show. Lists have frames; single pictures take frame 0.
enum StoryPictureId : int {
    StoryPicBlack = 0,
    StoryPicView1Back,
    StoryPicView1Bridge,
    StoryPicView1BridgeFront,
    StoryPicView2Back,
    StoryPicView3Back,
    StoryPicView4Back,
    StoryPicView5Back,
    StoryPicView5BackWall,
    StoryPicEndBack,
    StoryPicEndWorkspace,
    StoryPicView1Movie,
    StoryPicView3Movie,
    StoryPicView4Movie,
    StoryPicView5Movie,
    StoryPicMage,
    StoryPicDino,
    StoryPicApplauseIntro,
    StoryPicApplauseLoop,
    StoryPicFirework0,  // then fireworks 1..4
    StoryPictureCount = StoryPicFirework0 + 5
};

// Frames in each list (1 for single pictures).
int StoryPictureFrames(int picture);

constexpr int kStoryBeginning = 0;
constexpr int kStoryEnd = 3;
constexpr int kStoryNextGame = 4;

struct StoryState {
    std::int32_t part = kStoryBeginning;
    std::int32_t step = 0;
    std::uint32_t counter = 0;  // ticks within the step
    std::int32_t voiceStage = 0;
    std::int32_t nextScene = 0;  // 0 stay, 4 the playing scene
};

// What the timelines need of the scene.
class StoryStage {
  public:
    virtual ~StoryStage() = default;
    // The image takes the picture and its size, at alpha 255.
    virtual void Show(int image, int picture, int frame) = 0;
    // The picture changes; size and alpha stay.
    virtual void Replace(int image, int picture, int frame) = 0;
    // Releases the GPU texture of the picture the image shows (it is made again if drawn).
    virtual void Release(int image) = 0;
    virtual void MakeTexture(int picture, int frame) = 0;
    virtual void DropTexture(int picture, int frame) = 0;
    virtual void SetPosition(int image, float x, float y) = 0;
    virtual void MoveLeft(int image, float pixels) = 0;
    virtual void SetRect(int image, float x, float y, float w, float h) = 0;
    virtual void SetVisible(int image, bool visible) = 0;
    virtual void SetAlpha(int image, std::uint8_t alpha) = 0;
    virtual std::uint8_t GetAlpha(int image) = 0;
    virtual int PictureWidth(int picture, int frame) = 0;
    virtual int PictureHeight(int picture, int frame) = 0;

    virtual void ShowPage(int textId) = 0;  // page labels at alpha 0
    virtual void SetPageAlpha(std::uint8_t alpha) = 0;
    virtual void HidePage() = 0;
    virtual void ShowSubtitle(int textId) = 0;
    virtual void HideSubtitles() = 0;
    virtual void ClearSubtitles() = 0;  // empty text, visibility unchanged
    virtual void HideTitles() = 0;

    // Channels 1 and 2. A voice that did not load is idle at once.
    virtual void PlayVoice(int channel, int voice) = 0;
    virtual bool VoiceIdle(int channel) = 0;
    // Stops the channel when it is playing.
    virtual void StopVoice(int channel) = 0;
    virtual void SetMusicVolume(int volume) = 0;
    virtual void FadeOutMusic() = 0;  // over one second
    virtual void PlayApplause() = 0;  // at volume 0
    virtual void SetApplauseVolume(int volume) = 0;
    virtual void StopApplause() = 0;
    virtual void PlayFireworkSound(int firework) = 0;

    // Sets the loading flag and starts the worker that binds the beginning's pictures.
    virtual void StartLoading() = 0;
    virtual bool IsLoading() = 0;
    // The playing scene's SceneMode.
    virtual void SetSceneMode(std::int32_t mode) = 0;
};

// One tick of the timeline of state.part; parts other than 0 and 3 have none.
void StoryTick(StoryState& state, StoryStage& stage);
// The Next button: the jump of the current part and step. Clears the subtitles first and
// hides the black veil in every case.
void StoryNext(StoryState& state, StoryStage& stage);

// Shared by the timeline and Next.
void StoryEnterView2(StoryState& state, StoryStage& stage);
void StoryEnterView5(StoryState& state, StoryStage& stage);
void StoryEnterFinale(StoryState& state, StoryStage& stage);

// Places a frame of a movie or character at its table row plus the table's offset, and
// shows it; a frame past its table's end is not shown (false).
bool StoryShowFrame(StoryStage& stage, int image, int picture, int frame);

// Where each frame of a placed list goes (relative to the story window), before the fixed
// offset of its image.
struct StoryOffset {
    float x = 0;
    float y = 0;
};
// The row of a table for a list, or null past its end or for a list without a table.
const StoryOffset* StoryOffsetRow(int picture, int frame);
// Rows of the table of a list (0 without one).
int StoryOffsetRows(int picture);
