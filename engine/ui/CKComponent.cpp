/*
 * Keeps the rectangle, the open flag and the resource state that subclasses build on. The checks
 * on state changes sit in the Base steps, and the virtual operations merely forward to them, so an
 * override can run the same check first and act on its own resources only when it succeeds.
 */
#include "engine/ui/CKComponent.h"

#include "engine/base/Log.h"
#include "engine/input/MouseState.h"

void CKComponent::InitializeBase() {
    // Reported but not refused: the state still becomes initialised, and the open flag is cleared
    // without a call to Close.
    if (state_ != ComponentNotInitialized)
        Log(LogError, u"CKComponent::Initialize: Twice initialize");
    state_ = ComponentInitialized;
    open_ = false;
}

bool CKComponent::PauseBase() {
    if (state_ == ComponentNotInitialized) {
        Log(LogError, u"CKComponent::Pause: Pause without initialize");
        return false;
    }
    if (state_ == ComponentInitialized) {
        Log(LogError, u"CKComponent::Pause: Pause in notloaded state");
        return false;
    }
    state_ = ComponentInitialized;
    return true;
}

bool CKComponent::ResumeBase() {
    if (state_ == ComponentNotInitialized) {
        Log(LogError, u"CKComponent::Resume: Resume without initialize");
        return false;
    }
    if (state_ == ComponentLoaded) {
        Log(LogError, u"CKComponent::Resume: Resume in loaded state");
        return false;
    }
    state_ = ComponentLoaded;
    return true;
}

void CKComponent::Initialize() {
    InitializeBase();
}

void CKComponent::Free() {
    // Pause and Close are virtual, so a subclass's versions run here, before the state drops to 0.
    // Freeing a component that was never initialised logs Pause's error and leaves the state at 0.
    if (state_ != ComponentInitialized) Pause();
    if (open_) Close();
    state_ = ComponentNotInitialized;
}

bool CKComponent::Open() {
    if (open_) return false;
    open_ = true;
    return true;
}

bool CKComponent::Close() {
    if (!open_) return false;
    open_ = false;
    return true;
}

bool CKComponent::Pause() {
    return PauseBase();
}

bool CKComponent::Resume() {
    return ResumeBase();
}

bool CKComponent::HitTest(float px, float py) {
    // The far edges are excluded: x 10 with width 20 is hit from 10 up to but not at 30, so
    // neighbours that share an edge are never both hit, and an empty rectangle never is.
    return x_ <= px && px < x_ + width_ && y_ <= py && py < y_ + height_;
}

bool CKComponent::HitTestMouse() {
    return HitTest(MouseX, MouseY);
}

void CKComponent::HandleEvent(CKEvent) {}

KRect CKComponent::GetRect() {
    // KRect's constructor clamps, so fill the fields directly to give them as stored.
    KRect rect;
    rect.x = x_;
    rect.y = y_;
    rect.w = width_;
    rect.h = height_;
    return rect;
}

CKComponent& CKComponent::SetPosition(float x, float y) {
    x_ = x;
    y_ = y;
    return *this;
}

void CKComponent::SetSize(float width, float height) {
    width_ = width;
    height_ = height;
}

void CKComponent::SetRect(KRect rect) {
    x_ = rect.x;
    y_ = rect.y;
    width_ = rect.w;
    height_ = rect.h;
}
