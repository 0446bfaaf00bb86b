// IntegrityCheck: SQLite's own check of a save file, for the tools and tests that prove a save survives.
#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// Opens the file as the game would (its write-ahead log is taken in), runs SQLite's integrity check
// and closes it again, changing nothing. "ok" when the file is sound; otherwise what SQLite found,
// or why the file could not be opened.
std::string IntegrityCheck(const std::filesystem::path& file);

}  // namespace Platform
