// Typed settings-key names: a name either splits into a setting, a type and a known manager that
// all come from the name itself, or is refused.
#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/targets/fuzz_check.h"
#include "fuzz/targets/fuzz_targets.h"
#include "tessel/data/data_manager.h"

namespace Fuzz {

void PrefsKeyName(const uint8_t* data, size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    std::string property, type, manager;
    const bool parsed = Tessel::DataManager::ParseKeyString(name, property, type, manager);
    if (!parsed) return;
    FUZZ_CHECK(!property.empty());
    FUZZ_CHECK(!type.empty());
    FUZZ_CHECK(name.starts_with(property + "_"));
    FUZZ_CHECK(name.ends_with("_" + type));
    FUZZ_CHECK(property.find('_') == std::string::npos);
    FUZZ_CHECK(type.find('_') == std::string::npos);
    FUZZ_CHECK(std::count(name.begin(), name.end(), '_') <= 2);
    FUZZ_CHECK(manager == Tessel::DataManager::kDefaultManagerName ||
               manager == Tessel::DataManager::kEncryptedManagerName);
}

}  // namespace Fuzz
