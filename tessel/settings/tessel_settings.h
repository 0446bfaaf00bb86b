// TesselSettings: the framework's settings asset in the resources folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/resources.h"
#include "tessel/scenes/scene_name.h"

namespace Tessel {

class TesselSettings : public Platform::Asset {
public:
    static constexpr const char* kTypeName = "TesselSettings";
    static constexpr const char* SettingsAssetPath = "Assets/_Tessel/Resources/TesselSettings.asset";
    static constexpr const char* ResourcesPath = "TesselSettings";

    // The settings in use: the running engine's asset, loaded on first use and kept; fresh defaults
    // (with a warning) when the resources hold none.
    static std::shared_ptr<TesselSettings> Instance();

    // Reads the members below; a wrong value is logged and the asset refused.
    bool FromJson(const Platform::Json& json);
    void Init() {}

    SceneName firstSceneToLoad = SceneName::InitScene;
    // Kept for the authoring tools; the running program does not read them.
    std::vector<std::string> sceneNames;
    // The connectivity probe: a reliably reachable public host, and the TCP port used where ICMP
    // echo sockets are not allowed.
    std::string connectivityProbeHost = "example.com";
    int connectivityProbePort = 443;
};

}  // namespace Tessel
