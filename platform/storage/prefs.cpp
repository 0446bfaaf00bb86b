// Prefs: the store of the innermost Use scope, or the engine's own in-memory one.
#include "platform/storage/prefs.h"

#include "platform/engine/assert.h"
#include "platform/engine/engine.h"
#include "platform/storage/memory_store.h"

namespace Platform {
namespace {

KeyValueStore* installed = nullptr;

// The engine's store for values written while no store is installed.
struct UninstalledStore {
    MemoryStore store;
};

}  // namespace

Prefs::Use::Use(KeyValueStore& store) : _store(&store), _previous(installed) {
    installed = _store;
}

Prefs::Use::~Use() {
    PLATFORM_ASSERT(installed == _store, "Prefs::Use scopes end in the reverse order of their making");
    installed = _previous;
}

KeyValueStore& Prefs::Current() {
    if (installed) return *installed;
    if (Engine* engine = Engine::Current()) return engine->Owned<UninstalledStore>().store;
    static MemoryStore engineLess;
    return engineLess;
}

}  // namespace Platform
