// GameSettings: the game's tunable scene values, read from the settings asset "GameSettings" in the
// resources folder: the interstitial pacing, the forces, speeds and the snowball.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources.h"

namespace Game {

class GameSettings;

// One tunable: its key, the range the game works in, and where it lives in the settings.
struct GameSettingsRange {
    std::string_view key;
    double minimum;
    double maximum;
    float& (*value)(GameSettings&);
};
// The tunables of one object of the asset ("fighter"), or of its top level (an empty name).
struct GameSettingsGroup {
    std::string_view name;
    std::vector<GameSettingsRange> values;
};

class GameSettings : public Platform::Asset {
public:
    static constexpr const char* kTypeName = "GameSettings";
    static constexpr const char* kResourcesPath = "GameSettings";

    // The running engine's asset; the defaults below (with a warning) when there is none.
    static std::shared_ptr<const GameSettings> Load();

    // Every tunable is read against its range: one that is missing, of another type or out of its
    // range is named in one line with the default it keeps. Never refuses the asset.
    bool FromJson(const Platform::Json& json);

    // Every tunable with its range, in the asset's order.
    static const std::vector<GameSettingsGroup>& Tunables();

    float interstitialTime = 45;  // seconds between interstitial attempts

    struct Fighter {
        float baseForce = 9;  // a throw without charge
        float maxForce = 18;  // a full charge; also the longest aiming line, in world units
        float runSpeed = 2.2f;
        float walkSpeed = 4;  // the walk-in, units per second
        float wallCheckerViewRadius = 1;
        float minForce = 11;  // autonomous throws
        float maxAutoForce = 16;
    } fighter;
    struct Bot {
        float minForce = 10;  // reaches the player's front line from the back of the field
        float maxForce = 16;
        float runSpeed = 2.2f;
        float walkSpeed = 4;
        float wallCheckerViewRadius = 1;
    } bot;
    struct SnowBall {
        // speed = force × 0.02 s / mass: with 0.02 kg the force is the launch speed in m/s.
        float mass = 0.02f;
        // A share of gravity that keeps a throw in the air about a second from shoulder height, so a
        // throw of force F lands about F units ahead.
        float gravityScale = 0.22f;
        float radius = 0.18f;
    } snowBall;
    float pickupSpin = 4;        // 30 × this degrees per second
    float wallPieceForce = 900;  // each piece of a broken snow wall
};

}  // namespace Game
