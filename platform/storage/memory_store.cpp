// MemoryStore: typed values in an ordered map.
#include "platform/storage/memory_store.h"

namespace Platform {

// Values sit in one ordered map, each under the type it was last written with. A typed read gets a
// pointer into that map from Find, returns the caller's default on null and the held value when
// the type matches, and otherwise hands the value to _misread. The typed writes all go through
// Write.
const TypedValue* MemoryStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// Searching with the view first means a std::string key is built only for a new entry. Assigning
// over an old one may change its type: after WriteInt then WriteString, the key holds text.
void MemoryStore::Write(std::string_view key, TypedValue value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

namespace {
const char* Memory() {
    return "memory";
}
}  // namespace

int32_t MemoryStore::ReadInt(std::string_view key, int32_t defaultValue) {
    const TypedValue* v = Find(key);
    if (!v) return defaultValue;
    // get_if gives null when another type is held, so a key last written as a float falls through
    // to the conversion.
    if (const int32_t* i = std::get_if<int32_t>(v)) return *i;
    return _misread.Read(ReadAsInt, AsStored(*v), defaultValue, key, Memory);
}

float MemoryStore::ReadFloat(std::string_view key, float defaultValue) {
    const TypedValue* v = Find(key);
    if (!v) return defaultValue;
    if (const float* f = std::get_if<float>(v)) return *f;
    return _misread.Read(ReadAsFloat, AsStored(*v), defaultValue, key, Memory);
}

std::string MemoryStore::ReadString(std::string_view key, std::string_view defaultValue) {
    const TypedValue* v = Find(key);
    if (!v) return std::string(defaultValue);
    if (const std::string* s = std::get_if<std::string>(v)) return *s;
    return _misread.Read(ReadAsString, AsStored(*v), defaultValue, key, Memory);
}

void MemoryStore::WriteInt(std::string_view key, int32_t value) {
    Write(key, value);
}
void MemoryStore::WriteFloat(std::string_view key, float value) {
    Write(key, value);
}
void MemoryStore::WriteString(std::string_view key, std::string_view value) {
    // The map must own its text, as the caller's characters may not outlive the call.
    Write(key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) {
    return _values.find(key) != _values.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Erasing end() is undefined, so an absent key is left alone.
    if (it != _values.end()) _values.erase(it);
}

void MemoryStore::DeleteAll() {
    _values.clear();
}

}  // namespace Platform
