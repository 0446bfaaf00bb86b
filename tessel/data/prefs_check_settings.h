// PrefsCheckSettings: the private key and the ten used keys mixed into the saved-value check, kept as
// the resources asset "PrefsCheck"; the built-in values stand in when the asset is absent.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine/resources.h"

namespace Tessel {

class PrefsCheckSettings : public Platform::Asset {
public:
    static constexpr const char* kTypeName = "PrefsCheckSettings";
    static constexpr const char* kResourcesPath = "PrefsCheck";
    static constexpr size_t kPrivateKeyLength = 20;
    static constexpr size_t kUsedKeyLength = 8;

    PrefsCheckSettings();

    // {"privateKey": 20 letters or digits, "usedKeys": ten texts of 8 letters or digits}; anything
    // else is logged and refused, leaving the built-in values in force.
    bool FromJson(const Platform::Json& json);

    // The asset of the running engine's resources, else the built-in values.
    static std::shared_ptr<const PrefsCheckSettings> Current();

    std::string privateKey;
    std::array<std::string, 10> usedKeys;
};

}  // namespace Tessel
