// OverlayStore: changes in memory, deletions remembered, the saved values beneath.
#include "platform/storage/overlay_store.h"

namespace Platform {

// Layers changes over a base store that is only read: writes land in _changes, and deletions are
// noted in _deleted or, for all keys at once, in _baseCleared. FromBase combines the three to
// decide which layer answers a read. The base is dereferenced without a check, so it must not be
// null.
OverlayStore::OverlayStore(std::unique_ptr<KeyValueStore> base) : _base(std::move(base)) {}

std::string OverlayStore::Description() const {
    return _base->Description() + ", changes in memory only (not saved)";
}

bool OverlayStore::FromBase(std::string_view key) {
    return !_baseCleared && !_changes.HasKey(key) && _deleted.find(key) == _deleted.end();
}

void OverlayStore::Written(std::string_view key) {
    if (auto it = _deleted.find(key); it != _deleted.end()) _deleted.erase(it);
}

bool OverlayStore::HasKey(std::string_view key) {
    return _changes.HasKey(key) || (FromBase(key) && _base->HasKey(key));
}

void OverlayStore::DeleteKey(std::string_view key) {
    _changes.DeleteKey(key);
    // The mark is needed even when _changes held the key, as an older saved value may lie beneath;
    // after DeleteAll the whole base is hidden already.
    if (!_baseCleared) _deleted.emplace(key);
}

void OverlayStore::DeleteAll() {
    _changes.DeleteAll();
    _deleted.clear();
    _baseCleared = true;
}

int32_t OverlayStore::ReadInt(std::string_view key, int32_t defaultValue) {
    // A deleted key is looked up in _changes, where it is absent, so the default comes back.
    return FromBase(key) ? _base->GetInt(key, defaultValue) : _changes.GetInt(key, defaultValue);
}

float OverlayStore::ReadFloat(std::string_view key, float defaultValue) {
    return FromBase(key) ? _base->GetFloat(key, defaultValue) : _changes.GetFloat(key, defaultValue);
}

std::string OverlayStore::ReadString(std::string_view key, std::string_view defaultValue) {
    return FromBase(key) ? _base->GetString(key, defaultValue) : _changes.GetString(key, defaultValue);
}

void OverlayStore::WriteInt(std::string_view key, int32_t value) {
    // Stored before the deletion mark goes, so the old saved value stays hidden throughout.
    _changes.SetInt(key, value);
    Written(key);
}

void OverlayStore::WriteFloat(std::string_view key, float value) {
    _changes.SetFloat(key, value);
    Written(key);
}

void OverlayStore::WriteString(std::string_view key, std::string_view value) {
    _changes.SetString(key, value);
    Written(key);
}

}  // namespace Platform
