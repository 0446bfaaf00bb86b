// GameSettings: reading the asset, one checked value at a time.
#include "game/content/game_settings.h"

#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"

namespace Game {

namespace {
// Writes a float for a message without trailing zeros: 0.5 becomes "0.500000", then "0.5"; 3
// becomes "3.000000", then "3.", then "3".
std::string Decimal(float value) {
    std::string text = std::to_string(value);
    // The decimal point stops the trimming, so zeros of the whole part survive: 10 gives "10", not
    // "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// Reads `json[key]` into `value` when it is a number above `minimum` (or equal to it when allowed); a
// wrong value is named and the default kept.
void ReadNumber(const Platform::Json& json, std::string_view path, std::string_view key, float& value,
                float minimum, bool allowMinimum) {
    // A missing key is no error: the default stays and nothing is logged.
    if (!json.is_object() || !json.contains(key)) return;
    const Platform::Json& v = json[std::string(key)];
    // The type is tested first, so only a number is ever converted. With a minimum of 0, a value
    // of 0 passes only when allowMinimum is set.
    if (v.is_number() && (v.get<float>() > minimum || (allowMinimum && v.get<float>() == minimum))) {
        value = v.get<float>();
        return;
    }
    // The value is still untouched here, so the message ends with the default that stays in use. A
    // fighter runSpeed of -1 is reported as "fighter.runSpeed" must be a number above 0, not -1.
    Platform::Log::Error("GameSettings: \"" + std::string(path) + std::string(key) + "\" must be a number " +
                         (allowMinimum ? "of at least " : "above ") + Decimal(minimum) + ", not " + v.dump() +
                         "; using " + Decimal(value));
}

void ReadPositive(const Platform::Json& json, std::string_view path, std::string_view key, float& value,
                  float above = 0) {
    ReadNumber(json, path, key, value, above, false);
}

void ReadAtLeast(const Platform::Json& json, std::string_view path, std::string_view key, float& value,
                 float minimum) {
    ReadNumber(json, path, key, value, minimum, true);
}
}  // namespace

// Does not return null: with no current engine, or no asset loaded, it warns and hands out a
// default-built object.
std::shared_ptr<const GameSettings> GameSettings::Load() {
    Platform::Engine* engine = Platform::Engine::Current();
    std::shared_ptr<const GameSettings> settings =
        engine ? engine->GetResources().Load<GameSettings>(kResourcesPath) : nullptr;
    if (settings) return settings;
    Platform::Log::Warning(std::string("GameSettings: no '") + kResourcesPath +
                           "' asset in the resources folder; using the defaults");
    return std::make_shared<GameSettings>();
}

// Reads over the defaults already in the object, so a file may give just the values it changes. A
// refused value does not fail the load, as the result is true either way.
bool GameSettings::FromJson(const Platform::Json& json) {
    ReadAtLeast(json, "", "interstitialTime", interstitialTime, 0);
    if (json.contains("fighter")) {
        const Platform::Json& f = json["fighter"];
        ReadPositive(f, "fighter.", "baseForce", fighter.baseForce);
        // baseForce must be read first, because it is the floor for this value: with a baseForce
        // of 5, a maxForce of 5 is taken and 4 is refused.
        ReadAtLeast(f, "fighter.", "maxForce", fighter.maxForce, fighter.baseForce);
        ReadPositive(f, "fighter.", "runSpeed", fighter.runSpeed);
        ReadPositive(f, "fighter.", "walkSpeed", fighter.walkSpeed);
        ReadPositive(f, "fighter.", "wallCheckerViewRadius", fighter.wallCheckerViewRadius);
        ReadPositive(f, "fighter.", "minForce", fighter.minForce);
        ReadAtLeast(f, "fighter.", "maxAutoForce", fighter.maxAutoForce, fighter.minForce);
    }
    if (json.contains("bot")) {
        const Platform::Json& b = json["bot"];
        ReadPositive(b, "bot.", "minForce", bot.minForce);
        // The same order matters here: the bot's minForce, just read, is the lowest maxForce
        // accepted.
        ReadAtLeast(b, "bot.", "maxForce", bot.maxForce, bot.minForce);
        ReadPositive(b, "bot.", "runSpeed", bot.runSpeed);
        ReadPositive(b, "bot.", "walkSpeed", bot.walkSpeed);
        ReadPositive(b, "bot.", "wallCheckerViewRadius", bot.wallCheckerViewRadius);
    }
    if (json.contains("snowBall")) {
        const Platform::Json& s = json["snowBall"];
        ReadPositive(s, "snowBall.", "mass", snowBall.mass);
        // Zero is allowed for the gravity scale, while mass and radius must be above it.
        ReadAtLeast(s, "snowBall.", "gravityScale", snowBall.gravityScale, 0);
        ReadPositive(s, "snowBall.", "radius", snowBall.radius);
    }
    ReadPositive(json, "", "pickupSpin", pickupSpin);
    ReadPositive(json, "", "wallPieceForce", wallPieceForce);
    return true;
}

}  // namespace Game
