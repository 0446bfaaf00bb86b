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

    // The settings in use: the running engine's asset, loaded on first use and kept; the built-in
    // defaults (with one line naming the file) when the resources hold none.
    static std::shared_ptr<TesselSettings> Instance();

    // Reads the members below; a value that cannot work is named in one line and keeps its default.
    bool FromJson(const Platform::Json& json);
    void Init() {}

    // The game, never the boot's own scene: loading that again would boot nothing and never end.
    SceneName firstSceneToLoad = SceneName::Game;
    // Kept for the authoring tools; the running program does not read them.
    std::vector<std::string> sceneNames;
    // The connectivity probe: a reliably reachable public host, and the TCP port used where ICMP
    // echo sockets are not allowed.
    std::string connectivityProbeHost = "example.com";
    int connectivityProbePort = 443;
};

}  // namespace Tessel
