// Node: a named, tagged, layered object in a scene with a transform, children and components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace Platform {

class Scene;
class Engine;

// A system that mirrors nodes elsewhere (the physics world) and wants to visit only the ones that
// changed. A watched node reports the first change of its pose (its own or an ancestor's) or of its
// layer after the watcher last looked, with the slot the watcher gave it.
class NodeWatcher {
public:
    virtual void OnNodeChanged(int slot) = 0;

protected:
    ~NodeWatcher() = default;
};

class Node : public Object {
public:
    ~Node() override;

    // Also while a node above it waits to be destroyed: the whole subtree goes with it.
    bool IsDestroying() const override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    // Sets the layer on this node and every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Scene& GetScene() const { return *_scene; }

    // Hierarchy.
    Node* Parent() const { return _parent; }
    // Moves under `parent` (nullptr: to the scene's root); keeps the world pose unless told not to.
    void SetParent(Node* parent, bool worldPositionStays = true);
    const std::vector<Node*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // A bad index is a programming error: it asserts, and without assertions gives nullptr.
    Node* Child(int index) const;
    // Finds a descendant by a slash-separated path of names ("Arm/Hand").
    Node* Find(std::string_view path) const;
    // First descendant (depth first) with this name.
    Node* FindDeep(std::string_view name) const;
    Node* Root();
    bool IsChildOf(const Node& ancestor) const;

    // Transform: local values relative to the parent, world values derived.
    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    // All three at once: the node and everything below it hear of one change, not three (an
    // animator posing a bone every frame).
    void SetLocalPose(const Vector3& p, const Quaternion& r, const Vector3& s);
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 Forward() const { return TransformDirection(Vectors::Forward); }
    Vector3 Right() const { return TransformDirection(Vectors::Right); }
    Vector3 Up() const { return TransformDirection(Vectors::Up); }
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vectors::Up);
    // Counts every pose change of this node or an ancestor; lets systems skip unchanged poses.
    uint64_t PoseVersion() const { return _poseVersion; }
    // Counts changes to what lies at and below this node: children added, removed or moved, activity
    // switched, components added, removed, enabled, disabled or destroyed. A system that caches a
    // subtree (the UI's layout) compares it instead of walking the subtree every frame.
    uint64_t HierarchyVersion() const { return _hierarchyVersion; }

    // One watcher per node (nullptr: none). The watcher calls ChangeSeen() once it has looked, so the
    // next change is reported again.
    void Watch(NodeWatcher* watcher, int slot);
    NodeWatcher* Watcher() const { return _watcher; }
    int WatchSlot() const { return _watchSlot; }
    void ChangeSeen() { _changeReported = false; }
    // Sets the world pose for the watcher itself (the physics world writing back a body's pose): the
    // node does not report the change to it, though its watched descendants do.
    void SetPoseForWatcher(const Vector3& position, const Quaternion& rotation);

    // Components. AddComponent returns nullptr when the new component's Awake destroyed it at once.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        const ObjectHandle handle = raw->Handle();
        Attach(std::move(owned), Component::OverriddenHandlers<T>());
        // A creation handler may remove its own node at once (a second singleton does): then there is
        // nothing to hand back.
        return ObjectTable::Resolve(handle) ? raw : nullptr;
    }
    // A component that waits for the end of the frame to be destroyed is still found; one whose
    // destruction handlers are running is not.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) out.push_back(t);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // Self first, then descendants depth first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Node* child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents<T>(out);
        for (Node* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The template this node was built from, if any (cloning re-runs it).
    const std::function<Node*(Node* parent)>& Rebuild() const { return _rebuild; }
    void SetRebuild(std::function<Node*(Node* parent)> rebuild) { _rebuild = std::move(rebuild); }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    Node(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component, uint8_t handlers);
    void RefreshActiveInHierarchy(bool parentActive);
    void MarkPoseDirty();
    void ReportChange();
    // Counts a change of the structure here in this node and every ancestor.
    void TouchHierarchy();
    Vector3 LocalPositionFor(const Vector3& world) const;
    Quaternion LocalRotationFor(const Quaternion& world) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene;
    size_t _sceneSlot = 0;  // where the scene keeps this node
    Node* _parent = nullptr;
    std::vector<Node*> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1.0f};
    mutable Matrix4 _localToWorld{1.0f};
    mutable Quaternion _worldRotation{1, 0, 0, 0};  // valid with the matrix
    mutable bool _worldDirty = true;
    uint64_t _poseVersion = 0;  // moves of an ancestor count here too: they reach every descendant
    uint64_t _hierarchyVersion = 0;
    NodeWatcher* _watcher = nullptr;
    int _watchSlot = -1;
    bool _changeReported = false;
    std::function<Node*(Node* parent)> _rebuild;
};

}  // namespace Platform
