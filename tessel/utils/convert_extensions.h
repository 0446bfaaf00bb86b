// ConvertExtensions: boolean–integer conversions and enum values from their names.
#pragma once

#include <optional>
#include <string_view>

#include "tessel/utils/enum_extensions.h"

namespace Tessel {

class ConvertExtensions {
public:
    static constexpr int ToInt(bool value) { return value ? 1 : 0; }
    static constexpr bool ToBool(int value) { return value != 0; }
    // Exact, case-sensitive names; a text that names no value gives none rather than a guess.
    template <class T>
    static std::optional<T> StringToEnum(std::string_view value) {
        return EnumExtensions::Parse<T>(value);
    }
};

}  // namespace Tessel
