// Reading a saved value as the type its key is asked for, whatever type it was saved as.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

// A value as the file or memory holds it. A text is only borrowed for the length of the read.
struct StoredValue {
    enum class Kind { Integer, Real, Text, Blob, Null };
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0.0;
    std::string_view text;
};

// A value written through the typed setters: the key's type is the alternative it holds.
using TypedValue = std::variant<int32_t, float, std::string>;
StoredValue AsStored(const TypedValue& value);

// What a read gives; `misread` when the stored value was not of the asked type or not in its range,
// and then, if asked to describe, the words that say what was made of it ("holds the text '484'
// where a whole number belongs; read as 484").
template <class T>
struct Reading {
    T value;
    bool misread = false;
    std::string problem;
};

// Complete before the functions that return them are declared: the browser's compiler (clang 14)
// otherwise types a call through a pointer to such a function before its return type is known, and
// the call traps where the linker finds the two types differ.
static_assert(sizeof(Reading<int32_t>) > 0 && sizeof(Reading<float>) > 0 && sizeof(Reading<std::string>) > 0);

// A whole number where it plainly is one (an integer, an integral real, a text of such a number,
// surrounding spaces allowed), clamped to the 32-bit range; else the default. Never cut to its low bits.
Reading<int32_t> ReadAsInt(const StoredValue& stored, int32_t defaultValue, bool describe);
// A number where it plainly is one, clamped to the largest finite float; else the default.
Reading<float> ReadAsFloat(const StoredValue& stored, float defaultValue, bool describe);
// A text as it is; a number as its decimal text; a blob or null as the default.
Reading<std::string> ReadAsString(const StoredValue& stored, std::string_view defaultValue, bool describe);

// Which keys have been warned about, so each misread key is said once for the life of a store: a
// game reads its keys every frame, and one line names the fault.
class MisreadWarnings {
public:
    // True the first time it is asked about `key`.
    bool First(std::string_view key);

    // Reads with `read` (a ReadAs function) and, on the first misreading of `key`, logs it as being
    // in `where` (a callable giving the store's place, asked only then).
    template <class T, class D, class Where>
    T Read(Reading<T> (*read)(const StoredValue&, D, bool), const StoredValue& stored, D defaultValue,
           std::string_view key, Where where);

private:
    std::set<std::string, std::less<>> _reported;
};

// "Saved data: '<key>' in <where> <problem>", a warning.
void WarnMisread(std::string_view where, std::string_view key, std::string_view problem);

template <class T, class D, class Where>
T MisreadWarnings::Read(Reading<T> (*read)(const StoredValue&, D, bool), const StoredValue& stored,
                        D defaultValue, std::string_view key, Where where) {
    Reading<T> reading = read(stored, defaultValue, false);
    if (reading.misread && First(key)) WarnMisread(where(), key, read(stored, defaultValue, true).problem);
    return std::move(reading.value);
}

}  // namespace Platform
