// IPoolsManager: finds the pool of a template by the type text the template carries.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/node.h"
#include "tessel/utils/enum_extensions.h"

namespace Tessel {

class IPoolsManager {
public:
    virtual ~IPoolsManager() = default;

    virtual std::vector<std::string> AvailableTypes() const = 0;
    // A type text without a pool is the caller's error: std::out_of_range.
    virtual Platform::Node* Get(std::string_view typeAsString) = 0;
    template <class T>
    T* Get(std::string_view typeAsString) {
        Platform::Node* node = Get(typeAsString);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // The enum value's name is its type text.
    template <class T, class TType>
    requires std::is_enum_v<TType> T* Get(TType type) {
        const std::string text = EnumExtensions::ToString(type);
        return Get<T>(std::string_view(text));
    }
    virtual Platform::Node* GetTemplate(std::string_view typeAsString) = 0;
    virtual bool Remove(Platform::Node* node) = 0;
    virtual void RemoveAll() = 0;
    virtual bool Return(Platform::Node* node) = 0;
    virtual void ReturnAll() = 0;
};

}  // namespace Tessel
