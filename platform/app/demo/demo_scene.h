// The window demo: a lit field of shapes, a ball the pointer picks and drags over the ground, an aiming
// line, a burst and a sound on each press, and a HUD panel, a counting button (its count saved under
// "DemoClicks") and a three-page scroll view.
#pragma once

#include "platform/engine/engine.h"

namespace Platform {

class Button;
class Camera;
class LineRenderer;
class Node;
class ParticleSystem;
class ScrollView;
class Text;

struct DemoScene {
    Camera* camera = nullptr;
    Node* ball = nullptr;
    LineRenderer* line = nullptr;
    ParticleSystem* burst = nullptr;
    Button* button = nullptr;
    Text* counterText = nullptr;
    ScrollView* scrollView = nullptr;
    int clicks = 0;
};

// Adds what the demo needs and is missing (pointer, UI, physics, sound, renderer with the null backend, in
// the order the frame wants them) and builds the scene into the active scene. The returned pointers live as
// long as the scene.
DemoScene& BuildDemo(Engine& engine);

}  // namespace Platform
