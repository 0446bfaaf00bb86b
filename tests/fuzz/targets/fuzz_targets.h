// The fuzz targets: each takes arbitrary bytes, feeds them to one reader and checks what it promises.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Fuzz {

// A target returns normally when the reader kept its promises and aborts (through FUZZ_CHECK) when
// not, so libFuzzer and the replay test both see a broken promise as a crash.
using Target = void (*)(const uint8_t* data, size_t size);

struct NamedTarget {
    std::string_view name;  // also the folder of its corpus
    Target run;
};

void IntList(const uint8_t* data, size_t size);
void DateTime(const uint8_t* data, size_t size);
void SettingsAsset(const uint8_t* data, size_t size);
void PrefsKeyName(const uint8_t* data, size_t size);

std::span<const NamedTarget> Targets();

}  // namespace Fuzz
