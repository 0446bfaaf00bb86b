// Pool: keeps copies of one template node and reuses them by activation instead of creating and destroying.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "tessel/pools/ipool.h"

namespace Tessel {

// Copies are children of the pool's node, named "Pooled_<template>_<n>". Free copies are handed out
// last-in, first-out; the pool grows by one whenever every copy is in use and never shrinks by itself.
class Pool : public Platform::Component, public IPool {
public:
    // A pool placed in a scene gets its template and count here and fills itself when it wakes. The
    // template must have been built by a Platform::Template: copies are made by re-running it.
    explicit Pool(Platform::Node* templateNode = nullptr, int32_t initialCount = 0);

    static Pool* Create(Platform::Node* templateNode, int32_t initialCount = 4,
                        std::string nodeName = "Pool");

    void Awake() override;

    Platform::Node* Template() const { return _template.Get(); }

    // Makes the missing free copies up to the initial count.
    void InitializeItems();
    // Clones the template as a new copy of this pool, in use or free.
    Platform::Node* GetTemplateInstance(bool activeAfterAdding);

    using IPool::Get;
    Platform::Node* Get() override;
    bool Return(Platform::Node* node) override;
    void ReturnAll() override;
    bool Remove(Platform::Node* node) override;
    void RemoveAll() override;

    template <class T, class Action>
    static void CallOn(Platform::Node* node, Action&& action) {
        if (!node) return;
        if (T* t = node->GetComponent<T>()) action(*t);
    }

    // Read-only views for callers that inspect the pool.
    const std::vector<Platform::Ref<Platform::Node>>& AllItems() const { return _allItemsList; }
    const std::vector<Platform::Ref<Platform::Node>>& ActiveItems() const { return _activeItemsList; }
    const std::vector<Platform::Ref<Platform::Node>>& InactiveItems() const { return _inactiveItemsList; }

private:
    Platform::Ref<Platform::Node> _template;
    int32_t _initialCount = 0;
    std::vector<Platform::Ref<Platform::Node>> _allItemsList;
    std::vector<Platform::Ref<Platform::Node>> _activeItemsList;
    std::vector<Platform::Ref<Platform::Node>> _inactiveItemsList;
};

}  // namespace Tessel
