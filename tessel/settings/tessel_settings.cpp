// TesselSettings: loading, checking and caching the settings asset.
#include "tessel/settings/tessel_settings.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"

namespace Tessel {
namespace {
// Settings belong to the engine they were loaded from, so a new engine loads its own.
struct Loaded {
    std::shared_ptr<TesselSettings> settings;
};

std::shared_ptr<TesselSettings> LoadOrDefaults(Platform::Engine* engine) {
    std::shared_ptr<TesselSettings> settings =
        engine ? engine->GetResources().Load<TesselSettings>(TesselSettings::ResourcesPath) : nullptr;
    if (settings) return settings;
    if (engine)
        engine->GetResources().ReportMissing("TesselSettings", TesselSettings::ResourcesPath,
                                             "using the built-in defaults", Platform::LogLevel::Warning);
    return std::make_shared<TesselSettings>();
}
}  // namespace

std::shared_ptr<TesselSettings> TesselSettings::Instance() {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return LoadOrDefaults(nullptr);
    Loaded& loaded = engine->Owned<Loaded>();
    if (!loaded.settings) loaded.settings = LoadOrDefaults(engine);
    return loaded.settings;
}

bool TesselSettings::FromJson(const Platform::Json& json) {
    // No value here is a reason to refuse the whole asset (and so perhaps never reach the first scene):
    // a value that cannot work is named and keeps its default, and the rest of the asset stands.
    const auto keepDefault = [](const std::string& why, const std::string& fallback) {
        Platform::Log::Error("TesselSettings: " + why + "; using " + fallback);
    };
    const TesselSettings defaults;
    if (!json.contains("firstSceneToLoad"))
        Platform::Log::Warning("TesselSettings: \"firstSceneToLoad\" is missing; using \"" +
                               std::string(SceneNameText(defaults.firstSceneToLoad)) + "\"");
    if (json.contains("firstSceneToLoad")) {
        const Platform::Json& v = json["firstSceneToLoad"];
        // The boot's own scene cannot follow the boot: loading it again removes the new boot and
        // nothing else ever runs.
        const SceneName name = v.is_string()
                                   ? ParseSceneName(v.get<std::string>()).value_or(SceneName::InitScene)
                                   : SceneName::InitScene;
        const std::string fallback = "\"" + std::string(SceneNameText(defaults.firstSceneToLoad)) + "\"";
        if (name != SceneName::InitScene)
            firstSceneToLoad = name;
        else if (v == "InitScene")
            keepDefault("\"firstSceneToLoad\" is the boot's own scene \"InitScene\", which would never end",
                        fallback);
        else
            keepDefault("\"firstSceneToLoad\" must name a scene to load after the boot, not " + v.dump(),
                        fallback);
    }
    if (json.contains("sceneNames")) {
        const Platform::Json& v = json["sceneNames"];
        const bool texts = v.is_array() && std::all_of(v.begin(), v.end(),
                                                       [](const Platform::Json& n) { return n.is_string(); });
        if (!texts) {
            keepDefault("\"sceneNames\" must be a list of texts, not " + v.dump(), "an empty list");
        } else {
            sceneNames.clear();
            for (const auto& n : v) sceneNames.push_back(n.get<std::string>());
        }
    }
    if (json.contains("connectivityProbeHost")) {
        const Platform::Json& v = json["connectivityProbeHost"];
        if (!v.is_string() || v.get<std::string>().empty())
            keepDefault("\"connectivityProbeHost\" must be a host name, not " + v.dump(),
                        connectivityProbeHost);
        else
            connectivityProbeHost = v.get<std::string>();
    }
    if (json.contains("connectivityProbePort")) {
        const Platform::Json& v = json["connectivityProbePort"];
        // Read as the widest integer: a narrower read would wrap 4294967739 round to 443.
        int64_t port = 0;
        if (v.is_number_unsigned())
            port = v.get<uint64_t>() > 65535 ? 0 : static_cast<int64_t>(v.get<uint64_t>());
        else if (v.is_number_integer())
            port = v.get<int64_t>();
        if (port < 1 || port > 65535)
            keepDefault("\"connectivityProbePort\" must be a port from 1 to 65535, not " + v.dump(),
                        std::to_string(connectivityProbePort));
        else
            connectivityProbePort = static_cast<int>(port);
    }
    return true;
}

}  // namespace Tessel
