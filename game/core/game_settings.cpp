// GameSettings: reading the asset against the table of tunables, each with the range it works in.
#include "game/core/game_settings.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"

namespace Game {

namespace {
std::string Decimal(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string Quoted(std::string_view group, std::string_view key) {
    return "\"" + (group.empty() ? std::string(key) : std::string(group) + "." + std::string(key)) + "\"";
}

void Complain(Platform::LogLevel level, const std::string& what, double fallback) {
    Platform::Log::Write(level, "GameSettings: " + what + "; using " + Decimal(fallback));
}

// Reads `json[key]` into `value` when it is a finite number in [minimum, maximum]; anything else (out of
// range, inf, text, null, a list, missing) is named in one line and the default kept.
void ReadInRange(const Platform::Json& group, std::string_view groupName, const GameSettingsRange& range,
                 float& value) {
    const std::string name = Quoted(groupName, range.key);
    if (!group.contains(range.key)) {
        Complain(Platform::LogLevel::Warning, name + " is missing", value);
        return;
    }
    const Platform::Json& v = group[std::string(range.key)];
    // Read wide: 1e39 as a float is inf, and a narrower read would pass it on as a number.
    const double number = v.is_number() ? v.get<double>() : NAN;
    if (std::isfinite(number) && number >= range.minimum && number <= range.maximum) {
        value = static_cast<float>(number);
        return;
    }
    Complain(Platform::LogLevel::Error,
             name + " must be a number from " + Decimal(range.minimum) + " to " + Decimal(range.maximum) +
                 ", not " + v.dump(),
             value);
}

// A lower bound that the upper one must not go below: the upper is named and raised to meet it.
void KeepOrdered(std::string_view groupName, std::string_view lowerKey, float lower,
                 std::string_view upperKey, float& upper) {
    if (upper >= lower) return;
    Complain(Platform::LogLevel::Error,
             Quoted(groupName, upperKey) + " (" + Decimal(upper) + ") is below " +
                 Quoted(groupName, lowerKey) + " (" + Decimal(lower) + ")",
             lower);
    upper = lower;
}
}  // namespace

const std::vector<GameSettingsGroup>& GameSettings::Tunables() {
    // Ranges the game still plays in: a throw must be able to reach the far half and no further than
    // a ball can be seen, a walk must end, a spin and a wall's burst must stay on the screen.
    static const std::vector<GameSettingsGroup> groups = {
        {"",
         {{"interstitialTime", 0, 3600, [](GameSettings& s) -> float& { return s.interstitialTime; }},
          {"pickupSpin", 0, 30, [](GameSettings& s) -> float& { return s.pickupSpin; }},
          {"wallPieceForce", 0, 5000, [](GameSettings& s) -> float& { return s.wallPieceForce; }}}},
        {"fighter",
         {{"baseForce", 2, 30, [](GameSettings& s) -> float& { return s.fighter.baseForce; }},
          {"maxForce", 2, 30, [](GameSettings& s) -> float& { return s.fighter.maxForce; }},
          {"runSpeed", 0.5, 8, [](GameSettings& s) -> float& { return s.fighter.runSpeed; }},
          {"walkSpeed", 0.5, 20, [](GameSettings& s) -> float& { return s.fighter.walkSpeed; }},
          {"wallCheckerViewRadius", 0.2, 4,
           [](GameSettings& s) -> float& { return s.fighter.wallCheckerViewRadius; }},
          {"minForce", 2, 30, [](GameSettings& s) -> float& { return s.fighter.minForce; }},
          {"maxAutoForce", 2, 30, [](GameSettings& s) -> float& { return s.fighter.maxAutoForce; }}}},
        {"bot",
         {{"minForce", 2, 30, [](GameSettings& s) -> float& { return s.bot.minForce; }},
          {"maxForce", 2, 30, [](GameSettings& s) -> float& { return s.bot.maxForce; }},
          {"runSpeed", 0.5, 8, [](GameSettings& s) -> float& { return s.bot.runSpeed; }},
          {"walkSpeed", 0.5, 20, [](GameSettings& s) -> float& { return s.bot.walkSpeed; }},
          {"wallCheckerViewRadius", 0.2, 4,
           [](GameSettings& s) -> float& { return s.bot.wallCheckerViewRadius; }}}},
        {"snowBall",
         {{"mass", 0.01, 0.04, [](GameSettings& s) -> float& { return s.snowBall.mass; }},
          {"gravityScale", 0.1, 0.5, [](GameSettings& s) -> float& { return s.snowBall.gravityScale; }},
          {"radius", 0.05, 0.5, [](GameSettings& s) -> float& { return s.snowBall.radius; }}}},
    };
    return groups;
}

std::shared_ptr<const GameSettings> GameSettings::Load() {
    Platform::Engine* engine = Platform::Engine::Current();
    std::shared_ptr<const GameSettings> settings =
        engine ? engine->GetResources().Load<GameSettings>(kResourcesPath) : nullptr;
    if (settings) return settings;
    if (engine)
        engine->GetResources().ReportMissing("GameSettings", kResourcesPath, "using the built-in defaults",
                                             Platform::LogLevel::Warning);
    return std::make_shared<GameSettings>();
}

bool GameSettings::FromJson(const Platform::Json& json) {
    for (const GameSettingsGroup& group : Tunables()) {
        const Platform::Json* values = &json;
        if (!group.name.empty()) {
            const std::string name = "\"" + std::string(group.name) + "\"";
            if (!json.contains(group.name)) {
                Platform::Log::Warning("GameSettings: " + name +
                                       " is missing; using the defaults of its values");
                continue;
            }
            values = &json[std::string(group.name)];
            if (!values->is_object()) {
                Platform::Log::Error("GameSettings: " + name + " must be an object of values, not " +
                                     values->dump() + "; using the defaults of its values");
                continue;
            }
        }
        for (const GameSettingsRange& range : group.values)
            ReadInRange(*values, group.name, range, range.value(*this));
        // A key nobody reads is most likely a misspelt one, whose value would be lost without a word.
        for (const auto& item : values->items()) {
            // A plain name, not a structured binding: the browser's compiler cannot capture those.
            const std::string& key = item.key();
            const bool known =
                (group.name.empty() &&
                 (key == "type" || std::any_of(Tunables().begin(), Tunables().end(),
                                               [&](const GameSettingsGroup& g) { return g.name == key; }))) ||
                std::any_of(group.values.begin(), group.values.end(),
                            [&](const GameSettingsRange& r) { return r.key == key; });
            if (!known)
                Platform::Log::Warning("GameSettings: " + Quoted(group.name, key) +
                                       " is not a setting of the game; it is ignored");
        }
    }
    KeepOrdered("fighter", "baseForce", fighter.baseForce, "maxForce", fighter.maxForce);
    KeepOrdered("fighter", "minForce", fighter.minForce, "maxAutoForce", fighter.maxAutoForce);
    KeepOrdered("bot", "minForce", bot.minForce, "maxForce", bot.maxForce);
    return true;
}

}  // namespace Game
