// Moves a damaged data file aside under a dated name.
#include "platform/storage/quarantine.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace Platform {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    const std::string base = ".corrupt-" + UtcStamp();
    std::filesystem::path target = WithSuffix(file, base);
    std::error_code error;
    for (int n = 2; std::filesystem::exists(target, error); ++n)
        target = WithSuffix(file, base + "-" + std::to_string(n));

    std::filesystem::rename(file, target, error);
    if (error) return std::nullopt;
    // A WAL left beside a fresh file would be replayed into it; it belongs to the damaged one.
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(file, companion);
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), error);
        if (error) return std::nullopt;
    }
    return target;
}

}  // namespace Platform
