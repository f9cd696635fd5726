#pragma once
// Base of every scene and sub-scene. It holds a list of components that it does not own
// (they are members of the derived scene): the list order is the draw order (the last is on
// top) and the event order. Each lifecycle operation goes to every component in list order;
// pointer events are routed to them in their own coordinates. The engine loop calls Open
// then Resume on opening, Pause then Close on leaving, Update and HandleEvent once a frame
// and Render once per drawn frame; the scene's owner calls Initialize.

#include <cstddef>

#include "engine/input/CKEvent.h"
#include "engine/ui/ComponentList.h"

class CKComponent;

class CKScene {
  public:
    CKScene() = default;
    virtual ~CKScene() = default;
    CKScene(const CKScene&) = delete;
    CKScene& operator=(const CKScene&) = delete;

    virtual void Initialize();
    virtual void Free();
    virtual void Open();
    virtual void Close();
    virtual void Update();
    // Draws the visible components.
    virtual void Render();
    virtual void Pause();
    virtual void Resume();
    virtual void OnFocusLost() {}
    virtual void OnFocusGained() {}
    // 2 when a stands before b in the list, 1 when b stands before a, 0 otherwise; each by
    // its last position, an absent one counting as -1.
    virtual int CompareOrder(CKComponent* a, CKComponent* b);
    // Whether the window may close now.
    virtual bool CanExit() { return true; }
    virtual int GetId() { return 0; }
    // 0 stays; a scene answers a scene id (255 ends the program), a sub-scene a sub-scene id
    // (255 closes it).
    virtual int GetNextScene() { return 0; }
    // Routes pointer events (types 1 to 6) to every component, hidden ones too; key and
    // character events are left to derived scenes.
    virtual void HandleEvent(CKEvent event);

    // Appends (no check for duplicates).
    void AddComponent(CKComponent* component);
    // Removes the first entry equal to it; absent, nothing happens.
    void RemoveComponent(CKComponent* component);
    // Moves it to the end (drawn last); returns the list size all the same when absent.
    std::size_t BringToFront(CKComponent* component);

    const ComponentList& GetComponents() const { return components_; }

  private:
    ComponentList components_;
};
