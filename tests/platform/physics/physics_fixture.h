// A small physics world for the tests: an engine with a PhysicsWorld, stepped one physics step per tick.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace Testing {

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        world = &engine().AddSystem<Platform::PhysicsWorld>();
    }
    // Exactly `steps` physics steps of 0.02 s.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine().Tick(0.02f);
    }
    Platform::Node* Make(const std::string& name, const Platform::Vector3& position,
                         Platform::Node* parent = nullptr) {
        Platform::Node* n = Platform::CreateNode(name, parent);
        n->SetPosition(position);
        return n;
    }
    Platform::RigidBody* Body(Platform::Node* n, float mass = 1, bool kinematic = false,
                              bool gravity = true) {
        auto* rb = n->AddComponent<Platform::RigidBody>();
        rb->SetMass(mass);
        rb->SetKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // A 20 x 1 x 20 static ground whose top is at y = 0.
    Platform::Node* Ground(int layer = 0) {
        Platform::Node* g = Make("Ground", {0, -0.5f, 0});
        g->SetTag("Ground");
        g->SetLayer(layer);
        g->AddComponent<Platform::BoxCollider>(Platform::Vector3(20, 1, 20));
        return g;
    }

    Platform::PhysicsWorld* world = nullptr;
};

// Records the trigger calls a node's component receives, as "Enter:Other" lines.
class TriggerLog : public Platform::Component {
public:
    void OnTriggerEnter(Platform::Collider& other) override { Add("Enter", other); }
    void OnTriggerStay(Platform::Collider& other) override { Add("Stay", other); }
    void OnTriggerExit(Platform::Collider& other) override { Add("Exit", other); }
    int Count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (const auto& c : calls)
            if (c.rfind(kind + ":", 0) == 0 && (other.empty() || c == kind + ":" + other)) ++n;
        return n;
    }
    std::vector<std::string> calls;

private:
    void Add(const char* kind, Platform::Collider& other) {
        calls.push_back(std::string(kind) + ":" + other.Name());
    }
};

}  // namespace Testing
