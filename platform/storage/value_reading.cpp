// Reading a saved value as the asked type: numbers that plainly are numbers, clamped, never cut.
#include "platform/storage/value_reading.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "platform/engine/float_text.h"
#include "platform/engine/log.h"
#include "platform/storage/join.h"

namespace Platform {
namespace {

// A number read from a text: an integer when it is written as one, else a real.
struct TextNumber {
    // Decides which number counts. When false, `integer` may still hold a leftover: for "1.5"
    // from_chars stores 1 there before it stops at the point, so only `real` may be used.
    bool isInteger = false;
    int64_t integer = 0;
    double real = 0.0;
};

// The result is a view into the same characters, so it lives no longer than `text`. A text of
// nothing but spaces gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Decimal notation only: strtod would also take "inf", "nan" and hexadecimal, which no one means
// as a saved count.
bool LooksDecimal(std::string_view text) {
    // At least one digit is required, so "-", "." and "e" are refused here. The order of the
    // characters is not looked at: "1-2" passes and is refused later, when strtod stops before its
    // end.
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
            return false;
    }
    return digit;
}

std::optional<TextNumber> ParseNumber(std::string_view raw) {
    std::string_view text = Trimmed(raw);
    if (text.empty() || !LooksDecimal(text)) return std::nullopt;
    std::string_view digits = text;
    // from_chars takes a minus but no plus, so the plus is removed by hand. A second sign must be
    // refused at once, or "+-5" would be read as -5.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    }
    TextNumber number;
    const char* end = digits.data() + digits.size();
    // Both conditions are needed. "12.5" parses without an error but stops at the point, and
    // "99999999999999999999" is consumed whole but overflows 64 bits; both go on to strtod.
    if (const auto [ptr, ec] = std::from_chars(digits.data(), end, number.integer);
        ptr == end && ec == std::errc{}) {
        number.isInteger = true;
        return number;
    }
    // Reals and integers beyond 64 bits; the copy ends the text for strtod, which the C locale
    // reads with a point (the program never changes its locale).
    const std::string copy(text);
    char* stop = nullptr;
    number.real = std::strtod(copy.c_str(), &stop);
    // strtod reads as much as it can and ignores the rest, so the whole copy must have been used
    // up: "1-2" stops after the 1 and is no number.
    if (stop != copy.c_str() + copy.size()) return std::nullopt;
    return number;  // an overflow gives ±HUGE_VAL: plainly a number, beyond every range
}

// Makes saved text fit for one log line: control bytes become '?', and anything past 40 bytes is
// cut and marked with "...".
std::string Printable(std::string_view text) {
    constexpr size_t kShown = 40;
    std::string shown;
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would count as
        // control characters; unsigned, they are kept.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (text.size() > kShown) shown += "...";
    return shown;
}

std::string Describe(const StoredValue& stored) {
    switch (stored.kind) {
        case StoredValue::Kind::Integer:
            return Join({"the integer ", std::to_string(stored.integer)});
        case StoredValue::Kind::Real:
            return Join({"the real number ", DoubleText(stored.real)});
        case StoredValue::Kind::Text:
            return Join({"the text '", Printable(stored.text), "'"});
        case StoredValue::Kind::Blob:
            return Join({"a blob of ", std::to_string(stored.text.size()), " bytes"});
        case StoredValue::Kind::Null:
            break;
    }
    return "no value (null)";
}

// This and the next two build the end of a sentence, which WarnMisread puts after the key and its
// place.
std::string Misread(const StoredValue& stored, std::string_view belongs, std::string_view readAs) {
    return Join({"holds ", Describe(stored), " where ", belongs, " belongs; read as ", readAs});
}

std::string OutOfRange(const StoredValue& stored, std::string_view readAs) {
    return Join({"holds ", Describe(stored), ", beyond the range it is kept in; clamped to ", readAs});
}

std::string NotA(const StoredValue& stored, std::string_view what, std::string_view defaultText) {
    return Join({"holds ", Describe(stored), ", not ", what, "; read as the default ", defaultText});
}

int32_t ClampToInt(double value) {
    // The limits are tested before the cast because converting a double outside the int32 range is
    // undefined. Infinities are caught here too, but NaN passes both tests, so the caller must
    // have ruled it out.
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t ClampToInt(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// A reading that is not the stored value as it was written; its words are built only when they will
// be said, so a key read every frame costs nothing after its one warning.
template <class T, class Words>
Reading<T> Misreading(T value, bool describe, Words words) {
    return {std::move(value), true, describe ? words() : std::string()};
}

}  // namespace

// A text is not copied: the result points into `value`, which must outlive it and stay unchanged
// meanwhile. A float widens to double exactly, so it reads back as the same float.
StoredValue AsStored(const TypedValue& value) {
    StoredValue stored;
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        stored.kind = StoredValue::Kind::Integer;
        stored.integer = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        stored.kind = StoredValue::Kind::Real;
        stored.real = static_cast<double>(*f);
    } else {
        stored.kind = StoredValue::Kind::Text;
        stored.text = std::get<std::string>(value);
    }
    return stored;
}

Reading<int32_t> ReadAsInt(const StoredValue& stored, int32_t defaultValue, bool describe) {
    constexpr std::string_view kWhole = "a whole number";
    auto fallBack = [&] {
        return Misreading(defaultValue, describe,
                          [&] { return NotA(stored, kWhole, std::to_string(defaultValue)); });
    };
    auto fromInteger = [&](int64_t value, bool rightType) -> Reading<int32_t> {
        const int32_t clamped = ClampToInt(value);
        // Clamping changes the value only when it is out of range: 5000000000 becomes 2147483647
        // and is reported as clamped.
        if (clamped != value)
            return Misreading(clamped, describe, [&] { return OutOfRange(stored, std::to_string(clamped)); });
        // The text "484" arrives with `rightType` false: 484 is returned, yet marked as misread
        // because it was not saved as an integer.
        if (rightType) return {clamped, false, {}};
        return Misreading(clamped, describe,
                          [&] { return Misread(stored, kWhole, std::to_string(clamped)); });
    };
    auto fromReal = [&](double value) -> Reading<int32_t> {
        // Overflowed texts come as ±inf: numbers beyond every range, clamped like the rest.
        if (std::isnan(value) || (std::isfinite(value) && std::floor(value) != value)) return fallBack();
        const int32_t clamped = ClampToInt(value);
        // Equality means nothing was clamped, so the text "1e3" gives 1000 and is reported only
        // for its type. 3e9 gives 2147483647 and is reported as out of range.
        if (static_cast<double>(clamped) != value)
            return Misreading(clamped, describe, [&] { return OutOfRange(stored, std::to_string(clamped)); });
        return Misreading(clamped, describe,
                          [&] { return Misread(stored, kWhole, std::to_string(clamped)); });
    };
    switch (stored.kind) {
        case StoredValue::Kind::Integer:
            return fromInteger(stored.integer, true);
        case StoredValue::Kind::Real:
            return fromReal(stored.real);
        case StoredValue::Kind::Text:
            // A text that is no number leaves the switch and gets the default, like a blob or
            // null.
            if (const auto number = ParseNumber(stored.text))
                return number->isInteger ? fromInteger(number->integer, false) : fromReal(number->real);
            break;
        case StoredValue::Kind::Blob:
        case StoredValue::Kind::Null:
            break;
    }
    return fallBack();
}

Reading<float> ReadAsFloat(const StoredValue& stored, float defaultValue, bool describe) {
    constexpr std::string_view kReal = "a real number";
    auto fallBack = [&] {
        return Misreading(defaultValue, describe,
                          [&] { return NotA(stored, kReal, FloatText(defaultValue)); });
    };
    auto fromNumber = [&](double value, bool rightType) -> Reading<float> {
        // Finite doubles past FLT_MAX must be found before the cast to float, which is undefined
        // for them. NaN compares false and so is not `beyond`.
        const bool beyond = std::isinf(value) || std::fabs(value) > static_cast<double>(FLT_MAX);
        // A float written as infinity (or nan, in memory) reads back as it was written.
        if (rightType && !(beyond && std::isfinite(value))) return {static_cast<float>(value), false, {}};
        if (std::isnan(value)) return fallBack();
        const float clamped = beyond ? (value > 0 ? FLT_MAX : -FLT_MAX) : static_cast<float>(value);
        if (beyond)
            return Misreading(clamped, describe, [&] { return OutOfRange(stored, FloatText(clamped)); });
        return Misreading(clamped, describe, [&] { return Misread(stored, kReal, FloatText(clamped)); });
    };
    switch (stored.kind) {
        case StoredValue::Kind::Real:
            return fromNumber(stored.real, true);
        case StoredValue::Kind::Integer:
            // Every 64-bit integer lies within the range of a float, so this never clamps, but
            // large ones are rounded: 16777217 reads as 16777216. The reading is marked as misread
            // even when the number is exact.
            return fromNumber(static_cast<double>(stored.integer), false);
        case StoredValue::Kind::Text:
            if (const auto number = ParseNumber(stored.text))
                return fromNumber(number->isInteger ? static_cast<double>(number->integer) : number->real,
                                  false);
            break;
        case StoredValue::Kind::Blob:
        case StoredValue::Kind::Null:
            break;
    }
    return fallBack();
}

Reading<std::string> ReadAsString(const StoredValue& stored, std::string_view defaultValue, bool describe) {
    constexpr std::string_view kText = "a text";
    std::string text;
    switch (stored.kind) {
        case StoredValue::Kind::Text:
            // The stored text is only borrowed, so the reading takes its own copy, which stays
            // valid after the read.
            return {std::string(stored.text), false, {}};
        case StoredValue::Kind::Integer:
            text = std::to_string(stored.integer);
            break;
        case StoredValue::Kind::Real:
            text = DoubleText(stored.real);
            break;
        case StoredValue::Kind::Blob:
        case StoredValue::Kind::Null:
            return Misreading(std::string(defaultValue), describe, [&] {
                return NotA(stored, kText, Join({"'", Printable(defaultValue), "'"}));
            });
    }
    // The words quote `text`, so they must be built before the next line moves it away.
    std::string words = describe ? Misread(stored, kText, Join({"'", text, "'"})) : std::string();
    return {std::move(text), true, std::move(words)};
}

// The set compares string views directly, so asking about a key already reported builds no string.
// The key is copied only on its first report.
bool MisreadWarnings::First(std::string_view key) {
    if (_reported.find(key) != _reported.end()) return false;
    _reported.emplace(key);
    return true;
}

// The key may hold arbitrary bytes, so it is made printable here; `problem` is put in as it is.
void WarnMisread(std::string_view where, std::string_view key, std::string_view problem) {
    Log::Warning(Join({"Saved data: '", Printable(key), "' in ", where, " ", problem}));
}

}  // namespace Platform
