// DemoPicker: picks the demo's ball with a physics ray through the pointer and drags it over the ground.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Platform {

class AudioSource;
class LineRenderer;
class Node;
class ParticleSystem;

class DemoPicker : public Component {
public:
    // The ball carries a collider; its radius keeps it standing on the ground while dragged.
    Ref<Node> ball;
    float ballRadius = 0.5f;
    Ref<LineRenderer> line;
    Ref<ParticleSystem> burst;
    Ref<AudioSource> sound;
    // Where the line starts: the ball's tether post.
    Vector3 anchor{0.0f, 0.1f, -3.0f};

    bool Dragging() const { return _dragging; }
    void Update() override;

private:
    bool _dragging = false;
};

}  // namespace Platform
