// Font lookup: the usual font folders, known package paths first so a normal start does not walk folders.
#include "platform/render/font/font_files.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace Platform {
namespace {

// In order of preference: the rounded game face, then the fallback that every desktop has.
constexpr std::string_view kFontNames[] = {
    "Comfortaa-Bold.ttf",  "Comfortaa-SemiBold.ttf", "Comfortaa-Regular.ttf",
    "Comfortaa[wght].ttf", "DejaVuSans-Bold.ttf",    "DejaVuSans.ttf",
};

std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    std::string_view dataDirs = "/usr/local/share:/usr/share";
    if (const char* xdg = std::getenv("XDG_DATA_DIRS"); xdg && *xdg) dataDirs = xdg;
    while (!dataDirs.empty()) {
        const size_t colon = dataDirs.find(':');
        const std::string_view dir = dataDirs.substr(0, colon);
        if (!dir.empty()) folders.emplace_back(std::filesystem::path(dir) / "fonts");
        if (colon == std::string_view::npos) break;
        dataDirs.remove_prefix(colon + 1);
    }
    return folders;
}

}  // namespace

std::string FindGameFont() {
    std::error_code error;
    const std::vector<std::filesystem::path> folders = FontFolders();
    // Where the Debian packages put them.
    for (std::string_view name : kFontNames) {
        for (const auto& folder : folders) {
            for (std::string_view sub : {"truetype/comfortaa", "truetype/dejavu"}) {
                const auto candidate = folder / sub / name;
                if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
            }
        }
    }
    // Anywhere else below the font folders.
    for (std::string_view name : kFontNames) {
        for (const auto& folder : folders) {
            if (!std::filesystem::is_directory(folder, error)) continue;
            auto options = std::filesystem::directory_options::skip_permission_denied;
            for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
                 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
                if (it->path().filename() == name) return it->path().string();
            }
            error.clear();
        }
    }
    return {};
}

}  // namespace Platform
