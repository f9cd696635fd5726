/*
 * Loops a decoration's frames on one image while its level is not 0. The base class holds the
 * shared path: Initialize adds and loads the pictures, Open shows frame 0, and Update steps the
 * frame and reports it to OnFrame. The lamp adds a still picture through the virtual hooks, and
 * the bird turns two frames into a bonus.
 */
#include "game/actors/CCODecoration.h"

#include "engine/base/Screen.h"
#include "game/rules/LevelModel.h"

namespace {

// The bird's song pleases the customers at these two frames.
constexpr int kBirdBonusFrames[] = {19, 40};

}  // namespace

// Sizing frames_ once keeps the texture pointers given to image_ valid. look_ is a reference, so
// the look must outlive the decoration.
CCODecoration::CCODecoration(const DecorationLook& look)
    : look_(look), frames_(static_cast<std::size_t>(look.frames)) {}

void CCODecoration::Initialize() {
    if (!childrenAdded_) {
        AddStillImages();
        AddChild(&image_);
        childrenAdded_ = true;
    }
    CKTexture::LoadFromMultiResourcePath(frames_.data(), look_.framesPath, look_.frames);
    LoadStillTextures();
    image_.SetPosition(look_.imageX, look_.imageY);
    SetRect(KRect(WideMode != 0 ? look_.x : look_.narrowX, look_.y, look_.width, look_.height));
    CCObject::Initialize();
}

bool CCODecoration::Open() {
    const bool opened = CCObject::Open();
    if (opened) {
        image_.SetTexture(&frames_[0]);
        OpenStillImages();
        counter_ = 0;
    }
    return opened;
}

void CCODecoration::Reset() {
    CCObject::Reset();
    counter_ = 0;
}

void CCODecoration::SetLevel(std::int32_t level) {
    CCObject::SetLevel(level);
    ShowImages(level != 0);
}

void CCODecoration::Dim() {
    TintImages(DimTint);
}

void CCODecoration::Undim() {
    TintImages(NormalTint);
}

void CCODecoration::Update() {
    CCObject::Update();
    if (level_ == 0) return;
    ++counter_;
    if (counter_ % look_.updatesPerFrame != 0) return;
    // Only the frame on screen keeps a GPU texture.
    if (image_.GetTexture() != nullptr) image_.GetTexture()->Unload(true);
    // For the bird, with 9 updates per frame and 45 frames, counter 171 gives frame 19 and 405
    // wraps to frame 0.
    const int frame = static_cast<int>((counter_ / look_.updatesPerFrame) %
                                       static_cast<std::uint32_t>(look_.frames));
    image_.ReplaceTexture(&frames_[static_cast<std::size_t>(frame)]);
    OnFrame(frame);
}

CCOAromaLamp::CCOAromaLamp() : CCODecoration(AromaLampLook) {}

void CCOAromaLamp::LoadStillTextures() {
    lampTexture_.LoadFromResourcePath(u"/Location/Objects/AromaLamp/Lamp");
    lamp_.SetPosition(0, 0);
}

void CCOAromaLamp::ShowImages(bool visible) {
    lamp_.SetVisible(visible);
    CCODecoration::ShowImages(visible);
}

CCOBirdInCage::CCOBirdInCage() : CCODecoration(BirdInCageLook) {}

// Update calls this once per frame change, so a listed frame pays once a round.
void CCOBirdInCage::OnFrame(int frame) {
    for (int bonus : kBirdBonusFrames)
        if (frame == bonus) LevelModel::BirdBonus();
}

CCONeonLogo::CCONeonLogo() : CCODecoration(NeonLogoLook) {}
