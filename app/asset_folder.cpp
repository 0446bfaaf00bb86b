// Finding the assets beside the executable.
#include "app/asset_folder.h"

#include <system_error>

namespace App {
namespace fs = std::filesystem;

std::vector<fs::path> AssetCandidates(const fs::path& executableFolder, const fs::path& relativeDataFolder) {
    // Without this, an empty folder would leave a relative path, looked up from wherever the
    // program was started.
    if (executableFolder.empty()) return {};
    // The ".." parts are folded as text, without asking the disk: "/opt/bin" with "../share/game"
    // gives "/opt/share/game".
    return {(executableFolder / relativeDataFolder).lexically_normal()};
}

std::optional<fs::path> FindAssets(const std::vector<fs::path>& candidates, std::string& lookedIn) {
    lookedIn.clear();
    for (const fs::path& folder : candidates) {
        // With an error code, a missing or unreadable folder counts as a miss and the search goes
        // on instead of throwing.
        std::error_code error;
        if (fs::is_directory(folder / "Resources", error)) return folder;
        lookedIn += (lookedIn.empty() ? "'" : ", '") + folder.string() + "'";
    }
    // No candidates at all: AssetCandidates returned an empty list.
    if (lookedIn.empty()) lookedIn = "nowhere: the executable's folder is not known";
    return std::nullopt;
}

fs::path ExecutableFolder() {
#ifdef __EMSCRIPTEN__
    // A page's program lives at the root of the page's file system.
    return fs::path("/");
#endif
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // A failed lookup becomes the empty path that AssetCandidates checks for.
    return error ? fs::path() : self.parent_path();
}

}  // namespace App
