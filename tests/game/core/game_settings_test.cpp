// The game's tunables: each has a range, and a value outside it, of another type or missing is named
// in one line with the default it keeps, while the rest of the asset stands.
#include "game/core/game_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/json/json.h"

using Game::GameSettings;
using Platform::Json;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

// The asset as shipped, every tunable at a value of its own inside its range.
Json Shipped() {
    return Json::parse(R"({
      "type": "GameSettings", "interstitialTime": 40,
      "fighter": {"baseForce": 8, "maxForce": 17, "runSpeed": 2.1, "walkSpeed": 3.9,
                  "wallCheckerViewRadius": 0.9, "minForce": 10, "maxAutoForce": 15},
      "bot": {"minForce": 9, "maxForce": 15, "runSpeed": 2.1, "walkSpeed": 3.9, "wallCheckerViewRadius": 0.9},
      "snowBall": {"mass": 0.021, "gravityScale": 0.21, "radius": 0.17},
      "pickupSpin": 3.9, "wallPieceForce": 890})");
}

int Lines(const LogCapture& log) {
    return log.Count(LogLevel::Error) + log.Count(LogLevel::Warning);
}

// Sets `path` ("snowBall.mass") in `json` to `value`; a null `value` with `remove` takes the key out.
void Put(Json& json, const std::string& path, const Json& value, bool remove = false) {
    const size_t dot = path.find('.');
    Json& group = dot == std::string::npos ? json : json[path.substr(0, dot)];
    const std::string key = dot == std::string::npos ? path : path.substr(dot + 1);
    if (remove)
        group.erase(key);
    else
        group[key] = value;
}

TEST(GameSettingsTest, EveryTunableIsReadFromTheAssetWithoutAWord) {
    LogCapture log;
    GameSettings settings;
    ASSERT_TRUE(settings.FromJson(Shipped()));
    EXPECT_EQ(Lines(log), 0);
    EXPECT_FLOAT_EQ(settings.interstitialTime, 40);
    EXPECT_FLOAT_EQ(settings.fighter.maxAutoForce, 15);
    EXPECT_FLOAT_EQ(settings.bot.wallCheckerViewRadius, 0.9f);
    EXPECT_FLOAT_EQ(settings.snowBall.mass, 0.021f);
    EXPECT_FLOAT_EQ(settings.wallPieceForce, 890);
    // Every tunable in the table was read: none is left at its default.
    GameSettings defaults;
    for (const auto& group : GameSettings::Tunables())
        for (const auto& range : group.values)
            EXPECT_NE(range.value(settings), range.value(defaults)) << group.name << "." << range.key;
}

// Each tunable in turn, with each kind of bad value: one line names it (with the value and the
// default kept), the tunable keeps its default and every other one is read.
TEST(GameSettingsTest, EachTunableOutOfRangeOfAnotherTypeOrMissingIsNamedAndKeepsItsDefault) {
    const struct {
        const char* what;
        Json value;  // null with `remove`: the key is missing
        bool remove = false;
    } bad[] = {
        {"far too big", 1e9},
        {"inf as a float", 1e39},
        {"too small", -1e-30},
        {"a text", "12"},
        {"null", nullptr},
        {"a list", Json::array({1})},
        {"an object", Json::object()},
        {"true", true},
        {"missing", nullptr, true},
    };
    GameSettings defaults;
    for (const auto& group : GameSettings::Tunables()) {
        for (const auto& range : group.values) {
            const std::string path = group.name.empty()
                                         ? std::string(range.key)
                                         : std::string(group.name) + "." + std::string(range.key);
            for (const auto& b : bad) {
                SCOPED_TRACE(path + " " + b.what);
                Json json = Shipped();
                Put(json, path, b.value, b.remove);
                LogCapture log;
                GameSettings settings;
                ASSERT_TRUE(settings.FromJson(json));
                ASSERT_EQ(Lines(log), 1);
                const LogLevel level = b.remove ? LogLevel::Warning : LogLevel::Error;
                EXPECT_TRUE(log.Contains(level, "\"" + path + "\"")) << log.Messages(level).at(0);
                EXPECT_TRUE(log.Contains(level, "using ")) << log.Messages(level).at(0);
                // The one it names kept its default.
                GameSettings shipped;
                shipped.FromJson(Shipped());
                EXPECT_EQ(range.value(settings), range.value(defaults));
                for (const auto& other : GameSettings::Tunables()) {
                    for (const auto& o : other.values) {
                        if (&o == &range) continue;
                        EXPECT_EQ(o.value(settings), o.value(shipped)) << other.name << "." << o.key;
                    }
                }
            }
        }
    }
}

TEST(GameSettingsTest, EachTunableTakesBothEndsOfItsRangeAndNothingPastThem) {
    for (const auto& group : GameSettings::Tunables()) {
        for (const auto& range : group.values) {
            const std::string path = group.name.empty()
                                         ? std::string(range.key)
                                         : std::string(group.name) + "." + std::string(range.key);
            SCOPED_TRACE(path);
            EXPECT_LT(range.minimum, range.maximum);
            GameSettings defaults;
            const float standard = range.value(defaults);
            EXPECT_GE(standard, range.minimum);
            EXPECT_LE(standard, range.maximum);
            for (double end : {range.minimum, range.maximum}) {
                Json json = Json::object();
                Put(json, path, end);
                // The other bound of a pair follows, so only this value is in question.
                GameSettings settings;
                LogCapture log;
                settings.FromJson(json);
                EXPECT_FALSE(log.Contains(LogLevel::Error, "\"" + path + "\" must")) << end;
            }
            for (double past : {range.minimum - (range.maximum - range.minimum) * 0.01,
                                range.maximum + (range.maximum - range.minimum) * 0.01}) {
                Json json = Json::object();
                Put(json, path, past);
                GameSettings settings;
                LogCapture log;
                settings.FromJson(json);
                EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + path + "\" must")) << past;
                EXPECT_EQ(range.value(settings), standard);
            }
        }
    }
}

TEST(GameSettingsTest, AGroupThatIsNotAnObjectIsNamedOnceAndItsValuesKeepTheirDefaults) {
    for (const char* group : {"fighter", "bot", "snowBall"}) {
        for (const Json& value : {Json("strong"), Json(nullptr), Json::array({9, 18}), Json(3)}) {
            SCOPED_TRACE(std::string(group) + " " + value.dump());
            Json json = Shipped();
            json[group] = value;
            LogCapture log;
            GameSettings settings;
            ASSERT_TRUE(settings.FromJson(json));
            ASSERT_EQ(Lines(log), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + std::string(group) + "\" must be an object"));
            EXPECT_FLOAT_EQ(settings.interstitialTime, 40);  // the rest stands
        }
        Json json = Shipped();
        json.erase(group);
        LogCapture log;
        GameSettings settings;
        settings.FromJson(json);
        ASSERT_EQ(Lines(log), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + std::string(group) + "\" is missing"));
    }
}

// The upper bound of a pair below its lower bound is the one named; the lower one is never blamed for it.
TEST(GameSettingsTest, AnUpperBoundBelowItsLowerBoundIsNamedAndRaisedToIt) {
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {{"fighter.baseForce", "fighter.maxForce"},
                 {"fighter.minForce", "fighter.maxAutoForce"},
                 {"bot.minForce", "bot.maxForce"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.upper);
        Json json = Shipped();
        Put(json, p.lower, 25);
        Put(json, p.upper, 20);
        LogCapture log;
        GameSettings settings;
        settings.FromJson(json);
        ASSERT_EQ(Lines(log), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + std::string(p.upper) + "\" (20) is below \"" +
                                                      std::string(p.lower) + "\" (25); using 25"));
    }
    // A lower bound out of its range is named itself, and the upper one, now above it, is left alone.
    Json json = Shipped();
    Put(json, "fighter.baseForce", 1e9);
    LogCapture log;
    GameSettings settings;
    settings.FromJson(json);
    ASSERT_EQ(Lines(log), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"fighter.baseForce\" must be a number from 2 to 30"));
    EXPECT_FLOAT_EQ(settings.fighter.baseForce, GameSettings().fighter.baseForce);
    EXPECT_FLOAT_EQ(settings.fighter.maxForce, 17);
}

TEST(GameSettingsTest, AMisspeltKeyIsNamedAsNoSetting) {
    Json json = Shipped();
    json["fighter"]["walkSpeeed"] = 5;
    json["snowBal"] = Json::object();
    LogCapture log;
    GameSettings settings;
    settings.FromJson(json);
    ASSERT_EQ(Lines(log), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"fighter.walkSpeeed\" is not a setting of the game"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"snowBal\" is not a setting of the game"));
}

}  // namespace
