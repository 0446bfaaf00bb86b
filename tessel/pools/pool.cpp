// Pool: cloning, hand-out, give-back and removal of pooled copies.
#include "tessel/pools/pool.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"
#include "tessel/pools/ipoolable.h"
#include "tessel/pools/poolable_element.h"

namespace Tessel {
namespace {

using NodeList = std::vector<Platform::Ref<Platform::Node>>;

// Tracks copies in a full list plus an active and an inactive one, and hands them out by moving
// them between the last two. Get takes from the back of the inactive list or clones the template
// when that runs empty, Return moves a copy back, and Remove takes it out of the lists and
// destroys it. This helper's result doubles as the membership test by which Return and Remove
// refuse foreign nodes.
bool Erase(NodeList& list, const Platform::Node* node) {
    auto it = std::find_if(list.begin(), list.end(), [node](const auto& r) { return r.Is(node); });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

Pool::Pool(Platform::Node* templateNode, int32_t initialCount)
    : _template(templateNode), _initialCount(initialCount) {}

Pool* Pool::Create(Platform::Node* templateNode, int32_t initialCount, std::string nodeName) {
    Platform::Node* node = Platform::CreateNode(std::move(nodeName));
    Pool* pool = node->AddComponent<Pool>();
    pool->_template = templateNode;
    pool->_initialCount = initialCount;
    // The component was added with a count of zero, so filling has to wait until both fields are
    // set. A later Awake adds nothing to a full pool.
    pool->InitializeItems();
    return pool;
}

void Pool::Awake() {
    InitializeItems();
}

void Pool::InitializeItems() {
    // With an initial count of 4 and one copy held, 3 are missing; with 6 held, -2 is clamped to
    // 0.
    const int32_t missing = std::max(_initialCount - static_cast<int32_t>(_allItemsList.size()), 0);
    _allItemsList.reserve(_allItemsList.size() + static_cast<size_t>(missing));
    // Stops at the first failed clone, so a missing template is logged once here and not once per
    // copy.
    for (int32_t i = 0; i < missing; ++i)
        if (!GetTemplateInstance(false)) return;
}

Platform::Node* Pool::GetTemplateInstance(bool activeAfterAdding) {
    Platform::Node* templateNode = _template.Get();
    if (!templateNode) {
        Platform::Log::Error("Pool '" + GetNode().Name() + "' has no template");
        return nullptr;
    }
    Platform::Node* clone = Platform::CloneNode(*templateNode, &GetNode());
    if (!clone) return nullptr;
    clone->SetName("Pooled_" + templateNode->Name() + "_" + std::to_string(_allItemsList.size()));
    clone->AddComponent<PoolableElement>()->SetPool(this);
    _allItemsList.emplace_back(clone);
    (activeAfterAdding ? _activeItemsList : _inactiveItemsList).emplace_back(clone);
    if (clone->ActiveSelf() != activeAfterAdding) clone->SetActive(activeAfterAdding);
    return clone;
}

Platform::Node* Pool::Get() {
    Platform::Node* node = nullptr;
    while (!node && !_inactiveItemsList.empty()) {
        // A copy destroyed from outside the pool reads as empty: drop it and look further.
        Platform::Ref<Platform::Node> last = _inactiveItemsList.back();
        _inactiveItemsList.pop_back();
        node = last.Get();
        if (!node) {
            std::erase_if(_allItemsList, [](const auto& r) { return !r; });
            continue;
        }
        _activeItemsList.push_back(last);
        node->SetActive(true);
    }
    if (!node) node = GetTemplateInstance(true);
    // Runs for reused and new copies alike, after activation. CallOn ignores the null node left by
    // a failed clone.
    CallOn<IPoolable>(node, [](IPoolable& p) { p._onActivated(); });
    return node;
}

bool Pool::Return(Platform::Node* node) {
    // Returning the same copy twice fails here the second time, so it cannot enter the inactive
    // list twice.
    if (!node || !Erase(_activeItemsList, node)) return false;
    _inactiveItemsList.emplace_back(node);
    node->SetActive(false);
    CallOn<IPoolable>(node, [](IPoolable& p) { p._onDeactivated(); });
    return true;
}

void Pool::ReturnAll() {
    // Return erases from _activeItemsList, which would invalidate a loop running over that list
    // itself.
    const NodeList snapshot = _activeItemsList;
    for (const auto& item : snapshot)
        if (Platform::Node* node = item.Get()) Return(node);
}

bool Pool::Remove(Platform::Node* node) {
    if (!node || !Erase(_allItemsList, node)) return false;
    // A copy in use is first deactivated and notified; for a free one this call changes nothing.
    // Either way the copy is then in the inactive list, and must leave it before Get could hand
    // out a node being destroyed.
    Return(node);
    Erase(_inactiveItemsList, node);
    Platform::Destroy(node);
    return true;
}

void Pool::RemoveAll() {
    const NodeList snapshot = _allItemsList;
    for (const auto& item : snapshot)
        if (Platform::Node* node = item.Get()) Remove(node);
}

}  // namespace Tessel
