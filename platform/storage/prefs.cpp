// Prefs: the installed store, or the process-wide in-memory one.
#include "platform/storage/prefs.h"

#include "platform/storage/memory_store.h"

namespace Platform {
namespace {

KeyValueStore* installed = nullptr;

KeyValueStore& Fallback() {
    static MemoryStore store;
    return store;
}

}  // namespace

void Prefs::Use(KeyValueStore* store) {
    installed = store;
}

KeyValueStore& Prefs::Current() {
    return installed ? *installed : Fallback();
}

}  // namespace Platform
