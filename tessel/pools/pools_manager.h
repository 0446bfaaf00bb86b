// PoolsManager: builds one pool per template of its list and files each under the template's type text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "tessel/pools/ipools_manager.h"
#include "tessel/pools/pool.h"

namespace Tessel {

class PoolsManager : public Platform::Component, public IPoolsManager {
public:
    explicit PoolsManager(std::vector<Platform::Ref<Platform::Node>> objectsForPooling = {},
                          int32_t initialCountPerType = 4);

    void Awake() override;

    std::vector<std::string> AvailableTypes() const override;
    using IPoolsManager::Get;
    Platform::Node* Get(std::string_view typeAsString) override;
    Platform::Node* GetTemplate(std::string_view typeAsString) override;
    bool Remove(Platform::Node* node) override;
    void RemoveAll() override;
    bool Return(Platform::Node* node) override;
    void ReturnAll() override;

private:
    Pool* Find(std::string_view typeAsString) const;
    Pool& Lookup(std::string_view typeAsString) const;
    Pool* PoolOf(Platform::Node* node) const;

    std::vector<Platform::Ref<Platform::Node>> _objectsForPooling;
    int32_t _initialCountPerType = 4;
    // In registration order; few entries, so a list beats a map.
    std::vector<std::pair<std::string, Platform::Ref<Pool>>> _pools;
};

}  // namespace Tessel
