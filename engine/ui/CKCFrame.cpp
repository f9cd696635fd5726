/*
 * Groups components and passes calls on to them. Open, Close, Pause and Resume first run the
 * frame's own step and reach the children only if that succeeds, while Update goes to them
 * unconditionally. Render lends each child a screen rectangle and a combined alpha for the length
 * of one drawing.
 */
#include "engine/ui/CKCFrame.h"

#include "engine/ui/PointerRouting.h"

void CKCFrame::Initialize() {
    InitializeBase();
    children_.ForEach([](CKComponent* c) { c->Initialize(); });
}

void CKCFrame::Free() {
    if (GetState() != ComponentInitialized) Pause();
    if (IsOpen()) Close();
    SetState(ComponentNotInitialized);
    // The children stay in the list, so they have to outlive the frame's use of them or be removed
    // first.
    children_.ForEach([](CKComponent* c) { c->Free(); });
}

bool CKCFrame::Open() {
    if (!CKComponent::Open()) return false;
    children_.ForEach([](CKComponent* c) { c->Open(); });
    return true;
}

bool CKCFrame::Close() {
    if (!CKComponent::Close()) return false;
    children_.ForEach([](CKComponent* c) { c->Close(); });
    return true;
}

void CKCFrame::Update() {
    children_.ForEach([](CKComponent* c) { c->Update(); });
}

void CKCFrame::Render() {
    const float fx = GetX();
    const float fy = GetY();
    const float fw = GetWidth();
    const float fh = GetHeight();
    const unsigned frameAlpha = GetAlpha();
    children_.ForEach([&](CKComponent* child) {
        if (!child->IsVisible()) return;
        const KRect saved = child->GetRect();
        const std::uint8_t savedAlpha = child->GetAlpha();
        if (scaleX_ == 1 && scaleY_ == 1) {
            child->SetRect(KRect(fx + saved.x, fy + saved.y, saved.w, saved.h));
        } else {
            // The pivot point stays in place. With fx 100, fw 200, pivot 0.5 and scale 0.5, a
            // child at x 100 lands at 100 + 50 + 50 = 200, still the middle, and one at x 40 lands
            // at 170.
            child->SetRect(KRect(fx + fw * pivotX_ * (1 - scaleX_) + scaleX_ * saved.x,
                                 fy + fh * pivotY_ * (1 - scaleY_) + scaleY_ * saved.y,
                                 scaleX_ * saved.w, scaleY_ * saved.h));
        }
        child->SetAlpha(static_cast<std::uint8_t>(frameAlpha * savedAlpha / 255));
        child->Render();
        // Without putting these back, the next Render would add the frame's offset and alpha a
        // second time.
        child->SetRect(saved);
        child->SetAlpha(savedAlpha);
    });
}

bool CKCFrame::Pause() {
    if (!PauseBase()) return false;
    children_.ForEach([](CKComponent* c) { c->Pause(); });
    return true;
}

bool CKCFrame::Resume() {
    if (!ResumeBase()) return false;
    children_.ForEach([](CKComponent* c) { c->Resume(); });
    return true;
}

void CKCFrame::HandleEvent(CKEvent event) {
    if (!eventsEnabled_ || !event.IsPointerEvent()) return;
    children_.ForEach(
        [&event](CKComponent* c) { RoutePointerEvent(*c, event, InsideFlagOrder::AfterSending); });
}

void CKCFrame::SetScale(float pivotX, float pivotY, float scaleX, float scaleY) {
    pivotX_ = pivotX;
    pivotY_ = pivotY;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

// Only lists the child: it is not initialized or opened here, and gets just the calls made from
// now on.
void CKCFrame::AddChild(CKComponent* child) {
    children_.Add(child);
}

void CKCFrame::RemoveChild(CKComponent* child) {
    children_.Remove(child);
}
