// Template<T>: a named function that builds a node tree; Instantiate builds a fresh copy each time.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace Platform {

// T is the root's component, or Node itself for a plain scene-object template whose build returns
// its root node.
template <class T>
struct Template {
    std::string name;
    // Given the new root node (already named and placed), adds components and children and returns
    // the root component.
    std::function<T*(Node& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// The root node of what a template built.
template <class T>
Node& RootNodeOf(T& built) {
    if constexpr (std::is_base_of_v<Node, T>)
        return built;
    else
        return built.GetNode();
}

// Builds a copy under `parent` (nullptr: the scene root) at the given local pose. Every component of
// the copy wakes only after the whole tree exists. nullptr (and an error) for an empty template.
template <class T>
T* Instantiate(const Template<T>& tmpl, Node* parent, const Vector3& localPosition,
               const Quaternion& localRotation) {
    if (!tmpl.build) {
        Log::Error("Instantiate: the template '" + tmpl.name + "' is empty");
        return nullptr;
    }
    Engine::ConstructionScope scope;
    Node* root = CreateNode(tmpl.name, parent);
    root->SetLocalPosition(localPosition);
    root->SetLocalRotation(localRotation);
    T* result = tmpl.build(*root);
    root->SetRebuild([tmpl](Node* p) -> Node* {
        T* copy = Instantiate(tmpl, p, Vector3(0.0f), IdentityRotation());
        return copy ? &RootNodeOf(*copy) : nullptr;
    });
    return result;
}

template <class T>
T* Instantiate(const Template<T>& tmpl, Node* parent = nullptr) {
    return Instantiate(tmpl, parent, Vector3(0.0f), IdentityRotation());
}

// World-pose form: the copy is placed at `position` and `rotation` in the world.
template <class T>
T* InstantiateAt(const Template<T>& tmpl, const Vector3& position, const Quaternion& rotation,
                 Node* parent = nullptr) {
    Engine::ConstructionScope scope;
    T* result = Instantiate(tmpl, parent);
    if (result) RootNodeOf(*result).SetPositionAndRotation(position, rotation);
    return result;
}

// Clones a node that a template built by re-running its template, then copies its name, pose, layer,
// tag and active flag. nullptr (and an error) for a node no template built.
Node* CloneNode(const Node& original, Node* parent = nullptr);

}  // namespace Platform
