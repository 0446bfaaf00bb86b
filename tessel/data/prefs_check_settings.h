// PrefsCheckSettings: the private key and the ten used keys mixed into the saved-value check, kept as
// the resources asset "PrefsCheck" (a key does not belong in the code).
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

    // {"privateKey": 20 letters or digits, "usedKeys": ten texts of 8 letters or digits}; anything
    // else is logged and refused, leaving these settings as they were.
    bool FromJson(const Platform::Json& json);

    // False until valid constants were read: without them nothing can be checked.
    bool IsComplete() const;

    // The asset of the running engine's resources. When it is missing or invalid the error is logged
    // and settings without constants come back: checked values then read as their defaults (they stay
    // in the store untouched) until the asset is restored.
    static std::shared_ptr<const PrefsCheckSettings> Current();

    std::string privateKey;
    std::array<std::string, 10> usedKeys;
};

}  // namespace Tessel
