// The game scene's steps: the field and the controllers with their templates, the HUD, the ads bridge.
#include "game/scene/game_scene.h"

#include <memory>
#include <string>

#include "game/ads/ads_manager.h"
#include "game/audio/game_music.h"
#include "game/audio/game_sounds.h"
#include "game/audio/music_player.h"
#include "game/audio/sound_board.h"
#include "game/core/game_layers.h"
#include "game/core/game_settings.h"
#include "game/fighters/character_mover.h"
#include "game/hud/hud_layout.h"
#include "game/hud/ui_controller.h"
#include "game/match/camera_controller.h"
#include "game/match/game_controller.h"
#include "game/match/level_manager.h"
#include "game/scene/field.h"
#include "game/scene/hud_wiring.h"
#include "game/scene/templates.h"
#include "game/scene/wiring.h"
#include "game/skins/skin_catalogue.h"
#include "game/store/store.h"
#include "platform/ads/ads_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace Game {

namespace {
// What the steps hand on to the later ones.
struct Built {
    // Loaded at the start of BuildMatch and read there alone. The templates copy the numbers they
    // need out of it, so nothing built still depends on it once Built is cleared.
    std::shared_ptr<const GameSettings> settings;
    // Filled at the end of BuildMatch; BuildInterface dereferences both this and the store, so
    // that step must follow.
    Platform::Ref<GameController> game;
    Platform::Ref<Store> store;
    // Filled by BuildInterface from WireHud's result and needed by BuildAds, which makes the three
    // steps strictly ordered.
    Platform::Ref<UIController> ui;
};

// Collects every template the level builder picks from. Position carries meaning here: bots are
// indexed by look, fighters by skin, and environments and obstacles by the value of LevelSetting,
// so the order of pushes must follow the catalogues and the enum.
Wiring::LevelTemplates AuthoredTemplates(const GameSettings& settings, const FieldParts& field) {
    Wiring::LevelTemplates templates;
    for (int look = 0; look < Templates::BotLooks(); ++look)
        templates.bots.push_back(Templates::Bot(look, settings));
    for (size_t skin = 0; skin < SkinLooks().size(); ++skin)
        templates.fighters.push_back(Templates::PlayerFighter(static_cast<int>(skin), settings));
    templates.coin = Templates::Coin(settings);
    templates.key = Templates::Key(settings);
    templates.hole = Templates::Hole();
    // The array index is cast straight to a LevelSetting, so the enum's values must run from 0
    // without gaps up to the array's size.
    for (size_t s = 0; s < templates.environments.size(); ++s) {
        const auto setting = static_cast<LevelSetting>(s);
        // The environment repaints the field's own ground, camera and sun when it is built, so the
        // field has to exist before this call.
        templates.environments[s] = Templates::Environment(setting, {field.ground, field.camera, field.sun});
        // Each setting's obstacle list holds the snowman at 0 and the wall at 1, and
        // WireLevelTemplates moves it over in that order.
        templates.obstacles[s] = {Templates::Snowman(setting), Templates::SnowWall(setting, settings)};
    }
    return templates;
}

// Fills two tables that are indexed by enum value. They store the maker functions themselves, so
// no sound is made by this step; a new GameSound or LevelSetting needs its own entry here.
void BuildSounds() {
    auto* board = Platform::CreateNode("Sounds")->AddComponent<SoundBoard>();
    auto set = [board](GameSound sound, SoundBoard::SoundMaker make) {
        board->makers[static_cast<size_t>(sound)] = make;
    };
    set(GameSound::Throw, GameSounds::ThrowWhoosh);
    set(GameSound::Hit, GameSounds::HitThump);
    set(GameSound::SnowPuff, GameSounds::SnowPuff);
    set(GameSound::Break, GameSounds::WallBreak);
    set(GameSound::Coin, GameSounds::CoinDing);
    set(GameSound::Key, GameSounds::KeyJingle);
    set(GameSound::Win, GameSounds::WinFanfare);
    set(GameSound::Lose, GameSounds::LoseSting);
    set(GameSound::Tap, GameSounds::TapToStartChime);
    set(GameSound::Click, GameSounds::UiClick);

    auto* music = Platform::CreateNode("Music")->AddComponent<MusicPlayer>();
    music->tunes[static_cast<size_t>(LevelSetting::Snow)] = GameMusic::SnowTune;
    music->tunes[static_cast<size_t>(LevelSetting::SharpRocks)] = GameMusic::SharpRocksTune;
    music->tunes[static_cast<size_t>(LevelSetting::Crystals)] = GameMusic::CrystalsTune;
    music->tunes[static_cast<size_t>(LevelSetting::StoneHenge)] = GameMusic::StoneHengeTune;
    music->tunes[static_cast<size_t>(LevelSetting::RoundRocks)] = GameMusic::RoundRocksTune;
}

// The order matters: the settings come before the templates that read them, the LevelManager
// before BuildField, which fills its points, and the field before the environments that recolour
// it.
void BuildMatch(Built& built) {
    DefineGameLayers();
    built.settings = GameSettings::Load();
    Platform::Node* controllers = Platform::CreateNode("GameController");
    auto* game = controllers->AddComponent<GameController>();
    auto* levels = controllers->AddComponent<LevelManager>();
    auto* mover = controllers->AddComponent<CharacterMover>();
    auto* store = controllers->AddComponent<Store>();
    // Does two jobs at once: it writes the points into levels and returns the parts that the
    // templates and the match still need.
    const FieldParts field = BuildField(*levels);
    Wiring::WireLevelTemplates(*levels, AuthoredTemplates(*built.settings, field));
    Wiring::WireMatch(*game, {.levels = levels,
                              .mover = mover,
                              .store = store,
                              .cameraController = field.cameraController,
                              .wallBehindBots = field.wallBehindBots,
                              .interstitialTime = built.settings->interstitialTime});
    BuildSounds();
    // The raw pointers become Refs for the later steps; ui stays empty until BuildInterface.
    built.game = game;
    built.store = store;
}

void BuildInterface(Built& built) {
    const HudWidgets hud = BuildHud();
    // The HudWidgets are a local of this step, so WireHud copies the pointers it needs into the
    // components and closures.
    built.ui = &WireHud(hud, *built.game, *built.store);
}

void BuildAds(Built& built) {
    auto* ads = Platform::CreateNode("AdsManager")->AddComponent<AdsManager>();
    auto adsSettings = Platform::AdsSettings::Load(Platform::Resources::Current());
    // When no ads settings can be loaded, the bridge is still wired, with an empty app key, so the
    // video requests have a listener either way.
    Wiring::WireAds(*ads, *built.ui, *built.store, adsSettings ? adsSettings->appKey : std::string());
}
}  // namespace

void RegisterGameScene(Platform::Engine& engine) {
    Platform::Resources::RegisterJsonType<GameSettings>(GameSettings::kTypeName);
    // Each load of the scene builds afresh.
    auto built = std::make_shared<Built>();
    // The three steps share one Built through the shared_ptr each closure holds, and they must run
    // in the listed order: match, interface, ads.
    engine.RegisterScene({"Game",
                          {[built](Platform::Scene&) {
                               *built = Built{};
                               BuildMatch(*built);
                           },
                           [built](Platform::Scene&) { BuildInterface(*built); },
                           [built](Platform::Scene&) {
                               // Built is cleared after this last step because the closures stay
                               // with the registered scene; otherwise they would keep the settings
                               // alive until the next load.
                               BuildAds(*built);
                               *built = Built{};
                           }}});
}

}  // namespace Game
