// The whole game on the headless engine: the boot brings the game scene up with its level, and a
// scripted player wins level 1 by touch; the win is saved, paid and reported to analytics.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/hud/ui_controller.h"
#include "game/store/store.h"
#include "platform/analytics/local_analytics_sdk.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/e2e/program_game_boot.h"

namespace E2E {
namespace {

using namespace Game;
using Platform::LogLevel;
using Platform::Vector3;

// Plays by touch alone: TapToStart leaves the start panel and each ThrowAtABot makes one attempt,
// reading the fighters' and bots' state directly to choose where the finger goes. Both need a
// booted game whose level is built.
class ProgramGameFlowTest : public ProgramBootFixture {
protected:
    void TapToStart() {
        Platform::Node* panel = Game().GetUIController()->_startPanel.Get();
        ASSERT_NE(panel, nullptr);
        Click(*panel->GetComponentInChildren<Platform::Button>());
    }
    // One throw: grab a fighter, drag it into the lane of a bot (where the bot will be when the ball
    // arrives), hold a full charge, let go.
    void ThrowAtABot() {
        CharacterController* fighter = nullptr;
        // There is no break, so the last fighter fit to throw is taken, and below it the last
        // living bot.
        for (const auto& f : Game().CharacterControllerList)
            if (f && !f->IsDead() && !f->HasStun() && !f->IsAiming()) fighter = f.Get();
        BotController* bot = nullptr;
        for (const auto& b : Game().BotControllerList)
            if (b && !b->IsDead()) bot = b.Get();
        if (!fighter || !bot) {
            // Time must still pass when nobody can throw, for instance while the only fighter is
            // stunned; otherwise the caller's attempts would run out with the game standing still.
            Tick();
            return;
        }
        Finger().InjectPress(ScreenOf(fighter->GetNode().Position() + Vector3(0, 0.8f, 0)));
        Tick();
        // The target is worked out afresh each frame because the bot keeps moving. The drag ends
        // early if the fighter stops being touched, and is skipped if the press missed it.
        for (int frame = 0; frame < 100 && fighter->IsTouched(); ++frame) {
            const Vector3 at = bot->GetNode().Position();
            const auto* body = bot->GetNode().GetComponent<Platform::RigidBody>();
            // A bot at x = 3 moving at 2 gets a lead of 1.4; the sum, 4.4, is clamped to 3.6. One
            // without a body, or with a kinematic one, gets no lead.
            const float lead = body && !body->IsKinematic() ? body->Velocity().x * 0.7f : 0.0f;
            Finger().InjectMove(ScreenOf({std::clamp(at.x + lead, -3.6f, 3.6f), 0, 6.0f}));
            Tick();
        }
        // Let go where the fighter stands now, which may differ from the last point dragged to.
        const Platform::Vector2 where = ScreenOf(fighter->GetNode().Position());
        Finger().InjectRelease(where);
        // These frames let the throw play out, so the caller's next look at the game state can
        // already find the level won or lost.
        Tick(60);
    }
};

TEST_F(ProgramGameFlowTest, TheBootLoadsTheGameSceneAndBuildsLevelOneWithoutAnError) {
    Boot();
    ASSERT_TRUE(WaitForTapToStart());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    int services = 0;
    // rfind with position 0 matches only at the line's start, and the comparison adds 1 or 0.
    for (const auto& line : log().Messages(LogLevel::Info)) services += line.rfind("Tessel: ", 0) == 0;
    EXPECT_EQ(services, 10);
    EXPECT_TRUE(
        log().Contains(LogLevel::Info,
                       "Level 1 built: authored level 1, setting Snow, 2 bots, 1 fighter, 0 obstacles on "
                       "the bots' half, 0 on the player's half, 0 holes, no boss"));
    EXPECT_EQ(Game().GetUIController()->_levelText->GetText(), "LEVEL 1");
}

TEST_F(ProgramGameFlowTest, AScriptedPlayerWinsLevelOneByTouch) {
    Boot();
    ASSERT_TRUE(WaitForTapToStart());
    TapToStart();
    int losses = 0;
    // The limit counts throws across all tries, not per try; a lost level ends a try, not the
    // loop.
    for (int attempt = 0; attempt < 200 && !(Game().GetGameState() == GameState::GameOver && Game().IsWin());
         ++attempt) {
        if (Game().GetGameState() == GameState::GameOver) {
            ++losses;
            Game().StartGame();
            // A new try can be tapped only once its level is waiting for the tap again.
            ASSERT_TRUE(WaitForTapToStart());
            TapToStart();
        }
        ThrowAtABot();
    }
    ASSERT_TRUE(Game().IsWin()) << "no win in 200 throws";
    // Lost tries don't move the level on: a single win leaves it at 1 however many came before.
    EXPECT_EQ(Game().CurrentLevel(), 1);
    EXPECT_GE(Game().GetStore()->Coins(), 50) << "the win pays 50, and coins hit on the way count too";
    EXPECT_TRUE(Game().GetUIController()->_winPanel->ActiveSelf());

    // Flushed before the file is read, so events still held by the SDK are counted; with another
    // SDK the cast gives null and this is skipped.
    if (auto* local = dynamic_cast<Platform::LocalAnalyticsSdk*>(Platform::Analytics::Sdk())) local->Flush();
    std::ifstream file(DataFolder() / "progression.jsonl");
    // One line per event, its label the level number: a start for every try, the win last.
    std::vector<std::pair<std::string, std::string>> events;
    for (std::string line; std::getline(file, line);) {
        const auto json = Platform::JsonText::Parse(line);
        ASSERT_TRUE(json && json->contains("status") && json->contains("label")) << line;
        events.emplace_back((*json)["status"].get<std::string>(), (*json)["label"].get<std::string>());
    }
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), std::make_pair(std::string("Start"), std::string("1")));
    EXPECT_EQ(events.back(), std::make_pair(std::string("Complete"), std::string("1")));
    // With two losses that is 2 + 2 * 2 = 6 lines: Start, Fail, Start, Fail, Start, Complete.
    EXPECT_EQ(events.size(), static_cast<size_t>(2 + 2 * losses)) << "each lost try: its Start and its Fail";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    // Goes into the test report, where a change in how hard the level plays would show without
    // failing the test.
    RecordProperty("losses", losses);
}

}  // namespace
}  // namespace E2E
