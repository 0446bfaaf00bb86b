// Prefs: the store of the innermost Use scope, or the engine's own in-memory one.
#include "platform/storage/prefs.h"

#include "platform/engine/assert.h"
#include "platform/engine/engine.h"
#include "platform/storage/memory_store.h"

namespace Platform {
namespace {

KeyValueStore* installed = nullptr;
// The store whose batch the outermost open Transaction began.
KeyValueStore* batched = nullptr;

// The engine's store for values written while no store is installed.
struct UninstalledStore {
    MemoryStore store;
};

}  // namespace

Prefs::Use::Use(KeyValueStore& store) : _store(&store), _previous(installed) {
    PLATFORM_ASSERT(!batched, "a Prefs::Use scope changes the store under an open Prefs::Transaction");
    installed = _store;
}

Prefs::Use::~Use() {
    PLATFORM_ASSERT(installed == _store, "Prefs::Use scopes end in the reverse order of their making");
    PLATFORM_ASSERT(!batched, "a Prefs::Use scope ends under an open Prefs::Transaction");
    installed = _previous;
}

Prefs::Transaction::Transaction() {
    if (batched) return;
    KeyValueStore& store = Current();
    // A batch that cannot begin (logged by the store) leaves each change to commit on its own.
    if (!store.BeginBatch()) return;
    _store = batched = &store;
}

Prefs::Transaction::~Transaction() {
    if (!_store) return;
    batched = nullptr;
    _store->CommitBatch();
}

KeyValueStore& Prefs::Current() {
    if (installed) return *installed;
    if (Engine* engine = Engine::Current()) return engine->Owned<UninstalledStore>().store;
    static MemoryStore engineLess;
    return engineLess;
}

}  // namespace Platform
