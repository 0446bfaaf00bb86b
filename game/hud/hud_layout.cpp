// BuildHud: the canvas and its panels in drawing order. Later siblings draw on top and get the pointer
// first: the tap-to-start area lies under everything, the top band over the win and lose panels (the
// wallet stays in sight and the store in reach), the store over all.
#include "game/hud/hud_layout.h"

#include "game/art/hud_art.h"
#include "game/art/hud_textures.h"
#include "platform/engine/engine.h"

namespace Game {

HudWidgets BuildHud(Platform::Node* parent) {
    // Every component wakes once the whole tree exists, so the settings control finds its buttons.
    Platform::Engine::ConstructionScope scope;
    HudWidgets hud;
    Platform::Node* root = Platform::CreateNode("HUD", parent);
    hud.canvas = root->AddComponent<Platform::Canvas>();
    auto* textures = root->AddComponent<HudTextures>();
    HudArt art(*textures);

    hud.startPanel = BuildStartPanel(*root, art);
    hud.tutorialPanel = BuildTutorialPanel(*root, art);
    hud.winPanel = BuildWinPanel(*root, art);
    hud.losePanel = BuildLosePanel(*root, art);
    hud.gameScreen = BuildGameScreen(*root, art);
    hud.storePanel = BuildStorePanel(*root, art);

    hud.sprites.lockedLevel = art.lockedCell;
    hud.sprites.unlockedLevel = art.unlockedCell;
    hud.sprites.currentLevel = art.currentCell;
    hud.sprites.settingIcons.assign(art.settingIcons.begin(), art.settingIcons.end());
    return hud;
}

}  // namespace Game
