/*
 * Passes each lifecycle call, frame step and pointer event on to the components in one shared
 * list. The list's order is also the stacking order: its end is the front.
 */
#include "engine/core/CKScene.h"

#include "engine/ui/CKComponent.h"
#include "engine/ui/PointerRouting.h"

void CKScene::Initialize() {
    components_.ForEach([](CKComponent* c) { c->Initialize(); });
}

void CKScene::Free() {
    components_.ForEach([](CKComponent* c) { c->Free(); });
}

void CKScene::Open() {
    components_.ForEach([](CKComponent* c) { c->Open(); });
}

void CKScene::Close() {
    components_.ForEach([](CKComponent* c) { c->Close(); });
}

void CKScene::Update() {
    components_.ForEach([](CKComponent* c) { c->Update(); });
}

void CKScene::Render() {
    // Hidden components are skipped only here; they still get updates and pointer events.
    components_.ForEach([](CKComponent* c) {
        if (c->IsVisible()) c->Render();
    });
}

void CKScene::Pause() {
    components_.ForEach([](CKComponent* c) { c->Pause(); });
}

void CKScene::Resume() {
    components_.ForEach([](CKComponent* c) { c->Resume(); });
}

// Answers which argument is further front: with a at 1 and b at 3 it gives 2, for b; equal
// positions give 0.
int CKScene::CompareOrder(CKComponent* a, CKComponent* b) {
    const int ia = components_.LastIndexOf(a);
    const int ib = components_.LastIndexOf(b);
    if (ia < ib) return 2;
    if (ib < ia) return 1;
    return 0;
}

void CKScene::HandleEvent(CKEvent event) {
    // Key and character events end here, reaching no component.
    if (!event.IsPointerEvent()) return;
    components_.ForEach(
        [&event](CKComponent* c) { RoutePointerEvent(*c, event, InsideFlagOrder::BeforeSending); });
}

void CKScene::AddComponent(CKComponent* component) {
    components_.Add(component);
}

void CKScene::RemoveComponent(CKComponent* component) {
    components_.Remove(component);
}

std::size_t CKScene::BringToFront(CKComponent* component) {
    components_.MoveToEnd(component);
    // The component count, not an index.
    return components_.Size();
}
