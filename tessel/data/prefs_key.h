// PrefsKey: the framework's saved settings; each name says the setting, its manager and its type.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessel {

enum class PrefsKey : int32_t {
    MasterVolume_d_float = 0,
    MusicVolume_d_float = 1,
};

using PrefsKeyEntry = std::pair<PrefsKey, std::string_view>;

// Every key with its name, in ascending order of value.
const std::vector<PrefsKeyEntry>& PrefsKeyEntries();
// The key's name: the store key under which its value lives.
std::string_view PrefsKeyName(PrefsKey key);

}  // namespace Tessel
