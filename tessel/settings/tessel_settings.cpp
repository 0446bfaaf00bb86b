// TesselSettings: loading, checking and caching the settings asset.
#include "tessel/settings/tessel_settings.h"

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
    // An asset that is there but wrong has said so itself when it was read.
    if (!engine ||
        engine->GetResources().Problem(TesselSettings::ResourcesPath) != Platform::AssetProblem::Invalid)
        Platform::Log::Warning(std::string("TesselSettings: no '") + TesselSettings::ResourcesPath +
                               "' asset in the resources folder; using the defaults");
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
    const auto fail = [](const std::string& why) {
        Platform::Log::Error("TesselSettings: " + why + "; the asset is refused and the defaults are used");
        return false;
    };
    // The probe is no reason to refuse the whole asset (and so never reach the first scene): a bad
    // value there keeps its default.
    const auto keepDefault = [](const std::string& why, const std::string& fallback) {
        Platform::Log::Error("TesselSettings: " + why + "; using " + fallback);
    };
    if (json.contains("firstSceneToLoad")) {
        const Platform::Json& v = json["firstSceneToLoad"];
        std::optional<SceneName> name = v.is_string() ? ParseSceneName(v.get<std::string>()) : std::nullopt;
        if (!name) return fail("\"firstSceneToLoad\" must be \"InitScene\" or \"Game\", not " + v.dump());
        firstSceneToLoad = *name;
    }
    if (json.contains("sceneNames")) {
        const Platform::Json& v = json["sceneNames"];
        if (!v.is_array()) return fail("\"sceneNames\" must be a list of texts");
        sceneNames.clear();
        for (const auto& n : v) {
            if (!n.is_string()) return fail("\"sceneNames\" must be a list of texts, not " + v.dump());
            sceneNames.push_back(n.get<std::string>());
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
