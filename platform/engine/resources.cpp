// Resources: finds assets by path among code registrations and JSON files, caches and copies them.
#include "platform/engine/resources.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {
// Counts registrations, so a file refused for a type nobody knew is tried again once one is known.
uint64_t& TypesGenerationCounter() {
    static uint64_t generation = 0;
    return generation;
}
uint64_t TypesGeneration() {
    return TypesGenerationCounter();
}

std::unordered_map<std::string, Resources::JsonFactory>& JsonTypes() {
    static std::unordered_map<std::string, Resources::JsonFactory> types;
    return types;
}

// The character after the prefix must be a slash, so with folder "ui" the path "ui/menu" is inside
// but "uikit/menu" is not. The length check keeps path[folder.size()] within the string.
bool InFolder(const std::string& path, std::string_view folder) {
    if (folder.empty()) return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}
}  // namespace

std::string Asset::Name() const {
    const size_t slash = _path.rfind('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

Resources::Resources(std::string folder) : _folder(std::move(folder)) {}

Resources& Resources::Current() {
    return Engine::Get().GetResources();
}

// Raising the count makes every failure recorded so far stale, so LoadAsset builds those paths
// again. Assets already cached stay as the earlier factory made them.
void Resources::RegisterJsonType(const std::string& typeName, JsonFactory factory) {
    JsonTypes()[typeName] = std::move(factory);
    ++TypesGenerationCounter();
}

void Resources::RegisterAsset(const std::string& path, Factory factory) {
    _codeAssets[path] = std::move(factory);
    _cache.erase(path);
    _failures.erase(path);
}

void Resources::UnregisterAsset(const std::string& path) {
    _codeAssets.erase(path);
    _cache.erase(path);
    _failures.erase(path);
}

std::shared_ptr<Asset> Resources::Build(const std::string& path, bool unknownTypeIsError,
                                        AssetProblem& problem, bool& unknownType) {
    problem = AssetProblem::Invalid;
    unknownType = false;
    if (auto it = _codeAssets.find(path); it != _codeAssets.end()) {
        Factory factory = it->second;
        std::shared_ptr<Asset> asset = factory();
        if (asset) {
            asset->_path = path;
            asset->_factory = factory;
        }
        return asset;
    }
    problem = AssetProblem::Missing;
    if (_folder.empty()) return nullptr;
    const fs::path file = fs::path(_folder) / (path + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    problem = AssetProblem::Invalid;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // Each fault is named with the file, so the line says what to mend; the caller goes on without it.
    const std::string named = "Resources: '" + file.string() + "' ";
    if (!in || content.find_first_not_of(" \t\r\n") == std::string::npos) {
        Log::Error(named + (in ? "is empty" : "cannot be read") + "; it is not used");
        return nullptr;
    }
    auto json = JsonText::Parse(content);
    if (!json) {
        Log::Error(named + "is not valid JSON; it is not used");
        return nullptr;
    }
    if (!json->is_object() || !json->contains("type") || !(*json)["type"].is_string()) {
        Log::Error(named + "is not a JSON object naming its \"type\"; it is not used");
        return nullptr;
    }
    const std::string type = (*json)["type"].get<std::string>();
    auto typeIt = JsonTypes().find(type);
    if (typeIt == JsonTypes().end()) {
        unknownType = true;
        if (unknownTypeIsError)
            Log::Error(named + "has the unknown type '" + type + "'; it is not used");
        else
            problem = AssetProblem::None;  // passed over, not refused: asked for by its path, it is
        return nullptr;
    }
    JsonFactory jsonFactory = typeIt->second;
    // A file read again (after it was unloaded, or found by a query for every asset) has said what it
    // had to say about its values the first time.
    const size_t fingerprint = std::hash<std::string>{}(content);
    std::optional<Log::Hush> hush;
    if (auto [it, first] = _readBefore.try_emplace(path, fingerprint); !first && it->second == fingerprint)
        hush.emplace();
    else
        it->second = fingerprint;
    std::shared_ptr<Asset> asset = jsonFactory(*json);
    hush.reset();
    if (!asset) return nullptr;  // the type's reader has said why
    asset->_path = path;
    Json copy = *json;
    // A copy reads what was read already, and what it had to say was said then.
    asset->_factory = [jsonFactory, copy]() {
        Log::Hush hush;
        return jsonFactory(copy);
    };
    return asset;
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view path, bool unknownTypeIsError) {
    const std::string key(path);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    if (auto it = _failures.find(key);
        it != _failures.end() && (!it->second.unknownType || it->second.typesGeneration == TypesGeneration()))
        return nullptr;
    AssetProblem problem = AssetProblem::None;
    bool unknownType = false;
    std::shared_ptr<Asset> asset = Build(key, unknownTypeIsError, problem, unknownType);
    if (asset) {
        _cache[key] = asset;
        _failures.erase(key);
    } else if (problem != AssetProblem::None) {
        _failures[key] = {problem, unknownType, TypesGeneration()};
    }
    return asset;
}

std::string Resources::FileOf(std::string_view path) const {
    return _folder.empty() ? std::string() : (fs::path(_folder) / (std::string(path) + ".json")).string();
}

bool Resources::ReportMissing(std::string_view who, std::string_view path, std::string_view instead,
                              LogLevel level) {
    // There, and read, but not what the caller reads: a file of another type in its place.
    if (Problem(path) == AssetProblem::None && LoadAsset(path)) {
        if (!_wrongKinds.emplace(path).second) return false;
        Log::Write(level, std::string(who) + ": '" + (_folder.empty() ? std::string(path) : FileOf(path)) +
                              "' is another type of asset; " + std::string(instead));
        return true;
    }
    if (Problem(path) != AssetProblem::Missing || !FirstReport(path)) return false;
    const std::string where = _folder.empty()
                                  ? "no '" + std::string(path) + ".json' (there is no resources folder)"
                                  : "no '" + FileOf(path) + "'";
    Log::Write(level, std::string(who) + ": " + where + "; " + std::string(instead));
    return true;
}

AssetProblem Resources::Problem(std::string_view path) const {
    auto it = _failures.find(path);
    return it == _failures.end() ? AssetProblem::None : it->second.problem;
}

bool Resources::FirstReport(std::string_view path) {
    auto it = _failures.find(path);
    if (it == _failures.end() || it->second.reported) return false;
    it->second.reported = true;
    return true;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllAssets(std::string_view folder) {
    // Collecting the paths first merges a code asset with a file of the same path, sorts them, and
    // keeps factories that register assets while loading from disturbing the walk over
    // _codeAssets.
    std::map<std::string, bool> paths;
    for (const auto& [path, factory] : _codeAssets)
        if (InFolder(path, folder)) paths[path] = true;
    std::error_code ec;
    const fs::path root = _folder.empty() ? fs::path() : fs::path(_folder) / std::string(folder);
    if (!_folder.empty() && fs::is_directory(root, ec)) {
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // Taken relative to _folder, not to `root`, so it equals the key Load uses:
            // ui/menu.json becomes "ui/menu".
            std::string rel = fs::relative(it->path(), _folder).replace_extension().generic_string();
            paths[rel] = true;
        }
    }
    std::vector<std::shared_ptr<Asset>> out;
    // A file of a type this program does not know is no asset of the type asked for: another part of
    // the program (the game, above the framework) reads it.
    for (const auto& [path, unused] : paths)
        if (auto a = LoadAsset(path, false)) out.push_back(std::move(a));
    return out;
}

std::shared_ptr<Asset> Resources::InstantiateAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset || !asset->_factory) return nullptr;
    std::shared_ptr<Asset> copy = asset->_factory();
    if (copy) {
        copy->_path = asset->_path;
        copy->_factory = asset->_factory;
    }
    return copy;
}

int Resources::UnloadUnusedAssets() {
    int dropped = 0;
    for (auto it = _cache.begin(); it != _cache.end();) {
        // A count of 1 is the cache's own reference. If asset "b" holds "a", then "a" is visited
        // first with a count of 2 and stays; dropping "b" leaves it for the next call.
        if (it->second.use_count() == 1) {
            it = _cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace Platform
