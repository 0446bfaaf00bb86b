// MemoryStore: typed values in an ordered map.
#include "platform/storage/memory_store.h"

namespace Platform {

// Keeps values in memory, in a map whose entries each hold an int32_t, a float or a string. Reads
// go through Find, which yields null both for an absent key and for a value of another type, so
// the caller's default covers both cases. Writes go through Write, which replaces the old value
// along with its type.
template <class T>
const T* MemoryStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryStore::Write(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

int32_t MemoryStore::ReadInt(std::string_view key, int32_t defaultValue) {
    // After WriteFloat("a", 2.5f), ReadInt("a", 7) finds no int32_t and gives 7, though
    // HasKey("a") is true.
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float MemoryStore::ReadFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string MemoryStore::ReadString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void MemoryStore::WriteInt(std::string_view key, int32_t value) {
    Write(key, value);
}
void MemoryStore::WriteFloat(std::string_view key, float value) {
    Write(key, value);
}
void MemoryStore::WriteString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) {
    return _values.find(key) != _values.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void MemoryStore::DeleteAll() {
    _values.clear();
}

}  // namespace Platform
