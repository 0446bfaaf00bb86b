// Where the program finds its assets: next to the executable, installed or in the build tree.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

// The folders looked in, in order, for an executable in `executableFolder`: the installed
// "<prefix>/share/snowfight/" beside "<prefix>/bin/" (the build tree links the same place beside its
// program to the source assets). `relativeDataFolder` is that place relative to the executable.
std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& executableFolder,
                                                   const std::filesystem::path& relativeDataFolder);

// The first candidate that holds "Resources/", or nullopt, with `lookedIn` naming every candidate.
std::optional<std::filesystem::path> FindAssets(const std::vector<std::filesystem::path>& candidates,
                                                std::string& lookedIn);

// The folder of the running executable, from the system (not from how it was started); empty when
// the system does not say.
std::filesystem::path ExecutableFolder();

}  // namespace App
