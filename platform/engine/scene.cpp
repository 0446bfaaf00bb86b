// Scene: node ownership and look-ups.
#include "platform/engine/scene.h"

#include <algorithm>

namespace Platform {

Scene::Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}

Scene::~Scene() {
    // Children are owned by the scene too; drop the links first so no destructor walks freed nodes.
    for (auto& n : _nodes) {
        if (!n) continue;
        n->_children.clear();
        n->_parent = nullptr;
    }
    // Cleared here, while the scene's other members still exist for a node destructor that looks
    // at them.
    _nodes.clear();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    auto owned = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node* node = owned.get();
    Append(std::move(owned));
    if (parent) {
        node->_parent = parent;
        parent->_children.push_back(node);
        parent->TouchHierarchy();
        // The node was appended to this scene first; ownership now moves so that it lives in the
        // same scene as its parent.
        if (&parent->GetScene() != this) parent->GetScene().Adopt(Release(node));
        node->_activeInHierarchy = parent->ActiveInHierarchy();
    }
    return node;
}

// Needs a non-null node. Descendants still owned by another scene are pulled in too, each appended
// after its parent.
void Scene::Adopt(std::unique_ptr<Node> node) {
    Node* raw = node.get();
    Append(std::move(node));
    raw->_scene = this;
    for (Node* c : raw->_children) {
        if (&c->GetScene() != this) Adopt(c->GetScene().Release(c));
    }
}

void Scene::Append(std::unique_ptr<Node> node) {
    node->_sceneSlot = _nodes.size();
    _nodes.push_back(std::move(node));
}

std::unique_ptr<Node> Scene::Release(Node* node) {
    const size_t slot = node->_sceneSlot;
    if (slot >= _nodes.size() || _nodes[slot].get() != node) return nullptr;
    std::unique_ptr<Node> owned = std::move(_nodes[slot]);
    ++_released;
    // With 5 slots, the second release leaves its hole (4 > 5 fails) and the third closes them all
    // (6 > 5), so most releases move nothing.
    if (_released * 2 > _nodes.size()) {
        // Closing the holes keeps the order; each survivor learns its new slot.
        size_t next = 0;
        for (size_t i = 0; i < _nodes.size(); ++i) {
            if (!_nodes[i]) continue;
            // Set before the move, which leaves _nodes[i] null.
            _nodes[i]->_sceneSlot = next;
            if (i != next) _nodes[next] = std::move(_nodes[i]);
            ++next;
        }
        _nodes.resize(next);
        _released = 0;
    }
    return owned;
}

std::vector<Node*> Scene::RootNodes() const {
    std::vector<Node*> roots;
    for (const auto& n : _nodes)
        if (n && !n->Parent()) roots.push_back(n.get());
    return roots;
}

// A root wins over a nested node created earlier. The second pass goes by slot, so among nested
// nodes depth plays no part.
Node* Scene::Find(std::string_view name) const {
    for (const auto& n : _nodes)
        if (n && !n->Parent() && n->Name() == name) return n.get();
    for (const auto& n : _nodes)
        if (n && n->Name() == name) return n.get();
    return nullptr;
}

}  // namespace Platform
