// Scene: owns its nodes; the engine keeps the active scene, the persistent scene and a loading one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/node.h"

namespace Platform {

class Scene {
public:
    Scene(std::string name, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsPersistent() const { return _persistent; }
    // False while the scene is still being built by an asynchronous load.
    bool IsActivated() const { return _activated; }

    Node* CreateNode(std::string name, Node* parent = nullptr);
    std::vector<Node*> RootNodes() const;
    // First node with this name, roots first then depth first.
    Node* Find(std::string_view name) const;
    size_t NodeCount() const { return _nodes.size() - _released; }

private:
    friend class Engine;
    friend class Node;
    void Adopt(std::unique_ptr<Node> node);
    std::unique_ptr<Node> Release(Node* node);
    void Append(std::unique_ptr<Node> node);

    std::string _name;
    bool _persistent;
    bool _activated = true;
    // Every node, any depth, in order of creation (adopted nodes at the end). Each node knows its
    // slot, so a release leaves a hole instead of searching; holes are closed once they are half.
    std::vector<std::unique_ptr<Node>> _nodes;
    size_t _released = 0;
    std::vector<ObjectHandle> _pendingAwake;  // components created while the scene was not yet activated
};

// A scene is a name and the steps that build it; an asynchronous load runs one step per frame.
struct SceneDefinition {
    std::string name;
    std::vector<std::function<void(Scene&)>> steps;
};

// Progress of an asynchronous scene load: 0 to 1, done once the new scene is active.
class SceneLoad {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    const std::string& SceneName() const { return _sceneName; }

private:
    friend class Engine;
    std::string _sceneName;
    float _progress = 0;
    bool _done = false;
    bool _cancelled = false;
};

}  // namespace Platform
