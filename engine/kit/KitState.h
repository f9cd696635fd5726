#pragma once
// What every kit keeps of the state the engine sets: the callbacks, the window mode flags,
// the screen size and the window class. The kits differ only in when a change takes hold.

#include <map>

#include "engine/base/Text.h"
#include "engine/kit/Kit.h"

class KitState : public Kit {
  public:
    void System_SetStateFunc(KitFuncState state, KitCallback callback) override;
    bool System_GetStateBool(KitBoolState state) override;
    int System_GetStateInt(KitIntState state) override;
    void System_SetWindowClass(WStringView className) override;
    WString System_GetWindowClass() override;

  protected:
    // Runs the callback set for `state`; false without one.
    bool Call(KitFuncState state);
    // Stores a screen size or depth as it is given.
    void StoreStateInt(KitIntState state, int value);

    std::map<KitFuncState, KitCallback> callbacks_;
    bool windowed_ = true, hideMouse_ = false, dontSuspend_ = false;
    int screenWidth_ = 800, screenHeight_ = 600, screenBpp_ = 32;
    WString windowClass_ = u"KORLUNE__WNDCLASS";
};
