// TypeUtility: finds a type by its short name in the registry of types that the program's modules fill.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Tessel {
namespace Detail {

template <class T>
constexpr std::string_view TypeProbe() {
    return __PRETTY_FUNCTION__;
}

// The full name from the compiler's spelling of the template argument ("Tessel::Pool").
constexpr std::string_view TypeNameFromProbe(std::string_view probe) {
    const size_t start = probe.find("T = ");
    if (start == std::string_view::npos) return {};
    std::string_view rest = probe.substr(start + 4);
    return rest.substr(0, rest.find_first_of(";]"));
}

}  // namespace Detail

struct TypeEntry {
    std::string fullName;  // with its namespaces
    std::type_index type;
    // The name without namespaces (template arguments keep theirs).
    std::string_view ShortName() const;
};

class TypeUtility {
public:
    // Nothing when the module's list cannot be read.
    using TypeLister = std::function<std::optional<std::vector<TypeEntry>>()>;

    template <class T>
    static std::string FullName() {
        return std::string(Detail::TypeNameFromProbe(Detail::TypeProbe<T>()));
    }
    template <class T>
    static std::string ShortName() {
        return std::string(Describe<T>().ShortName());
    }
    template <class T>
    static TypeEntry Describe() {
        return {FullName<T>(), std::type_index(typeid(T))};
    }

    // Modules are searched in the order they registered (their load order); registering a name again
    // replaces that module's list in place.
    static void RegisterModule(std::string moduleName, TypeLister types);
    static void UnregisterModule(std::string_view moduleName);

    // The first type, module by module and type by type, whose short name is exactly `name`. A module
    // whose list cannot be read is logged and skipped.
    static std::optional<std::type_index> GetTypeByName(std::string_view name);
};

}  // namespace Tessel
