// TypeUtility: the process-wide list of modules and the search by short name.
#include "tessel/utils/type_utility.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace Tessel {
namespace {

// Ties module names to callables that list their types. Registering and unregistering edit the
// list by name; a search walks it in order, calls each module's lister anew, so no result is
// cached, and stops at the first match.
struct Module {
    std::string name;
    TypeUtility::TypeLister types;
};

std::vector<Module>& Modules() {
    static std::vector<Module> modules;
    return modules;
}

}  // namespace

std::string_view TypeEntry::ShortName() const {
    std::string_view name = fullName;
    // The scope is sought only before '<', so "A::Box<B::C>" gives "Box<B::C>", not "C>". The
    // returned view points into fullName and is valid no longer than that string.
    const std::string_view head = name.substr(0, name.find('<'));
    const size_t scope = head.rfind("::");
    return scope == std::string_view::npos ? name : name.substr(scope + 2);
}

void TypeUtility::RegisterModule(std::string moduleName, TypeLister types) {
    auto& modules = Modules();
    auto it =
        std::find_if(modules.begin(), modules.end(), [&](const Module& m) { return m.name == moduleName; });
    if (it != modules.end())
        it->types = std::move(types);
    else
        modules.push_back({std::move(moduleName), std::move(types)});
}

void TypeUtility::UnregisterModule(std::string_view moduleName) {
    std::erase_if(Modules(), [&](const Module& m) { return m.name == moduleName; });
}

std::optional<std::type_index> TypeUtility::GetTypeByName(std::string_view name) {
    for (const Module& module : Modules()) {
        // An unset callable would throw if called, so it counts as an unreadable list.
        std::optional<std::vector<TypeEntry>> types = module.types ? module.types() : std::nullopt;
        if (!types) {
            Platform::Log::Error("Types of module '" + module.name + "' cannot be read");
            continue;
        }
        for (const TypeEntry& entry : *types)
            if (entry.ShortName() == name) return entry.type;
    }
    return std::nullopt;
}

}  // namespace Tessel
