// Moves a damaged data file (and its WAL companions) aside under a dated name, so nothing is lost.
#pragma once

#include <filesystem>
#include <optional>

namespace Platform {

// Renames `file` to "<file>.corrupt-<UTC yyyymmddThhmmssZ>" (with "-2", "-3"... when that name is
// taken), and its "-wal" and "-shm" files alongside. The new path, or nullopt when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

}  // namespace Platform
