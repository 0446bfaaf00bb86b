// The init scene's definition.
#include "tessel/boot/init_scene.h"

#include "platform/engine/engine.h"
#include "tessel/analytics/local_event_log_provider.h"
#include "tessel/boot/asset_types.h"
#include "tessel/boot/initializer.h"
#include "tessel/scenes/scene_name.h"

namespace Tessel {

// Registers the asset types and sets the event log's data folder before the engine learns of the
// init scene, so both are ready when the scene's callback creates the node carrying the
// Initializer.
void RegisterInitScene(Platform::Engine& engine, const std::filesystem::path& dataFolder) {
    RegisterAssetTypes();
    LocalEventLogProvider::SetDataFolder(dataFolder);
    engine.RegisterScene({std::string(SceneNameText(SceneName::InitScene)), {[](Platform::Scene& scene) {
                              scene.CreateNode("Initializer")->AddComponent<Initializer>();
                          }}});
}

}  // namespace Tessel
