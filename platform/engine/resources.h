// Resources: assets loaded by path from assets/Resources (JSON files) or registered in code.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/json/json_fwd.h"

namespace Platform {

// A loaded asset. Its path is relative to the resources folder, without the extension.
class Asset : public Object {
public:
    const std::string& Path() const { return _path; }
    std::string Name() const;

private:
    friend class Resources;
    std::string _path;
    std::function<std::shared_ptr<Asset>()> _factory;  // builds a fresh copy
};

// Why a load gave nothing: no such asset, or one that is there but could not be read.
enum class AssetProblem { None, Missing, Invalid };

class Resources {
public:
    using JsonFactory = std::function<std::shared_ptr<Asset>(const Json&)>;
    using Factory = std::function<std::shared_ptr<Asset>()>;

    explicit Resources(std::string folder);

    // A JSON asset file names its type in "type"; the type's factory reads the rest, and logs why when
    // it refuses the file (the one line said about it). Process-wide.
    static void RegisterJsonType(const std::string& typeName, JsonFactory factory);
    template <class T>
    static void RegisterJsonType(const std::string& typeName) {
        RegisterJsonType(typeName, [](const Json& j) -> std::shared_ptr<Asset> {
            auto asset = std::make_shared<T>();
            if (!asset->FromJson(j)) return nullptr;
            return asset;
        });
    }

    // An asset that exists at `path` as if it were a file (for this engine's lifetime).
    void RegisterAsset(const std::string& path, Factory factory);
    void UnregisterAsset(const std::string& path);

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    // Every asset of type T at or below `folder` ("" is the whole folder), in path order. Files of a
    // type nobody registered are passed over quietly; asked for by path they are an error.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : LoadAllAssets(folder))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }
    // A fresh copy of a loaded asset, built the same way.
    template <class T>
    std::shared_ptr<T> Instantiate(const std::shared_ptr<T>& asset) {
        return std::dynamic_pointer_cast<T>(InstantiateAsset(asset));
    }
    // What the last load of `path` met; a failed load is not tried again until the path is registered
    // or unregistered in code, so a bad file is read and reported once.
    AssetProblem Problem(std::string_view path) const;
    // True the first time it is asked for a path whose load failed: lets a caller that must say more
    // about a failure say it once.
    bool FirstReport(std::string_view path);
    // For a caller whose asset at `path` could not be had: says once, in one line, that its file is
    // missing, or holds another type of asset, and what is done `instead`. A file that is there but
    // could not be read was named when it was read, so nothing more is said of it. True when it spoke.
    bool ReportMissing(std::string_view who, std::string_view path, std::string_view instead,
                       LogLevel level = LogLevel::Error);
    // The file an asset at `path` is read from; empty without a resources folder.
    std::string FileOf(std::string_view path) const;

    // Drops cached assets that nobody else holds; returns how many.
    int UnloadUnusedAssets();

    const std::string& Folder() const { return _folder; }

    // The running engine's resources.
    static Resources& Current();

private:
    // An unknown "type" is an error when the asset is asked for by its path.
    std::shared_ptr<Asset> LoadAsset(std::string_view path, bool unknownTypeIsError = true);
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(std::string_view folder);
    std::shared_ptr<Asset> InstantiateAsset(const std::shared_ptr<Asset>& asset);
    std::shared_ptr<Asset> Build(const std::string& path, bool unknownTypeIsError, AssetProblem& problem,
                                 bool& unknownType);

    std::string _folder;
    std::map<std::string, Factory> _codeAssets;
    std::map<std::string, std::shared_ptr<Asset>> _cache;
    struct Failure {
        AssetProblem problem;
        // Refused for a type nobody knew, at the count of types known then: a type registered since may
        // read the file after all. Any other failure stands until the path is registered in code.
        bool unknownType = false;
        uint64_t typesGeneration = 0;
        bool reported = false;
    };
    std::map<std::string, Failure, std::less<>> _failures;
    // The text of each JSON file read so far (a fingerprint), so a reader's complaints are said once.
    std::map<std::string, size_t> _readBefore;
    // Paths whose asset a caller found of another type than it reads, once said.
    std::set<std::string, std::less<>> _wrongKinds;
};

}  // namespace Platform
