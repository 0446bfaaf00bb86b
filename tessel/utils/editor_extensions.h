// EditorExtensions: loads a settings asset from the resources folder, or makes a fresh one when there is
// none.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/resources.h"
#include "tessel/utils/type_utility.h"

namespace Tessel {

class EditorExtensions {
public:
    // `assetPath` names where an editor would save a new asset; at run time only `resourcesPath` counts.
    template <class T>
    static std::shared_ptr<T> LoadOrCreateSettingsAsset(std::string_view /*assetPath*/,
                                                        std::string_view resourcesPath) {
        if (auto loaded = Platform::Resources::Current().Load<T>(resourcesPath)) return loaded;
        std::shared_ptr<T> fresh;
        try {
            fresh = std::make_shared<T>();
        } catch (const std::exception&) {
            fresh = nullptr;
        }
        if (!fresh)
            throw std::runtime_error("Resources object of type '" + TypeUtility::ShortName<T>() +
                                     "' doesn't exist at path '" + std::string(resourcesPath) + "'");
        return fresh;
    }
};

}  // namespace Tessel
