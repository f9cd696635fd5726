/*
 * Translates an event into the component's coordinates, then lets the hit test and the stored
 * inside flag decide what, if anything, the component receives.
 */
#include "engine/ui/PointerRouting.h"

#include "engine/ui/CKComponent.h"

void RoutePointerEvent(CKComponent& component, const CKEvent& event, InsideFlagOrder order) {
    CKEvent local = event;
    local.x = event.x - component.GetX();
    local.y = event.y - component.GetY();
    // Tested with the untranslated point, because the component's rectangle is in the router's
    // coordinates. For a component at x = 100, an event at 130 is tested as 130 and delivered as
    // 30.
    const bool hit = component.HitTest(event.x, event.y);

    switch (event.type) {
        case EventMouseMove:
        case EventMouseIn:
        case EventMouseOut: {
            if (hit) {
                const bool wasInside = component.IsMouseInside();
                local.type = wasInside ? EventMouseMove : EventMouseIn;
                if (order == InsideFlagOrder::BeforeSending) {
                    component.SetMouseInside(true);
                    component.HandleEvent(local);
                } else {
                    component.HandleEvent(local);
                    component.SetMouseInside(true);
                }
            } else {
                if (component.IsMouseInside()) {
                    local.type = EventMouseOut;
                    component.HandleEvent(local);
                }
                // Cleared after MouseOut is sent in both orders, so the handler still finds the
                // flag set.
                component.SetMouseInside(false);
            }
            break;
        }
        case EventMouseDown:
        case EventMouseUp:
        case EventMouseWheel:
            if (hit) component.HandleEvent(local);
            break;
        default:
            break;
    }
}
