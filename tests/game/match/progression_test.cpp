// Saved progress: the fresh install, the advance through the settings, the switch to random levels,
// the random passes, the day count, and saved values the game cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "game/fighters/character_controller.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::LogLevel;
using Platform::Prefs;
using std::chrono::hours;

// Checks how saved progress is read at a start, moved on by wins and repaired or kept when it
// makes no sense. Most tests write Prefs, build a scene, run a frame and then compare the game's
// getters, the stored values and the logged warnings. RestartGame followed by a new scene stands
// for the next launch: Prefs carry over, and AdvanceClock in between decides how much time has
// passed. Tests that loop over cases wipe Prefs first, and those that count warnings clear the log
// too, so that no case sees the one before it.
class ProgressionTest : public GameFixture {
protected:
    // One won level: the win, then the next level start.
    static void Win(GameController& game) {
        game.GameOver(true);
        game.StartGame();
    }
    // Counts warning lines, not mentions: a line that names the key twice adds one. The quotes
    // keep a key from matching inside a longer word. The const_cast is there because this helper
    // is const, and it only reads the messages.
    int WarningsNaming(std::string_view key) const {
        int n = 0;
        std::string quoted = "\"";
        quoted.append(key).append("\"");
        for (const auto& line : const_cast<ProgressionTest*>(this)->log().Messages(LogLevel::Warning))
            n += line.find(quoted) != std::string::npos;
        return n;
    }
};

TEST_F(ProgressionTest, AFreshInstallStartsAtLevelOneInSnowAndStampsItsFirstLaunch) {
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    // CurrentLevel counts from 0 and the label from 1, hence "LEVEL 1" for level 0.
    EXPECT_EQ(game.CurrentLevel(), 0);
    EXPECT_EQ(game.LevelIndex(), 0);
    EXPECT_EQ(game.CurrentLevelSetting(), LevelSetting::Snow);
    EXPECT_EQ(game.LevelLoop(), 1);
    EXPECT_FALSE(game.AllLevelsComplite());
    EXPECT_EQ(scene.ui->_levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(game.IsFirstLaunchGame(), 1);
    // The stamp is compared with the fixture's clock, so the text form must give back the same
    // moment it was made from.
    EXPECT_EQ(Platform::JsonText::ToDateTime(game.FirstLaunchGameDateString()), Now());
    EXPECT_EQ(game.CountOfDaysInGame(), 0);
}

TEST_F(ProgressionTest, TwentyFiveWinsWalkTheFiveSettingsThenTurnToRandomLevelsInSnow) {
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    for (int level = 1; level <= 25; ++level) {
        // Integer division gives five levels to each setting: levels 1 to 5 give 0, level 6 gives
        // 1 and level 25 gives 4. The order of LevelSetting's values is therefore part of what is
        // tested.
        EXPECT_EQ(game.CurrentLevelSetting(), static_cast<LevelSetting>((level - 1) / 5))
            << "level " << level;
        EXPECT_EQ(game.LevelIndex(), level - 1);
        EXPECT_FALSE(game.AllLevelsComplite());
        Win(game);
        Tick();
    }
    EXPECT_EQ(game.CurrentLevel(), 25);
    EXPECT_TRUE(game.AllLevelsComplite());
    EXPECT_EQ(game.LevelLoop(), 2);
    // ASSERT, because back() below must not be called on an empty list.
    ASSERT_EQ(game.PassedRandomLevels().size(), 1u);
    EXPECT_EQ(game.CurrentSettingIndex(), 0) << "winning level 25 wraps the setting to Snow";
    EXPECT_EQ(game.LevelIndex(), game.PassedRandomLevels().back()) << "the random level is the one built";
    EXPECT_EQ(Prefs::GetString("PassedRandomLevels"),
              Platform::JsonText::FromIntList(game.PassedRandomLevels()));
}

TEST_F(ProgressionTest, ARandomPassPlaysEveryLevelOnceAndTheTwentySixthDrawStartsANewPass) {
    // The state that 25 wins leave behind, with level index 7 as the first draw of the pass.
    Prefs::SetInt("CurrentLevel", 25);
    Prefs::SetInt("LevelIndex", 25);
    Prefs::SetInt("AllLevelsComplite", 1);
    Prefs::SetInt("LevelLoop", 2);
    Prefs::SetString("PassedRandomLevels", "[7]");
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    // In random mode the last entry of the pass decides the level; the saved LevelIndex of 25 is
    // not used.
    EXPECT_EQ(game.LevelIndex(), 7);
    std::set<int> played{game.LevelIndex()};
    // The saved 7 and 24 draws make 25 levels, the whole pass. One repeat would leave the set
    // below 25.
    for (int win = 0; win < 24; ++win) {
        Win(game);
        Tick();
        EXPECT_EQ(game.LevelIndex(), game.PassedRandomLevels().back());
        played.insert(game.LevelIndex());
        EXPECT_EQ(game.LevelLoop(), 2);
    }
    EXPECT_EQ(played.size(), 25u) << "no level repeats within a pass";
    EXPECT_EQ(game.CurrentLevel(), 49);
    // The 26th draw finds no level left, so the loop count rises and the list starts again with
    // just the new draw.
    Win(game);
    EXPECT_EQ(game.LevelLoop(), 3);
    EXPECT_EQ(game.PassedRandomLevels().size(), 1u);
}

TEST_F(ProgressionTest, ARestartInRandomModeRebuildsTheSameRandomLevel) {
    Prefs::SetInt("AllLevelsComplite", 1);
    // The last entry, 8, is the level being played. Loading must not draw another, or the second
    // launch would show a longer list and a different level.
    Prefs::SetString("PassedRandomLevels", "[3,19,8]");
    {
        TestScene scene = BuildTestScene();
        Tick();
        EXPECT_EQ(scene.game->LevelIndex(), 8);
    }
    RestartGame();
    TestScene scene = BuildTestScene();
    Tick();
    EXPECT_EQ(scene.game->LevelIndex(), 8);
    EXPECT_EQ(scene.game->BotControllerList.size(), 6u) << "level 9's six bots";
    EXPECT_EQ(scene.game->PassedRandomLevels(), (std::vector<int>{3, 19, 8}));
}

TEST_F(ProgressionTest, ADayIsCountedOnlyAtAStartAtLeastTwentyFourHoursAfterTheStamp) {
    const struct {
        hours later;
        int days;
        bool stampMoves;
    } cases[] = {
        {hours(23), 0, false}, {hours(25), 1, true}, {hours(24 * 9), 1, true}, {hours(-25), 0, false}};
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        // Each case starts from the same moment, since the one before it has moved the clock.
        SetNow(Platform::DateTime(std::chrono::milliseconds(1798027200000LL)));
        {
            // With Prefs wiped this is a first launch, which writes the stamp that the second
            // launch is measured against.
            BuildTestScene();
            Tick();
        }
        const std::string stamp = Prefs::GetString("FirstLaunchGameDate");
        RestartGame();
        // The clock must move before the second scene is built, because the day is counted at the
        // start.
        AdvanceClock(c.later);
        BuildTestScene();
        Tick();
        EXPECT_EQ(Prefs::GetInt("CountOfDaysInGame"), c.days) << c.later.count() << " h";
        EXPECT_EQ(Prefs::GetString("FirstLaunchGameDate") != stamp, c.stampMoves) << c.later.count() << " h";
        RestartGame();
    }
}

// Each saved value below names something the game does not have: one warning, play on, keep the text.
TEST_F(ProgressionTest, ALevelIndexOutsideTheTablesBuildsTheNearestLevelAndIsKept) {
    Prefs::SetInt("LevelIndex", 99);
    TestScene scene = BuildTestScene();
    Tick();
    // Index 99 is past the last row, so row 24 is built while the saved 99 stays as it was.
    EXPECT_EQ(scene.game->BotControllerList.size(), 3u) << "level 25's three bosses";
    EXPECT_EQ(Prefs::GetInt("LevelIndex"), 99);
    // A second start meets the same bad value again; the count below shows that it is not reported
    // twice.
    scene.game->StartGame();
    EXPECT_EQ(WarningsNaming("LevelIndex"), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "99"));
}

TEST_F(ProgressionTest, ASettingIndexOutsideTheSettingsPlaysTheNearestSettingUntilTheNextWinWritesIt) {
    // The settings run from 0 to 4, so 7 is taken as 4, the last one.
    Prefs::SetInt("CurrentSettingIndex", 7);
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    EXPECT_EQ(game.CurrentLevelSetting(), LevelSetting::RoundRocks);
    EXPECT_EQ(scene.levels->CurrentLevel()->Name(), "Environment 4");
    EXPECT_EQ(Prefs::GetInt("CurrentSettingIndex"), 7);
    game.StartGame();
    EXPECT_EQ(WarningsNaming("CurrentSettingIndex"), 1);
    // Until here the saved value was still 7; the win is the first step that replaces it.
    Win(game);
    EXPECT_EQ(Prefs::GetInt("CurrentSettingIndex"), 0) << "the win's advance wraps the setting it writes";
}

TEST_F(ProgressionTest, ARandomPassThatIsNoListOfDistinctLevelsPlaysItsNearestValidPass) {
    const struct {
        const char* saved;
        std::vector<int> pass;
    } cases[] = {{"not json", {0}}, {"[]", {0}}, {"[3,3,40,5]", {3, 5}}, {"{\"a\":1}", {0}}, {"[2,-1]", {2}}};
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        Prefs::SetInt("AllLevelsComplite", 1);
        Prefs::SetString("PassedRandomLevels", c.saved);
        // Cleared for each case, so that the count of one warning belongs to this text alone.
        log().Clear();
        {
            TestScene scene = BuildTestScene();
            Tick();
            EXPECT_EQ(scene.game->PassedRandomLevels(), c.pass) << c.saved;
            EXPECT_EQ(scene.game->LevelIndex(), c.pass.back()) << c.saved;
            EXPECT_EQ(WarningsNaming("PassedRandomLevels"), 1) << c.saved;
            EXPECT_EQ(Prefs::GetString("PassedRandomLevels"), c.saved);
        }
        RestartGame();
    }
}

TEST_F(ProgressionTest, AnUnreadableFirstLaunchStampCountsNoDayAndStartsCountingAfresh) {
    Prefs::SetInt("IsFirstLaunchGame", 1);
    // The flag is valid here, so the stamp is the value that gets named. The three days counted so
    // far stay.
    Prefs::SetString("FirstLaunchGameDate", "yesterday");
    Prefs::SetInt("CountOfDaysInGame", 3);
    BuildTestScene();
    Tick();
    EXPECT_EQ(WarningsNaming("FirstLaunchGameDate"), 1);
    EXPECT_EQ(Prefs::GetInt("CountOfDaysInGame"), 3);
    // The new stamp is the present moment, which is why 25 more hours bring the count from 3 to 4
    // below.
    EXPECT_EQ(Platform::JsonText::ToDateTime(Prefs::GetString("FirstLaunchGameDate")), Now());
    RestartGame();
    AdvanceClock(hours(25));
    BuildTestScene();
    Tick();
    EXPECT_EQ(Prefs::GetInt("CountOfDaysInGame"), 4);
}

// A first-launch flag that is not 1 beside a readable stamp is the wrong one of the two: it is named
// and set right, and the stamp, with the days counted from it, stays.
TEST_F(ProgressionTest, ABadFirstLaunchFlagKeepsAReadableStamp) {
    const std::string stamp = Platform::JsonText::FromDateTime(Now() - hours(30));
    const struct {
        const char* what;
        int flag;
        // Defaults to false, so only the last case sets it; there the flag is not written at all,
        // which differs from a stored 0.
        bool missing = false;
    } cases[] = {{"zero", 0}, {"two", 2}, {"negative", -7}, {"missing", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        log().Clear();
        if (!c.missing) Prefs::SetInt("IsFirstLaunchGame", c.flag);
        Prefs::SetString("FirstLaunchGameDate", stamp);
        Prefs::SetInt("CountOfDaysInGame", 5);
        {
            BuildTestScene();
            Tick();
        }
        EXPECT_EQ(WarningsNaming("IsFirstLaunchGame"), 1);
        EXPECT_EQ(Prefs::GetInt("IsFirstLaunchGame"), 1);
        // The 30 hours since the stamp count their day, from the stamp that was kept.
        EXPECT_EQ(Prefs::GetInt("CountOfDaysInGame"), 6);
        // Counting the day moves the stamp on to the present, so the kept stamp can be seen only
        // through the count going from 5 to 6.
        EXPECT_EQ(Platform::JsonText::ToDateTime(Prefs::GetString("FirstLaunchGameDate")), Now());
        RestartGame();
    }
    // Without a readable stamp a bad flag is a first launch after all, said once.
    Prefs::DeleteAll();
    log().Clear();
    Prefs::SetInt("IsFirstLaunchGame", 9);
    {
        BuildTestScene();
        Tick();
    }
    EXPECT_EQ(WarningsNaming("IsFirstLaunchGame"), 1);
    // A stamp that was never saved is not reported; only the flag of 9 is named.
    EXPECT_EQ(WarningsNaming("FirstLaunchGameDate"), 0);
    EXPECT_EQ(Platform::JsonText::ToDateTime(Prefs::GetString("FirstLaunchGameDate")), Now());
    EXPECT_EQ(Prefs::GetInt("CountOfDaysInGame"), 0);
}

TEST_F(ProgressionTest, AnAppliedSkinWithoutATemplateDressesTheFightersInSkinZero) {
    Prefs::SetInt("AppliedSkinIndex", 42);
    TestScene scene = BuildTestScene();
    Tick();
    // ASSERT guards the access to the first fighter on the next line.
    ASSERT_EQ(scene.game->CharacterControllerList.size(), 1u);
    EXPECT_EQ(scene.game->CharacterControllerList[0]->GetNode().Name(), "Fighter 0");
    EXPECT_EQ(Prefs::GetInt("AppliedSkinIndex"), 42);
    // Dresses the fighters a second time, to show that the skin is named in one warning only.
    scene.game->StartGame();
    EXPECT_EQ(WarningsNaming("AppliedSkinIndex"), 1);
}

}  // namespace
}  // namespace GameTesting
