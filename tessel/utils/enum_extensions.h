// EnumExtensions: names and counts of an enum's values, read from the compiler's own spelling of them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Tessel {
namespace Detail {

// The compiler spells a template argument that is a named enumerator as its name and any other value
// as a cast, "(E)5"; that difference is the only reflection C++ offers.
template <auto V>
constexpr std::string_view EnumProbe() {
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view EnumNameFromProbe(std::string_view probe) {
    const size_t start = probe.find("V = ");
    if (start == std::string_view::npos) return {};
    std::string_view rest = probe.substr(start + 4);
    const size_t end = rest.find_first_of(";]");
    rest = rest.substr(0, end);
    if (rest.empty() || rest.front() == '(' || (rest.front() >= '0' && rest.front() <= '9') ||
        rest.front() == '-')
        return {};
    const size_t scope = rest.rfind("::");
    return scope == std::string_view::npos ? rest : rest.substr(scope + 2);
}

template <class E>
struct EnumRange {
    using U = std::underlying_type_t<E>;
    // Values outside this window are not reflected; enums of this program stay well inside it.
    static constexpr int64_t kMin = std::max<int64_t>(-128, std::numeric_limits<U>::min());
    static constexpr int64_t kMax = std::min<int64_t>(255, std::numeric_limits<U>::max());
    static constexpr size_t kSize = static_cast<size_t>(kMax - kMin + 1);
};

template <class E, size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> EnumNames(std::index_sequence<I...>) {
    return {EnumNameFromProbe(EnumProbe<static_cast<E>(EnumRange<E>::kMin + static_cast<int64_t>(I))>())...};
}

template <class E>
inline constexpr auto kEnumNames = EnumNames<E>(std::make_index_sequence<EnumRange<E>::kSize>{});

}  // namespace Detail

class EnumExtensions {
public:
    template <class T>
    static constexpr int GetEnumElementsCount() {
        static_assert(std::is_enum_v<T>);
        int count = 0;
        for (std::string_view name : Detail::kEnumNames<T>)
            if (!name.empty()) ++count;
        return count;
    }
    template <class T>
    static constexpr int GetEnumElementsCount(T /*enumValue*/) {
        return GetEnumElementsCount<T>();
    }

    // The value's name, or its number when no enumerator has that value.
    template <class T>
    static std::string ToString(T value) {
        static_assert(std::is_enum_v<T>);
        const auto raw = static_cast<int64_t>(value);
        if (raw >= Detail::EnumRange<T>::kMin && raw <= Detail::EnumRange<T>::kMax) {
            std::string_view name =
                Detail::kEnumNames<T>[static_cast<size_t>(raw - Detail::EnumRange<T>::kMin)];
            if (!name.empty()) return std::string(name);
        }
        return std::to_string(raw);
    }

    // The enumerator spelled exactly (case-sensitive) as `name`; none when no enumerator is.
    template <class T>
    static std::optional<T> Parse(std::string_view name) {
        static_assert(std::is_enum_v<T>);
        const auto& names = Detail::kEnumNames<T>;
        for (size_t i = 0; i < names.size(); ++i)
            if (!names[i].empty() && names[i] == name)
                return static_cast<T>(Detail::EnumRange<T>::kMin + static_cast<int64_t>(i));
        return std::nullopt;
    }
};

}  // namespace Tessel
