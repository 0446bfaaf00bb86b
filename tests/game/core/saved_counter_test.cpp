// The saved counters: an edited value outside a counter's range reads as its nearest bound with one
// warning and shows so on screen, and a counter at its bound stays there through every flow that adds.
#include "game/core/saved_counter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "game/fighters/bot_controller.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/sdk_doubles.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::LogLevel;
using Platform::Prefs;

class SavedCounterTest : public GameFixture {
protected:
    // Searches for the key inside double quotes, so a longer key that merely contains this one
    // does not count. Adding the bool of each comparison gives the number of matching messages,
    // and a message that names the key twice still adds one.
    int WarningsNaming(std::string_view key) {
        std::string quoted = "\"";
        quoted.append(key).append("\"");
        int n = 0;
        for (const auto& line : log().Messages(LogLevel::Warning))
            n += line.find(quoted) != std::string::npos;
        return n;
    }
    static std::string TextOf(const Platform::Ref<Platform::Text>& text) { return text->GetText(); }
};

TEST_F(SavedCounterTest, ACounterSavedOutsideItsRangeReadsAsItsNearestBoundWithOneWarning) {
    using Read = std::function<int(const TestScene&)>;
    const Read coins = [](const TestScene& s) { return s.store->Coins(); };
    const Read keys = [](const TestScene& s) { return s.store->KeysCount(); };
    const Read level = [](const TestScene& s) { return s.game->CurrentLevel(); };
    const Read plays = [](const TestScene& s) { return s.game->LevelCount(); };
    const Read loops = [](const TestScene& s) { return s.game->LevelLoop(); };
    const Read days = [](const TestScene& s) { return s.game->CountOfDaysInGame(); };
    // Each counter is pushed past at least one end of its range. The floor is 0 except for
    // LevelLoop, whose saved 0 must read as 1. The level text shows one more than the counter, so
    // a saved -7 reads as 0 and shows "LEVEL 1", while the top bound of 999999999 shows "LEVEL
    // 1000000000".
    const struct {
        const char* key;
        int32_t saved;
        Read read;
        int expected;
        // The screen's text of it ("" when it shows nowhere at the level start).
        std::function<std::string(const TestScene&)> shown;
        std::string expectedShown;
    } cases[] = {
        {"Coins", -5, coins, 0, [](const TestScene& s) { return TextOf(s.ui->_mainCoinsText); }, "0"},
        {"Coins", INT32_MAX, coins, kMaxCounter,
         [](const TestScene& s) { return TextOf(s.ui->_mainCoinsText); }, "999999999"},
        {"KeysCount", -1, keys, 0, [](const TestScene& s) { return TextOf(s.ui->_mainKeyText); }, "0"},
        {"KeysCount", INT32_MAX, keys, kMaxCounter,
         [](const TestScene& s) { return TextOf(s.ui->_mainKeyText); }, "999999999"},
        {"CurrentLevel", INT32_MAX, level, kMaxCounter,
         [](const TestScene& s) { return TextOf(s.ui->_levelText); }, "LEVEL 1000000000"},
        {"CurrentLevel", -7, level, 0, [](const TestScene& s) { return TextOf(s.ui->_levelText); },
         "LEVEL 1"},
        {"LevelCount", INT32_MIN, plays, 0, nullptr, ""},
        {"LevelCount", INT32_MAX, plays, kMaxCounter, nullptr, ""},
        {"LevelLoop", 0, loops, 1, nullptr, ""},
        {"LevelLoop", INT32_MAX, loops, kMaxCounter, nullptr, ""},
        {"CountOfDaysInGame", -1, days, 0, nullptr, ""},
        {"CountOfDaysInGame", INT32_MAX, days, kMaxCounter, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " saved as " + std::to_string(c.saved));
        RestartGame();
        Prefs::DeleteAll();
        // The log is emptied after the restart and before the bad value is written, so the warning
        // count at the end of the loop belongs to this case alone.
        log().Clear();
        Prefs::SetInt("IsFirstLaunchGame", 1);
        // A first launch dated now means that no new day is due, so the day counter is read just
        // as it was saved. The next test dates it 25 hours back to get the opposite.
        Prefs::SetString("FirstLaunchGameDate", Platform::JsonText::FromDateTime(Now()));
        // Goes straight into the prefs, past the game's own writers, so the out-of-range number is
        // really what the scene finds when it reads the key.
        Prefs::SetInt(c.key, c.saved);
        const TestScene scene = BuildTestScene();
        Advance(1);
        EXPECT_EQ(c.read(scene), c.expected);
        EXPECT_EQ(c.read(scene), c.expected) << "read again";
        // A row with nullptr here holds an empty std::function, which tests false. Calling it
        // would throw std::bad_function_call, so the check has to come first.
        if (c.shown) {
            EXPECT_EQ(c.shown(scene), c.expectedShown);
        }
        EXPECT_EQ(WarningsNaming(c.key), 1) << "one warning, however often it is read";
        // The message must also carry the raw number, such as -5, and not just the bound that
        // replaced it.
        EXPECT_TRUE(log().Contains(LogLevel::Warning, std::to_string(c.saved)));
        EXPECT_EQ(Prefs::GetInt(c.key), c.saved) << "the saved value stays until the game writes the key";
    }
}

TEST_F(SavedCounterTest, CountersAtTheirBoundStayThereThroughEveryFlowThatAdds) {
    auto sdk = std::make_unique<ThreadedAdsSdk>();
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so `ads` stays usable for as long as the installed owner keeps it.
    ThreadedAdsSdk& ads = *sdk;
    Platform::Ads::Install(std::move(sdk));
    ads.videoLoaded = true;
    // Ten short of the bound leaves room to see one coin added normally, to kMaxCounter - 9,
    // before the win runs into the cap.
    Prefs::SetInt("Coins", kMaxCounter - 10);
    Prefs::SetInt("KeysCount", kMaxCounter);
    Prefs::SetInt("CurrentLevel", kMaxCounter);
    Prefs::SetInt("LevelIndex", 3);
    Prefs::SetInt("LevelCount", kMaxCounter);
    Prefs::SetInt("CountOfDaysInGame", kMaxCounter);
    Prefs::SetInt("IsFirstLaunchGame", 1);
    Prefs::SetString("FirstLaunchGameDate", Platform::JsonText::FromDateTime(Now() - std::chrono::hours(25)));
    TestSceneOptions options;
    options.withAds = true;
    TestScene scene = BuildTestScene(options);
    Advance(3);
    GameController& game = *scene.game;
    Store& store = *scene.store;
    EXPECT_EQ(game.CountOfDaysInGame(), kMaxCounter) << "a new day at the bound";
    EXPECT_EQ(scene.ui->_levelText->GetText(), "LEVEL 1000000000");

    Click(*scene.hud.tapToStart);
    QuietAllBut(game, nullptr);
    EXPECT_EQ(game.LevelCount(), kMaxCounter) << "a match started at the bound";
    store.KeyIncreases();
    EXPECT_EQ(store.KeysCount(), kMaxCounter) << "a key picked up at the bound";
    store.CoinIncreases();
    EXPECT_EQ(store.Coins(), kMaxCounter - 9);

    // Felling the whole list wins the match. Ten coins a level at this level is about
    // 10,000,000,000, far past what an int holds, so the product has to be capped before it is
    // added. The sum with the 999999990 coins already there would be 1999999989, which fits an int
    // but not the counter, so it is capped too.
    for (const auto& bot : game.BotControllerList) bot->Dead({0, 0, 1});
    ASSERT_TRUE(game.IsWin());
    EXPECT_EQ(scene.ui->_winCoinsText->GetText(), "+999999999") << "ten coins a level, capped";
    EXPECT_EQ(store.Coins(), kMaxCounter);
    EXPECT_EQ(game.CurrentLevel(), kMaxCounter) << "the level after the last one there can be";

    // The bonus depends on the video: the click shows it, the double plays it to its end, and a
    // frame passes before the coins are checked. Five times 999999999 would be 4999999995, again
    // too large for an int.
    Click(*scene.hud.x5);
    ASSERT_EQ(ads.videosShown, 1);
    ads.WatchToTheEnd();
    Tick();
    EXPECT_EQ(store.Coins(), kMaxCounter);
    EXPECT_EQ(scene.ui->_winCoinsText->GetText(), "+999999999") << "five times a win, capped";
    EXPECT_EQ(scene.ui->_mainCoinsText->GetText(), "999999999");
    EXPECT_EQ(log().Count(LogLevel::Warning), 0) << "a counter at its bound is no bad value";
}

TEST(CappedArithmetic, SumsAndProductsStopAtTheBoundsInsteadOfOverflowing) {
    const struct {
        int result;
        int expected;
    } cases[] = {
        {CappedSum(INT32_MAX, 1), kMaxCounter},
        {CappedSum(kMaxCounter, 1), kMaxCounter},
        {CappedSum(kMaxCounter - 1, 1), kMaxCounter},
        {CappedSum(3, -3), 0},
        {CappedSum(0, -3), 0},
        {CappedSum(INT32_MIN, -1), 0},
        {CappedSum(0, 0, 1), 1},
        {CappedProduct(INT32_MAX, 10), kMaxCounter},
        {CappedProduct(INT32_MIN, 10), 0},
        {CappedProduct(7, 5), 35},
    };
    // All results were computed while the table was built, so the index is the only clue to a
    // failing row. It counts from zero: "case 3" is CappedSum(3, -3).
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;
}

}  // namespace
}  // namespace GameTesting
