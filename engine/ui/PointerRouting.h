#pragma once
// How scenes and frames pass one pointer event on to one of their components. The event
// is in the router's coordinates; the component gets a copy in its own. Moves, enters and
// leaves are all treated as moves and turned into MouseIn, MouseMove or MouseOut by the
// hit test and the component's pointer-inside flag; a component that the pointer neither
// touches nor leaves gets nothing. Down, up and wheel go only to a component that is hit.

#include "engine/input/CKEvent.h"

class CKComponent;

// Scenes set the pointer-inside flag before they send MouseIn or MouseMove, frames after.
enum class InsideFlagOrder { BeforeSending, AfterSending };

void RoutePointerEvent(CKComponent& component, const CKEvent& event, InsideFlagOrder order);
