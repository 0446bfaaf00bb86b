// The game's shared enumerations: match states, panels, settings, obstacles, store pages, rewards.
#pragma once

namespace Game {

enum class GameState {
    Start = 0,       // the level is being (re)built; fighters walk to their start points
    TapToStart = 1,  // the level is ready and waits for the player's tap
    GamePlay = 2,    // the fight runs
    GameOver = 3,    // the fight has ended in a win or a loss
    Revival = 4,     // transient: a lost match resumes; never the stored state once set
};

enum class UIPanels {
    TapToStartPanel = 0,
    WinPanel = 1,
    LosePanel = 2,
    TutorialPanel = 3,  // the aiming hint
    StorePanel = 4,
};

// The environment a level is played in.
enum class LevelSetting {
    Snow = 0,
    SharpRocks = 1,
    Crystals = 2,
    StoneHenge = 3,
    RoundRocks = 4,
};

enum class ObstacleType {
    Snowman = 0,
    SnowWall = 1,
    SnowBallFromSnowman = 2,  // one of a broken snowman's three balls
};

// The store's pages; a page's number is also the number of its main button in the HUD.
enum class StorePanel {
    BuyWithCoinsPanel = 0,
    OpenWithKeyPanel = 1,
    RandomSkinsPanel = 2,
    LegendarySkinsPanel = 3,
};

// What a finished rewarded video grants.
enum class RewardType {
    Coins = 0,    // five times the last win's coins
    Revieve = 1,  // the lost match resumes
    Skin = 2,     // a random skin of the store's random page
};

// The screen's shape class; the un-touch field has one authored place for each.
enum class AspectRatio {
    Aspect_9_18 = 0,
    Aspect_9_16 = 1,
    Aspect_3_4 = 2,
};

}  // namespace Game
