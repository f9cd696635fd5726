#pragma once
// Base of every visual element: a rectangle relative to its parent, visible and open
// flags, an alpha, and a three-step resource state (0 not initialised, 1 initialised but
// not loaded, 2 loaded). Scenes and frames drive it through the virtual operations below.
//
// The state moves only like this (misuse is reported and changes nothing):
//   Initialize: any -> 1 (reports "Twice initialize" unless the state was 0)
//   Pause:      2 -> 1 (false in 0 and 1)
//   Resume:     1 -> 2 (false in 0 and 2)
//   Free:       Pause unless in 1, Close when open, then -> 0
// Open and Close only move the open flag and do not depend on the state.

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/input/CKEvent.h"

enum ComponentState : std::int32_t {
    ComponentNotInitialized = 0,
    ComponentInitialized = 1,
    ComponentLoaded = 2,
};

class CKComponent {
  public:
    CKComponent() = default;
    virtual ~CKComponent() = default;
    CKComponent(const CKComponent&) = delete;
    CKComponent& operator=(const CKComponent&) = delete;

    virtual void Initialize();
    virtual void Free();
    // False when the flag was already in that position.
    virtual bool Open();
    virtual bool Close();
    virtual void Update() {}
    virtual void Render() {}
    virtual bool Pause();
    virtual bool Resume();

    // x <= px < x + width and y <= py < y + height, in the parent's coordinates.
    virtual bool HitTest(float px, float py);
    // HitTest at the engine's pointer position (exact for rectangles in screen pixels).
    virtual bool HitTestMouse();
    // Pointer events arrive in the component's own coordinates.
    virtual void HandleEvent(CKEvent event);

    virtual float GetX() { return x_; }
    virtual float GetY() { return y_; }
    virtual float GetWidth() { return width_; }
    virtual float GetHeight() { return height_; }
    virtual KPoint GetPosition() { return KPoint{x_, y_}; }
    // Negative values given as 0.
    virtual KSize GetSize() { return KSize(width_, height_); }
    // Exactly as stored.
    virtual KRect GetRect();
    virtual bool IsVisible() { return visible_; }
    virtual std::uint8_t GetAlpha() { return alpha_; }

    virtual void SetX(float x) { x_ = x; }
    virtual void SetY(float y) { y_ = y; }
    virtual void SetWidth(float width) { width_ = width; }
    virtual void SetHeight(float height) { height_ = height; }
    // Returns the component, so calls chain.
    virtual CKComponent& SetPosition(float x, float y);
    virtual void SetSize(float width, float height);
    virtual void SetRect(KRect rect);
    virtual void Show() { visible_ = true; }
    virtual void Hide() { visible_ = false; }
    virtual void SetVisible(bool visible) { visible_ = visible; }
    virtual void SetAlpha(std::uint8_t alpha) { alpha_ = alpha; }

    std::int32_t GetState() const { return state_; }
    bool IsOpen() const { return open_; }
    // Set and cleared only by whoever routes pointer events to the component.
    bool IsMouseInside() const { return mouseInside_; }
    void SetMouseInside(bool inside) { mouseInside_ = inside; }

  protected:
    // The base steps, for subclasses that replace an operation but keep its rules.
    void InitializeBase();
    bool PauseBase();
    bool ResumeBase();
    void SetState(std::int32_t state) { state_ = state; }

  private:
    bool mouseInside_ = false;
    float x_ = 0;
    float y_ = 0;
    float width_ = 0;
    float height_ = 0;
    bool open_ = false;
    bool visible_ = true;
    std::uint8_t alpha_ = 255;
    std::int32_t state_ = ComponentNotInitialized;
};
