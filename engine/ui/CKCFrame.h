#pragma once
// A component that holds other components. Children keep rectangles relative to the frame;
// drawing moves each child by the frame's position, scales it around the pivot (fractions
// of the frame's size), multiplies its alpha by the frame's, draws it and puts it back.
// Scaling affects drawing only, never hit tests or events. The frame does not own its
// children, passes the lifecycle on to them and routes pointer events to them in
// frame-local coordinates.

#include "engine/ui/CKComponent.h"
#include "engine/ui/ComponentList.h"

class CKCFrame : public CKComponent {
  public:
    void Initialize() override;
    void Free() override;
    bool Open() override;
    bool Close() override;
    void Update() override;
    void Render() override;
    bool Pause() override;
    bool Resume() override;
    void HandleEvent(CKEvent event) override;

    virtual void EnableEvents() { eventsEnabled_ = true; }
    // Children then get no event and keep their pointer-inside flags.
    virtual void DisableEvents() { eventsEnabled_ = false; }
    virtual bool AreEventsEnabled() { return eventsEnabled_; }
    virtual void SetScale(float pivotX, float pivotY, float scaleX, float scaleY);

    // No check for duplicates or null.
    void AddChild(CKComponent* child);
    // Removes the first entry equal to it; absent, nothing happens.
    void RemoveChild(CKComponent* child);

    const ComponentList& GetChildren() const { return children_; }
    float GetPivotX() const { return pivotX_; }
    float GetPivotY() const { return pivotY_; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }

  private:
    ComponentList children_;
    float pivotX_ = 0.5f;
    float pivotY_ = 0.5f;
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool eventsEnabled_ = true;
};
