// DemoPicker: press on the ball to hold it, move to drag it on the ground plane, release to drop it.
#include "platform/app/demo/demo_picker.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/node.h"
#include "platform/input/pointer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"

namespace Platform {

void DemoPicker::Update() {
    Camera* camera = Camera::Main();
    Node* node = ball.Get();
    if (!camera || !node) return;
    const Ray ray = camera->ScreenPointToRay(Pointer::Position());
    // Where the ray meets the ground (y = 0), if it does in front of the camera.
    const bool meetsGround = ray.direction.y < -1e-4f;
    const Vector3 ground = meetsGround ? ray.GetPoint(-ray.origin.y / ray.direction.y) : Vector3(0.0f);

    if (Pointer::GetButtonDown(0)) {
        RaycastHit hit;
        _dragging = Physics::Raycast(ray.origin, ray.direction, hit) && hit.collider &&
                    &hit.collider->GetNode() == node;
        if (ParticleSystem* p = burst.Get(); p && meetsGround) {
            p->GetNode().SetPosition(ground + Vector3(0, 0.2f, 0));
            p->Play();
        }
        if (AudioSource* s = sound.Get()) s->Play();
    }
    if (Pointer::GetButtonUp(0)) _dragging = false;
    if (_dragging && Pointer::GetButton(0) && meetsGround)
        node->SetPosition({glm::clamp(ground.x, -5.0f, 5.0f), ballRadius, glm::clamp(ground.z, -6.0f, 8.0f)});

    if (LineRenderer* l = line.Get()) {
        l->SetPosition(0, anchor);
        l->SetPosition(1, node->Position());
        // Colours as the game sets them: components far above 1, clamped by the shader.
        l->material->SetColor("_Color", _dragging ? Color(0, 255, 0, 1) : Color(255, 120, 0, 1));
    }
}

}  // namespace Platform
