// JSON text helpers: integer lists and ISO 8601 UTC date-times on nlohmann-json.
#include "platform/json/json.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace Platform {

namespace JsonText {

// Reading reports failure as an empty optional instead of a parser exception, and the typed
// readers build on that: they accept the whole text or nothing. Writing goes through the JSON
// library, so a date-time comes out as a quoted string, while IsoUtc() gives the bare text.
std::optional<Json> Parse(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string FromIntList(const std::vector<int>& values) {
    return Json(values).dump();
}

// One element that is not an integer, such as 1.0, or that is too large, such as 2147483648,
// rejects the list. An empty array is valid and gives an empty list.
std::optional<std::vector<int>> ToIntList(std::string_view text) {
    auto j = Parse(text);
    if (!j || !j->is_array()) return std::nullopt;
    std::vector<int> out;
    out.reserve(j->size());
    for (const auto& v : *j) {
        if (!v.is_number_integer()) return std::nullopt;
        const auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        out.push_back(static_cast<int>(n));
    }
    return out;
}

std::string IsoUtc(DateTime value) {
    using namespace std::chrono;
    // Rounding down keeps the time of day from going negative before 1970: one millisecond before
    // the epoch is 1969-12-31 23:59:59.999.
    const auto days = floor<std::chrono::days>(value);
    const year_month_day ymd{days};
    const hh_mm_ss hms{value - days};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(hms.hours().count()),
                  int(hms.minutes().count()), int(hms.seconds().count()), int(hms.subseconds().count()));
    return buf;
}

std::string FromDateTime(DateTime value) {
    return Json(IsoUtc(value)).dump();
}

namespace {
// Each character is checked first because from_chars would accept a minus sign, as in "-5".
bool ReadInt(std::string_view s, size_t pos, size_t len, int& out) {
    if (pos + len > s.size()) return false;
    for (size_t i = pos; i < pos + len; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return std::from_chars(s.data() + pos, s.data() + pos + len, out).ec == std::errc{};
}
}  // namespace

// Takes both a quoted JSON string and bare text; a leading quote decides which.
std::optional<DateTime> ToDateTime(std::string_view text) {
    std::string bare;
    if (!text.empty() && text.front() == '"') {
        auto j = Parse(text);
        if (!j || !j->is_string()) return std::nullopt;
        bare = j->get<std::string>();
    } else {
        bare = std::string(text);
    }
    const std::string_view s = bare;
    // YYYY-MM-DDTHH:MM:SS[.fff…](Z|±hh:mm)
    int y, mo, d, h, mi, sec;
    // The length test must come first, as the fixed positions after it are read unchecked.
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
        s[16] != ':')
        return std::nullopt;
    if (!ReadInt(s, 0, 4, y) || !ReadInt(s, 5, 2, mo) || !ReadInt(s, 8, 2, d) || !ReadInt(s, 11, 2, h) ||
        !ReadInt(s, 14, 2, mi) || !ReadInt(s, 17, 2, sec))
        return std::nullopt;
    size_t pos = 19;
    int millis = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Digits after the third are skipped, not rounded: .1239 gives 123.
            if (digits < 3) millis = millis * 10 + (s[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Short fractions are padded to milliseconds: .5 goes from 5 to 50 to 500.
        for (int i = digits; i < 3; ++i) millis *= 10;
    }
    int offsetMinutes = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        int oh, om;
        if (!ReadInt(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
            !ReadInt(s, pos + 4, 2, om))
            return std::nullopt;
        // "+02:30" gives 150 and "-05:00" gives -300.
        offsetMinutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
        pos += 6;
    } else {
        return std::nullopt;  // a time without a zone is not an instant
    }
    if (pos != s.size()) return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // Second 60 is let through for leap seconds and rolls over into the next minute; a date such
    // as 30 February fails ok().
    if (!ymd.ok() || h > 23 || mi > 59 || sec > 60) return std::nullopt;
    // The offset is subtracted to reach UTC: 12:00+02:00 becomes 10:00.
    const auto tp =
        sys_days{ymd} + hours{h} + minutes{mi} + seconds{sec} + milliseconds{millis} - minutes{offsetMinutes};
    return time_point_cast<milliseconds>(tp);
}

}  // namespace JsonText
}  // namespace Platform
