// Every flow that changes several saved values, killed just before each of its writes in a child
// process: the save the next start reads holds the whole change or none of it, loses no coins or keys,
// and wears nothing it does not own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/fighters/bot_controller.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"
#include "platform/storage/sqlite_store.h"
#include "support/kill_at_write_store.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/sdk_doubles.h"
#include "tests/game/support/test_scene.h"
#include "tests/platform/storage/temp_folder.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Prefs;
using Testing::KillAtWriteStore;

enum class Flow {
    Buy,
    Keys,
    Random,
    Legendary,
    Win,
    LastAuthoredWin,
    FiveTimesReward,
    NewDay,
    FirstLaunch,
    LevelFlag,  // the progress --level writes before the game starts
};

const char* NameOf(Flow flow) {
    switch (flow) {
        case Flow::Buy:
            return "Buy";
        case Flow::Keys:
            return "Keys";
        case Flow::Random:
            return "Random";
        case Flow::Legendary:
            return "Legendary";
        case Flow::Win:
            return "Win";
        case Flow::LastAuthoredWin:
            return "LastAuthoredWin";
        case Flow::FiveTimesReward:
            return "FiveTimesReward";
        case Flow::NewDay:
            return "NewDay";
        case Flow::FirstLaunch:
            return "FirstLaunch";
        case Flow::LevelFlag:
            return "LevelFlag";
    }
    return "?";
}

void PrintTo(Flow flow, std::ostream* out) {
    *out << NameOf(flow);
}

// Every key the game saves, as the file holds it ("-" when absent).
const char* const kSavedKeys[] = {"Coins",
                                  "KeysCount",
                                  "AppliedSkinIndex",
                                  "BoughtSkinsIndexes",
                                  "UnlockedRandomSkinsIndexes",
                                  "ChoseByKeysIndexes",
                                  "ChoseLegendaryIndexes",
                                  "CurrentLevel",
                                  "LevelIndex",
                                  "LevelCount",
                                  "LevelLoop",
                                  "AllLevelsComplite",
                                  "PassedRandomLevels",
                                  "CurrentSettingIndex",
                                  "IsFirstLaunchGame",
                                  "FirstLaunchGameDate",
                                  "CountOfDaysInGame"};
using Save = std::map<std::string, std::string>;

constexpr int32_t kNoInt = INT32_MIN;
constexpr const char* kNoText = "\x01";

Save ReadSave(const std::filesystem::path& file) {
    Save save;
    auto store = Platform::SqliteStore::Open(file);
    if (!store) return {{"error", "the save does not open"}};
    for (const char* key : kSavedKeys) {
        std::string value = "-";
        if (store->HasKey(key)) {
            // A text reads as a number only where it plainly is one, which no saved text here is.
            const int32_t number = store->GetInt(key, kNoInt);
            value = number != kNoInt ? std::to_string(number) : "'" + store->GetString(key, kNoText) + "'";
        }
        save[key] = value;
    }
    return save;
}

int IntIn(const Save& save, const char* key, int absent = 0) {
    const std::string& value = save.at(key);
    return value == "-" ? absent : std::stoi(value);
}

std::vector<int> ListIn(const Save& save, const char* key, const char* absent) {
    std::string value = save.at(key);
    value = value == "-" ? absent : value.substr(1, value.size() - 2);
    return Platform::JsonText::ToIntList(value).value_or(std::vector<int>{});
}

std::string Describe(const Save& save) {
    std::ostringstream text;
    for (const auto& [key, value] : save) text << key << "=" << value << " ";
    return text.str();
}

// What the owned cards of the default test scene are worth, and the skins they let the player wear.
struct Holdings {
    int coinsAndPrices = 0;  // coins + the prices of the bought cards
    int keysAndUnlocks = 0;  // keys + three for each card unlocked by keys
    std::set<int> ownedSkins;
};

Holdings HoldingsOf(const Save& save) {
    const TestSceneOptions layout;
    std::array<std::vector<CardSpec>, 4> pages;
    for (const CardSpec& card : layout.cards) pages[static_cast<size_t>(card.page)].push_back(card);
    const char* records[] = {"BoughtSkinsIndexes", "ChoseByKeysIndexes", "UnlockedRandomSkinsIndexes",
                             "ChoseLegendaryIndexes"};
    Holdings holdings;
    holdings.coinsAndPrices = IntIn(save, "Coins");
    holdings.keysAndUnlocks = IntIn(save, "KeysCount");
    for (int page = 0; page < 4; ++page) {
        for (int position : ListIn(save, records[page], page == 0 ? "[0]" : "[]")) {
            const CardSpec& card = pages[static_cast<size_t>(page)].at(static_cast<size_t>(position));
            holdings.ownedSkins.insert(card.skin);
            if (page == 0) holdings.coinsAndPrices += card.price;
            if (page == 1) holdings.keysAndUnlocks += Store::kKeysToUnlock;
        }
    }
    return holdings;
}

class KillAtEveryWriteTest : public GameFixture, public ::testing::WithParamInterface<Flow> {
protected:
    // The child's status when the flow ran to its end: the number of changes it made, below this.
    static constexpr int kMostChanges = KillAtWriteStore::kKilledStatus;

    std::filesystem::path File() const { return _folder.Path() / "save.db"; }

    // The values the flow starts from, written to a fresh file before the child opens it.
    void Prepare(Flow flow) {
        std::filesystem::remove_all(_folder.Path());
        std::filesystem::create_directories(_folder.Path());
        auto file = Platform::SqliteStore::Open(File());
        ASSERT_NE(file, nullptr);
        Prefs::Use use(*file);
        const std::string today = Platform::JsonText::FromDateTime(Now());
        if (flow != Flow::FirstLaunch) {
            Prefs::SetInt("IsFirstLaunchGame", 1);
            Prefs::SetString("FirstLaunchGameDate", flow == Flow::NewDay ? Platform::JsonText::FromDateTime(
                                                                               Now() - std::chrono::hours(25))
                                                                         : today);
        }
        Prefs::SetInt("Coins", 400);
        Prefs::SetInt("KeysCount", 4);
        Prefs::SetInt("CountOfDaysInGame", 2);
        if (flow == Flow::Win || flow == Flow::FiveTimesReward) {
            Prefs::SetInt("CurrentLevel", 4);
            Prefs::SetInt("LevelIndex", 4);
        }
        if (flow == Flow::LastAuthoredWin) {
            Prefs::SetInt("CurrentLevel", 24);
            Prefs::SetInt("LevelIndex", 24);
            Prefs::SetInt("CurrentSettingIndex", 4);
        }
    }

    // In the child: the game on the prepared file, played up to the flow, then the flow with a kill
    // armed at change `killAt`. Exits with the number of changes the flow made if nothing killed it.
    int PlayInChild(Flow flow, int killAt) {
        auto file = Platform::SqliteStore::Open(File());
        if (!file) return 1;
        KillAtWriteStore store(*file);
        if (_refuseBatches) store.RefuseBatches();
        Prefs::Use use(store);
        ThreadedAdsSdk* ads = nullptr;
        TestSceneOptions options;
        if (flow == Flow::Random || flow == Flow::FiveTimesReward) {
            auto sdk = std::make_unique<ThreadedAdsSdk>();
            ads = sdk.get();
            Platform::Ads::Install(std::move(sdk));
            ads->videoLoaded = true;
            options.withAds = true;
        }
        if (flow == Flow::LevelFlag) {
            store.KillAt(killAt);
            GameController::SaveProgressAt(7);
            return store.Changes();
        }
        if (flow == Flow::NewDay || flow == Flow::FirstLaunch) {
            store.KillAt(killAt);
            BuildTestScene(options);  // the scene's start counts the day
            Tick();
            return store.Changes();
        }
        TestScene scene = BuildTestScene(options);
        Advance(0.2f);
        switch (flow) {
            case Flow::Buy:
            case Flow::Keys:
            case Flow::Random:
            case Flow::Legendary: {
                const int page = flow == Flow::Buy      ? 0
                                 : flow == Flow::Keys   ? 1
                                 : flow == Flow::Random ? 2
                                                        : 3;
                Click(*scene.hud.storeOpen);
                Tick();
                for (int i = 0; i < page; ++i) SwipeToNextPage(scene);
                if (flow == Flow::Buy) Click(*scene.hud.cards[0][2]);
                if (flow == Flow::Legendary) Click(*scene.hud.cards[3][1]);
                Platform::Button& unlock = *scene.hud.storeButtons[static_cast<size_t>(page)];
                if (flow == Flow::Random) {
                    Click(unlock);  // asks for the video
                    store.KillAt(killAt);
                    ads->WatchToTheEnd();
                    Tick();
                } else {
                    store.KillAt(killAt);
                    Click(unlock);
                }
                break;
            }
            case Flow::Win:
            case Flow::LastAuthoredWin:
            case Flow::FiveTimesReward: {
                Advance(3);
                Click(*scene.hud.tapToStart);
                QuietAllBut(*scene.game, nullptr);
                auto& bots = scene.game->BotControllerList;
                for (size_t i = 0; i + 1 < bots.size(); ++i) bots[i]->Dead({0, 0, 1});
                if (flow == Flow::FiveTimesReward) {
                    bots.back()->Dead({0, 0, 1});
                    Click(*scene.hud.x5);
                    store.KillAt(killAt);
                    ads->WatchToTheEnd();
                    Tick();
                } else {
                    store.KillAt(killAt);
                    bots.back()->Dead({0, 0, 1});
                }
                break;
            }
            default:
                return 1;
        }
        Tick();
        return store.Changes();
    }

    void SwipeToNextPage(const TestScene& scene) { SwipeLeft(*scene.hud.pagesView, 52); }

    // The save as a kill at change `killAt` leaves it (-1: the flow runs to its end), and how the
    // child ended.
    Save SaveAfterKillAt(Flow flow, int killAt, int& status) {
        Prepare(flow);
        status = Testing::RunInChild([&] { return PlayInChild(flow, killAt); });
        return ReadSave(File());
    }

    // What every save a kill leaves must keep, whatever else it holds.
    static void ExpectNothingLost(const Save& save, const Holdings& had) {
        const Holdings holds = HoldingsOf(save);
        EXPECT_GE(holds.coinsAndPrices, had.coinsAndPrices) << "coins were lost: " << Describe(save);
        EXPECT_GE(holds.keysAndUnlocks, had.keysAndUnlocks) << "keys were lost: " << Describe(save);
        EXPECT_TRUE(holds.ownedSkins.count(IntIn(save, "AppliedSkinIndex")))
            << "wears skin " << IntIn(save, "AppliedSkinIndex") << ", which it does not own";
    }

    Testing::TempFolder _folder;
    bool _refuseBatches = false;
};

TEST_P(KillAtEveryWriteTest, AKillAtAnyWriteLeavesTheWholeChangeOrNoneOfIt) {
    const Flow flow = GetParam();
    int changes = 0;
    const Save after = SaveAfterKillAt(flow, -1, changes);
    ASSERT_GT(changes, 0) << "the flow changed nothing";
    ASSERT_LT(changes, kMostChanges) << "the child did not finish the flow: status " << changes;
    int status = 0;
    const Save before = SaveAfterKillAt(flow, 0, status);
    ASSERT_EQ(status, KillAtWriteStore::kKilledStatus);
    ASSERT_NE(before, after) << "the flow saved nothing: " << Describe(after);
    const Holdings had = HoldingsOf(before);
    const Holdings has = HoldingsOf(after);
    EXPECT_GE(has.coinsAndPrices, had.coinsAndPrices);
    EXPECT_GE(has.keysAndUnlocks, had.keysAndUnlocks);

    for (int killAt = 0; killAt < changes; ++killAt) {
        SCOPED_TRACE("killed before change " + std::to_string(killAt) + " of " + std::to_string(changes));
        const Save save = SaveAfterKillAt(flow, killAt, status);
        EXPECT_EQ(status, KillAtWriteStore::kKilledStatus);
        EXPECT_TRUE(save == before || save == after)
            << "a part of the change was kept:\n  kept   " << Describe(save) << "\n  before "
            << Describe(before) << "\n  after  " << Describe(after);
        ExpectNothingLost(save, had);
        const int levelsWon = IntIn(save, "CurrentLevel") - IntIn(before, "CurrentLevel");
        const int coinsWon = IntIn(save, "Coins") - IntIn(before, "Coins");
        if (flow == Flow::Win || flow == Flow::LastAuthoredWin) {
            EXPECT_EQ(levelsWon == 1, coinsWon > 0) << "the level and its coins part";
        }
    }
}

// A store whose batch cannot begin commits each write alone; the flows write in the order that still
// loses the player nothing and wears only what is owned, though a kill may keep part of the change.
TEST_P(KillAtEveryWriteTest, WithoutABatchEachWriteAloneStillLosesNothingAndWearsOnlyWhatIsOwned) {
    const Flow flow = GetParam();
    _refuseBatches = true;
    int changes = 0;
    SaveAfterKillAt(flow, -1, changes);
    ASSERT_GT(changes, 0) << "the flow changed nothing";
    ASSERT_LT(changes, kMostChanges) << "the child did not finish the flow: status " << changes;
    int status = 0;
    const Holdings had = HoldingsOf(SaveAfterKillAt(flow, 0, status));
    for (int killAt = 1; killAt < changes; ++killAt) {
        SCOPED_TRACE("killed before change " + std::to_string(killAt) + " of " + std::to_string(changes));
        const Save save = SaveAfterKillAt(flow, killAt, status);
        EXPECT_EQ(status, KillAtWriteStore::kKilledStatus);
        ExpectNothingLost(save, had);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFlow, KillAtEveryWriteTest,
                         ::testing::Values(Flow::Buy, Flow::Keys, Flow::Random, Flow::Legendary, Flow::Win,
                                           Flow::LastAuthoredWin, Flow::FiveTimesReward, Flow::NewDay,
                                           Flow::FirstLaunch, Flow::LevelFlag),
                         [](const ::testing::TestParamInfo<Flow>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace GameTesting
