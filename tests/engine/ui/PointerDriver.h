#pragma once
// Drives components as the engine loop would: a root frame at the screen's origin routes
// each frame's pointer events to them, the pointer globals follow, and Tick runs the frame's
// update after the events.

#include "engine/input/CKEvent.h"
#include "engine/input/MouseState.h"
#include "engine/ui/CKCFrame.h"

class PointerDriver {
  public:
    void Add(CKComponent* component) { root.AddChild(component); }

    void MoveTo(float x, float y) {
        MouseX = x;
        MouseY = y;
        root.HandleEvent(CKEventMouseMove(Buttons(), 0, x, y));
    }
    void Press(std::uint8_t button = EventButtonLeft) {
        held_[ButtonSlot(button)] = 1;
        Sync();
        root.HandleEvent(CKEventMouseDown(Buttons(), 0, MouseX, MouseY, button));
    }
    void Release(std::uint8_t button = EventButtonLeft) {
        held_[ButtonSlot(button)] = 0;
        Sync();
        root.HandleEvent(CKEventMouseUp(Buttons(), 0, MouseX, MouseY, button));
    }
    // The frame's update, after its events.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            root.Update();
    }
    void Click(float x, float y) {
        MoveTo(x, y);
        Tick();
        Press();
        Tick();
        Release();
        Tick();
    }

    CKCFrame root;

  private:
    static int ButtonSlot(std::uint8_t button) {
        return button == EventButtonLeft ? MouseLeft
                                         : (button == EventButtonRight ? MouseRight : MouseMiddle);
    }
    void Sync() {
        for (int i = 0; i < 3; ++i)
            MouseButtons[i] = held_[i];
    }
    std::uint32_t Buttons() const {
        return PackMouseButtons(held_[MouseLeft], held_[MouseMiddle], held_[MouseRight]);
    }
    std::uint8_t held_[3] = {0, 0, 0};
};
