// Level assembly: every authored row, bosses, the bot templates, obstacles on each half, holes, the
// environment, and the pickup drops during play.
#include <gtest/gtest.h>

#include <set>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/match/level_tables.h"
#include "game/obstacles/destructible.h"
#include "game/obstacles/pick_up.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Prefs;

// Builds levels in a test scene and checks what the game's lists and nodes hold afterwards. Saved
// values go into Prefs before BuildTestScene, because the game reads them as it starts; further
// levels are chosen with SetLevelIndex followed by StartGame. The tests of tables, spawn spots and
// environments look at the level before the match begins, while the tests of drop timing go
// through Play first. Tick runs frames and Advance runs game time, so work that finishes in a
// later frame is checked after one of them.
class LevelManagerTest : public GameFixture {
protected:
    // The three seconds take the scene past its building phase before the tap. The pickup times in
    // the tests that call this count from that tap.
    void Play(TestScene& scene) {
        Advance(3);
        Click(*scene.hud.tapToStart);
    }
    // An entry stays in the list after its pickup is destroyed and then tests false. The list's
    // size therefore counts the drops made, and this counts the ones still there.
    static int Lying(const GameController& game) {
        int n = 0;
        for (const auto& p : game.CoinsAndKeysList) n += p ? 1 : 0;
        return n;
    }
};

TEST_F(LevelManagerTest, EveryAuthoredRowBuildsItsCountsWithBossesOnEveryFifthLevel) {
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    for (int index = 0; index < LevelTables::kLevels; ++index) {
        game.SetLevelIndex(index);
        game.StartGame();
        SCOPED_TRACE("level " + std::to_string(index + 1));
        // ASSERT ends the whole test on a wrong count, because the checks below walk this list and
        // read the first name gathered from it.
        ASSERT_EQ(game.BotControllerList.size(), static_cast<size_t>(LevelTables::kBots[size_t(index)]));
        EXPECT_EQ(game.CharacterControllerList.size(),
                  static_cast<size_t>(LevelTables::kCharacters[size_t(index)]));
        EXPECT_EQ(game.DestructibleEnemiesList.size(),
                  static_cast<size_t>(LevelTables::kObstaclesForEnemies[size_t(index)]));
        EXPECT_EQ(game.DestructibleCharactersList.size(),
                  static_cast<size_t>(LevelTables::kObstaclesForCharacters[size_t(index)]));
        EXPECT_EQ(game.HolesList.size(), static_cast<size_t>(LevelTables::kHoles[size_t(index)]));
        // Rows count from 0 and levels from 1, so the rule needs index + 1: row 4 is level 5, a
        // boss level, and row 5 is level 6, an ordinary one.
        const bool boss = (index + 1) % 5 == 0;
        // A set keeps one copy of each name, so a size of 1 after the loop means that all the bots
        // share a template.
        std::set<std::string> templates;
        for (const auto& bot : game.BotControllerList) {
            EXPECT_EQ(bot->IsBoss(), boss);
            EXPECT_EQ(bot->Health(), boss ? 3 : 2);
            // Exact comparison works here because 1.5 and 1.0 have exact float values.
            EXPECT_EQ(bot->GetNode().LocalScale().x, boss ? 1.5f : 1.0f);
            templates.insert(bot->GetNode().Name());
        }
        EXPECT_EQ(templates.size(), 1u) << "one template for all the bots of a level";
        if (index == 0) {
            EXPECT_EQ(*templates.begin(), "Bot 0") << "level 1 uses the first template";
        }
        EXPECT_EQ(scene.ui->_bossText->GetNode().ActiveSelf(), boss);
        for (const auto& obstacle : game.DestructibleEnemiesList) {
            EXPECT_FALSE(obstacle->IsObstacleForCharacter());
            // z = 9 divides the two halves. Both comparisons are strict, so an obstacle standing
            // exactly on the line fails for either side.
            EXPECT_GT(obstacle->GetNode().Position().z, 9.0f);
            EXPECT_NEAR(obstacle->GetNode().Forward().z, -1.0f, 1e-4f) << "turned to face the player";
        }
        for (const auto& obstacle : game.DestructibleCharactersList) {
            EXPECT_TRUE(obstacle->IsObstacleForCharacter());
            EXPECT_LT(obstacle->GetNode().Position().z, 9.0f);
        }
        Tick();
    }
}

TEST_F(LevelManagerTest, RowsOfTheAuthoredTableBuildTheirOwnNumbers) {
    // Written out, not read from the tables the game builds from: a changed table entry shows here.
    const struct {
        int level, bots, fighters, enemyObstacles, playerObstacles, holes;
        bool boss;
    } rows[] = {
        {5, 1, 2, 1, 1, 0, true},  {7, 5, 3, 1, 1, 1, false},  {14, 4, 2, 1, 1, 1, false},
        {20, 2, 2, 2, 2, 1, true}, {24, 6, 3, 2, 2, 0, false}, {25, 3, 3, 1, 2, 1, true},
    };
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    for (const auto& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // The rows hold level numbers, the game takes an index: the row for level 7 sets index 6
        // and expects five bots and three fighters.
        game.SetLevelIndex(row.level - 1);
        game.StartGame();
        EXPECT_EQ(game.BotControllerList.size(), static_cast<size_t>(row.bots));
        EXPECT_EQ(game.CharacterControllerList.size(), static_cast<size_t>(row.fighters));
        EXPECT_EQ(game.DestructibleEnemiesList.size(), static_cast<size_t>(row.enemyObstacles));
        EXPECT_EQ(game.DestructibleCharactersList.size(), static_cast<size_t>(row.playerObstacles));
        EXPECT_EQ(game.HolesList.size(), static_cast<size_t>(row.holes));
        for (const auto& bot : game.BotControllerList) EXPECT_EQ(bot->IsBoss(), row.boss);
        Tick();
    }
    EXPECT_EQ(scene.levels->LevelsCount(), 25);
}

TEST_F(LevelManagerTest, SpawnedFightersAndBotsAppearAroundTheirSpotsAndWalkToTheirPoints) {
    // Index 7 is level 8. It must be saved before the scene is built, since the first level is
    // built from it.
    Prefs::SetInt("LevelIndex", 7);  // six bots, three fighters
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    for (const auto& bot : game.BotControllerList) {
        const Platform::Vector3 at = bot->GetNode().Position();
        // Checked before any time is advanced, while the bots still stand within one unit of (0,
        // 0, 20) and have not reached their own points.
        EXPECT_LE(std::abs(at.x), 1.0f);
        EXPECT_NEAR(at.z, 20.0f, 1.0f);
        EXPECT_EQ(at.y, 0.0f);
    }
    Advance(6);
    // Bot i belongs to start point i, so the order of both lists matters, and there must be at
    // least as many points as bots.
    for (size_t i = 0; i < game.BotControllerList.size(); ++i)
        EXPECT_LT(Platform::Distance(game.BotControllerList[i]->GetNode().Position(),
                                     scene.levels->_startPointsForEnemies[i]->Position()),
                  1e-3f);
    for (size_t i = 0; i < game.CharacterControllerList.size(); ++i)
        EXPECT_LT(Platform::Distance(game.CharacterControllerList[i]->GetNode().Position(),
                                     scene.levels->_startPointsForCharacters[i]->Position()),
                  1e-3f);
}

TEST_F(LevelManagerTest, LoadingASettingReplacesTheEnvironment) {
    TestScene scene = BuildTestScene();
    Tick();
    // A Ref turns false once its node is destroyed, so it can still be asked after the swap, where
    // a plain pointer would dangle.
    Platform::Ref<Platform::Node> first(scene.levels->CurrentLevel());
    EXPECT_EQ(first->Name(), "Environment 0");
    scene.levels->LoadLevel(LevelSetting::StoneHenge);
    Tick();
    EXPECT_FALSE(first);
    EXPECT_EQ(scene.levels->CurrentLevel()->Name(), "Environment 3");
}

TEST_F(LevelManagerTest, PickupsLandEveryTenSecondsWhileFewerThanFiveLieOnTheField) {
    TestScene scene = BuildTestScene();
    GameController& game = *scene.game;
    Play(scene);
    EXPECT_EQ(Lying(game), 1);
    // The first pickup lies there from the start. 9.9 s is just short of the second, and 0.2 s
    // more passes the 10 s mark.
    Advance(9.9f);
    EXPECT_EQ(Lying(game), 1);
    Advance(0.2f);
    EXPECT_EQ(Lying(game), 2);
    // Now at 40.1 s: the drops at 20, 30 and 40 s bring the count from two to five.
    Advance(30);
    EXPECT_EQ(Lying(game), 5);
    Advance(20);
    EXPECT_EQ(Lying(game), 5) << "five lying: attempts place nothing";
    // Equal sizes of the set and the list mean that no point index was stored twice.
    std::set<int> points(game.IndexForCoinsAndKeysList.begin(), game.IndexForCoinsAndKeysList.end());
    EXPECT_EQ(points.size(), game.IndexForCoinsAndKeysList.size()) << "each point serves once a match";

    game.CoinsAndKeysList[0]->GetComponent<PickUp>()->DestroyPickUp();
    Advance(1.1f);  // the collected pickup's object goes a second later
    // The clock goes from 61.2 to 71.2 s, so the attempt at 70 s finds four lying and places one.
    // Five lie again, but six points have been used.
    Advance(10);
    EXPECT_EQ(Lying(game), 5);
    EXPECT_EQ(game.IndexForCoinsAndKeysList.size(), 6u);
}

TEST_F(LevelManagerTest, KeysComeAboutOneInTenAndNeverWhileTheWalletHoldsThree) {
    for (int keys : {0, 3}) {
        Prefs::SetInt("KeysCount", keys);
        TestScene scene = BuildTestScene();
        Tick();
        GameController& game = *scene.game;
        int keyDrops = 0;
        for (int attempt = 0; attempt < 400; ++attempt) {
            // Used points are forgotten before each attempt; otherwise they would run out long
            // before 400 drops.
            game.IndexForCoinsAndKeysList.clear();
            scene.levels->StartSpawnCoinsAndKeys();
            // Also proves that back() below is this attempt's drop and not an older entry.
            ASSERT_EQ(game.CoinsAndKeysList.size(), static_cast<size_t>(attempt + 1));
            Platform::Node* pickup = game.CoinsAndKeysList.back().Get();
            keyDrops += pickup->CompareTag("Key") ? 1 : 0;
            // Removing each drop keeps the field under the limit of five, at which attempts place
            // nothing.
            Platform::Destroy(pickup);
            Tick();
        }
        if (keys >= 3)
            EXPECT_EQ(keyDrops, 0);
        else
            EXPECT_NEAR(keyDrops, 40, 20);
        game.DestroyAll();
        RestartGame();
    }
}

TEST_F(LevelManagerTest, AnAttemptWithEveryPointUsedEndsWithoutAPickup) {
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    // Marks each point as used, which leaves the attempt nothing to choose. A search that drew
    // again until it met a free point would never return here.
    for (int i = 0; i < static_cast<int>(scene.levels->_spawnPointsForCoins.size()); ++i)
        game.IndexForCoinsAndKeysList.push_back(i);
    scene.levels->StartSpawnCoinsAndKeys();
    EXPECT_TRUE(game.CoinsAndKeysList.empty());
}

TEST_F(LevelManagerTest, RevivalRestartsTheSpawnPaceAtOnce) {
    TestScene scene = BuildTestScene();
    GameController& game = *scene.game;
    Play(scene);
    Advance(4);
    // Level 1 has a single fighter, so this death leaves the player none.
    game.CharacterControllerList[0]->Dead({0, 0, -1});
    Advance(2);
    game.SetGameState(GameState::Revival);
    // Only about six seconds have passed since the first drop, so the ten-second pace alone would
    // not have placed a second one yet.
    Tick();
    EXPECT_EQ(Lying(game), 2) << "the first attempt after a revival happens at once";
}

}  // namespace
}  // namespace GameTesting
