// PoolsManager: registration of the pools at creation and lookups by type text.
#include "tessel/pools/pools_manager.h"

#include <stdexcept>

#include "platform/engine/log.h"
#include "tessel/pools/typed_element.h"

namespace Tessel {

// Registers pools under the type text of their templates on waking, then routes requests to them.
// Get and GetTemplate are given the type text and throw when it leads to no pool, while Return and
// Remove read it from the node's own ITypedElement and answer false when nothing matches. The
// registry holds references to pools living on nodes of their own, so a pool may vanish while its
// entry remains.
PoolsManager::PoolsManager(std::vector<Platform::Ref<Platform::Node>> objectsForPooling,
                           int32_t initialCountPerType)
    : _objectsForPooling(std::move(objectsForPooling)), _initialCountPerType(initialCountPerType) {}

void PoolsManager::Awake() {
    // The pools are made elsewhere; children here would suggest templates were placed under the registry.
    if (GetNode().ChildCount() > 0) {
        // Nothing is registered on this path, so later lookups by type throw.
        SetEnabled(false);
        Platform::Log::Error("Remove all children from this game object: " + GetNode().Name());
        return;
    }
    for (const auto& entry : _objectsForPooling) {
        Platform::Node* templateNode = entry.Get();
        if (!templateNode || Find(templateNode->Name())) {
            Platform::Log::Error("Duplicate or empty object for pooling: " +
                                 (templateNode ? templateNode->Name() : std::string("<none>")));
            continue;
        }
        Pool* pool = Pool::Create(templateNode, _initialCountPerType, "Pool");
        const auto* typed = templateNode->GetComponent<ITypedElement>();
        std::string type = typed ? typed->TypeAsString() : std::string();
        if (!typed || Find(type)) {
            Platform::Log::Error("Object for pooling has no type of its own: " + templateNode->Name());
            continue;
        }
        // Entries keep the order of the configured templates, which is also the order
        // AvailableTypes reports.
        _pools.emplace_back(std::move(type), pool);
    }
}

std::vector<std::string> PoolsManager::AvailableTypes() const {
    std::vector<std::string> types;
    types.reserve(_pools.size());
    for (const auto& [type, pool] : _pools) types.push_back(type);
    return types;
}

Pool* PoolsManager::Find(std::string_view typeAsString) const {
    for (const auto& [type, pool] : _pools)
        if (type == typeAsString) return pool.Get();
    return nullptr;
}

Pool& PoolsManager::Lookup(std::string_view typeAsString) const {
    Pool* pool = Find(typeAsString);
    if (!pool) throw std::out_of_range("No pool for type '" + std::string(typeAsString) + "'");
    return *pool;
}

Pool* PoolsManager::PoolOf(Platform::Node* node) const {
    if (!node) return nullptr;
    const auto* typed = node->GetComponent<ITypedElement>();
    // This finds a pool by type alone and does not prove that it holds the node; the pool's own
    // Return and Remove check that. A copy whose type text changed while in use would be looked up
    // under the new text and refused.
    return typed ? Find(typed->TypeAsString()) : nullptr;
}

Platform::Node* PoolsManager::Get(std::string_view typeAsString) {
    // Null is still possible for a known type, when the pool has to grow and its template is gone.
    return Lookup(typeAsString).Get();
}

Platform::Node* PoolsManager::GetTemplate(std::string_view typeAsString) {
    return Lookup(typeAsString).Template();
}

bool PoolsManager::Return(Platform::Node* node) {
    Pool* pool = PoolOf(node);
    return pool && pool->Return(node);
}

bool PoolsManager::Remove(Platform::Node* node) {
    Pool* pool = PoolOf(node);
    return pool && pool->Remove(node);
}

void PoolsManager::ReturnAll() {
    // Entries whose pool no longer exists are skipped, so one lost pool does not keep the others
    // from being emptied of active copies.
    for (const auto& [type, pool] : _pools)
        if (Pool* p = pool.Get()) p->ReturnAll();
}

void PoolsManager::RemoveAll() {
    for (const auto& [type, pool] : _pools)
        if (Pool* p = pool.Get()) p->RemoveAll();
}

}  // namespace Tessel
