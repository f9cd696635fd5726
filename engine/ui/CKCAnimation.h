#pragma once
// An image that steps by itself through a list of frames, each a texture shown for a number
// of updates (0: for ever), once or in a loop. Frame changes go through SetTexture, so each
// one gives the image the frame's size, alpha 255 and angle 0; an alpha or angle set on a
// playing animation lasts until its next frame change. A draw size, when set, is applied
// before every drawing.

#include <cstdint>
#include <vector>

#include "engine/ui/CKCImage.h"

class CKCAnimation : public CKCImage {
  public:
    void Initialize() override;
    void Free() override;
    void Update() override;
    void Render() override;
    bool Pause() override;
    void InitializeWithTexture(CKTexture* texture) override;

    virtual void ClearFrames();
    virtual void AddFrame(CKTexture* texture, std::uint32_t ticks);

    void Play() { playing_ = true; }
    // Keeps the current frame.
    void Stop() { playing_ = false; }
    // Stops and goes back to frame 0, showing it.
    void Reset();
    void SetLoop(bool loop) { looping_ = loop; }
    void SetDrawSize(float width, float height) {
        drawWidth_ = width;
        drawHeight_ = height;
    }

    bool IsPlaying() const { return playing_; }
    bool IsLooping() const { return looping_; }
    std::uint32_t GetCurrentFrame() const { return current_; }
    std::size_t CountFrames() const { return frames_.size(); }

  private:
    struct Frame {
        CKTexture* texture;
        std::uint32_t ticks;
    };

    std::vector<Frame> frames_;
    float drawWidth_ = 0;
    float drawHeight_ = 0;
    bool playing_ = false;
    bool looping_ = false;
    std::uint32_t current_ = 0;
    std::uint32_t tick_ = 0;
};
