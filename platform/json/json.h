// JSON for the rest of the code: the document type, lists of integers, UTC date-times, plain objects.
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/date_time.h"
#include "platform/json/json_fwd.h"

namespace Platform {

// The document type is declared in json_fwd.h and DateTime in date_time.h. Code above this folder
// includes these headers, never the library's own.

namespace JsonText {

// Parses text; nullopt (never an exception) for text that is not JSON.
std::optional<Json> Parse(std::string_view text);

// "[1,2,3]" and back; nullopt for text that is not a list of integers.
std::string FromIntList(const std::vector<int>& values);
std::optional<std::vector<int>> ToIntList(std::string_view text);

// A date-time as quoted ISO 8601 UTC text ("\"2026-12-22T18:43:00.000Z\"") and back. Reading accepts
// the quoted and the bare form, with or without milliseconds, with Z or a ±hh:mm offset.
std::string FromDateTime(DateTime value);
std::optional<DateTime> ToDateTime(std::string_view text);
std::string IsoUtc(DateTime value);  // without the quotes

// Plain objects: a type with ToJson(Json&) const and FromJson(const Json&) -> bool.
template <class T>
std::string Write(const T& value) {
    Json j = Json::object();
    value.ToJson(j);
    return j.dump();
}
template <class T>
bool Read(std::string_view text, T& value) {
    auto j = Parse(text);
    return j && value.FromJson(*j);
}

}  // namespace JsonText

}  // namespace Platform
