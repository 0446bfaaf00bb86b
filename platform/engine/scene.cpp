// Scene: node ownership and look-ups.
#include "platform/engine/scene.h"

#include <algorithm>

namespace Platform {

Scene::Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}

Scene::~Scene() {
    // Children are owned by the scene too; drop the links first so no destructor walks freed nodes.
    for (auto& n : _nodes) {
        n->_children.clear();
        n->_parent = nullptr;
    }
    _nodes.clear();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    auto owned = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node* node = owned.get();
    _nodes.push_back(std::move(owned));
    if (parent) {
        node->_parent = parent;
        parent->_children.push_back(node);
        if (&parent->GetScene() != this) parent->GetScene().Adopt(Release(node));
        node->_activeInHierarchy = parent->ActiveInHierarchy();
    }
    return node;
}

void Scene::Adopt(std::unique_ptr<Node> node) {
    Node* raw = node.get();
    _nodes.push_back(std::move(node));
    raw->_scene = this;
    for (Node* c : raw->_children) {
        if (&c->GetScene() != this) Adopt(c->GetScene().Release(c));
    }
}

std::unique_ptr<Node> Scene::Release(Node* node) {
    auto it = std::find_if(_nodes.begin(), _nodes.end(), [node](const auto& p) { return p.get() == node; });
    if (it == _nodes.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    _nodes.erase(it);
    return owned;
}

std::vector<Node*> Scene::RootNodes() const {
    std::vector<Node*> roots;
    for (const auto& n : _nodes)
        if (!n->Parent()) roots.push_back(n.get());
    return roots;
}

Node* Scene::Find(std::string_view name) const {
    for (const auto& n : _nodes)
        if (!n->Parent() && n->Name() == name) return n.get();
    for (const auto& n : _nodes)
        if (n->Name() == name) return n.get();
    return nullptr;
}

}  // namespace Platform
