#pragma once
// A component that draws one texture into its rectangle: rotated by an angle around a hot
// spot, a source rectangle of the picture, a colour tint, optionally in grey. The texture
// is not owned; pausing or freeing the image releases only its GPU copy.

#include "engine/base/Geometry.h"
#include "engine/ui/CKComponent.h"

class CKTexture;

class CKCImage : public CKComponent {
  public:
    void Free() override;
    void Render() override;
    bool Pause() override;

    // SetTexture, then the base initialise step.
    virtual void InitializeWithTexture(CKTexture* texture);
    // Attaches the texture and fits the image to it: the picture's size, alpha 255, angle 0,
    // the whole picture as source. Position, hot spot, tint and greyscale stay. Null only
    // detaches.
    virtual void SetTexture(CKTexture* texture);
    // Changes the texture alone; size, alpha, angle and source rectangle stay.
    virtual void ReplaceTexture(CKTexture* texture) { texture_ = texture; }
    virtual CKTexture* GetTexture() { return texture_; }
    virtual void EnableGrayscale() { greyscale_ = true; }
    virtual void DisableGrayscale() { greyscale_ = false; }
    virtual bool IsGrayscale() { return greyscale_; }
    virtual void SetColor(KColor color) { tint_ = color; }

    void SetAngle(float radians) { angle_ = radians; }
    void SetHotSpot(float x, float y) {
        hotX_ = x;
        hotY_ = y;
    }
    void SetSourceRect(float x, float y, float w, float h) { sourceRect_ = KRect(x, y, w, h); }

    float GetAngle() const { return angle_; }
    float GetHotSpotX() const { return hotX_; }
    float GetHotSpotY() const { return hotY_; }
    KRect GetSourceRect() const { return sourceRect_; }
    KColor GetColor() const { return tint_; }

  private:
    CKTexture* texture_ = nullptr;
    float angle_ = 0;
    float hotX_ = 0;
    float hotY_ = 0;
    KRect sourceRect_;
    bool greyscale_ = false;
    KColor tint_{255, 255, 255};
};
