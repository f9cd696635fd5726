/*
 * Draws a texture with the image's own rectangle, angle, tint and source area. SetTexture resets
 * several of these, so custom values have to be set after it.
 */
#include "engine/ui/CKCImage.h"

#include "engine/base/Log.h"
#include "engine/media/CKTexture.h"

void CKCImage::InitializeWithTexture(CKTexture* texture) {
    SetTexture(texture);
    InitializeBase();
}

void CKCImage::SetTexture(CKTexture* texture) {
    texture_ = texture;
    if (texture == nullptr) return;
    const float width = texture->GetImageWidthF();
    const float height = texture->GetImageHeightF();
    SetSize(width, height);
    // A small texture is only logged; it is still attached and used.
    if (width < 4 || height < 4) {
        LogFormat(LogError, u"Texture size is too low: %fx%f", width, height);
    }
    SetAlpha(255);
    angle_ = 0;
    sourceRect_ = KRect(0, 0, width, height);
}

// IsVisible is not tested here; the frame and the button test it before drawing.
void CKCImage::Render() {
    if (texture_ == nullptr || GetAlpha() == 0) return;
    if (texture_->IsGrayscale() != greyscale_) {
        // The GPU copy was made in the other colours; the next load makes the wanted ones.
        texture_->Unload(true);
        // The grey flag belongs to the texture, so this also affects other images that share it.
        texture_->SetGrayscale(greyscale_);
    }
    TextureDrawParams params;
    params.angle = angle_;
    params.red = tint_.red;
    params.green = tint_.green;
    params.blue = tint_.blue;
    params.x = GetX();
    params.y = GetY();
    params.width = GetWidth();
    params.height = GetHeight();
    params.hotX = hotX_;
    params.hotY = hotY_;
    params.sourceRect = sourceRect_;
    CKTexture::Draw(params, GetAlpha(), texture_);
}

bool CKCImage::Pause() {
    if (!PauseBase()) return false;
    if (texture_ != nullptr) texture_->Unload(true);
    return true;
}

void CKCImage::Free() {
    // Pause needs texture_ to release the GPU copy, so the pointer is cleared only afterwards.
    if (GetState() != ComponentInitialized) Pause();
    if (IsOpen()) Close();
    texture_ = nullptr;
    SetState(ComponentNotInitialized);
}
