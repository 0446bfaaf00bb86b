// Pointer: static reads of the running engine's primary pointer, for code that has no system at hand.
#pragma once

#include "platform/engine/math.h"
#include "platform/input/pointer_input.h"

namespace Platform {

// Every read answers "nothing pressed" at the origin when the engine has no PointerInput system.
class Pointer {
public:
    static bool GetButtonDown(int button);
    static bool GetButton(int button);
    static bool GetButtonUp(int button);
    static Vector2 Position();
    static int TouchCount();
    static Touch GetTouch(int index);
    static void SetMultiTouchEnabled(bool enabled);
    static bool MultiTouchEnabled();
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 pixels, Vector2 windowPoints = Vector2(0.0f));
    // The running engine's system, or nullptr.
    static PointerInput* System();
};

}  // namespace Platform
