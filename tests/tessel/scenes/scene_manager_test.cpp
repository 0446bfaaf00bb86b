// Scene changes: the order of their events, progress frame by frame, interruptions and bad names.
#include "tessel/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "support/engine_fixture.h"

using namespace Platform;
using namespace Tessel;

namespace {
class SceneManagerTest : public Testing::EngineFixture {
protected:
    // Each event becomes one line of text, so a single comparison checks kinds, arguments and
    // order together.
    std::vector<std::string> events;
    ISceneManager* sm = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        // Three build steps: the engine reports 1/4, 2/4 and 3/4 on the way.
        SceneDefinition game{"Game", {}};
        for (int i = 0; i < 3; ++i)
            game.steps.push_back([i](Scene& s) { s.CreateNode("part" + std::to_string(i)); });
        engine().RegisterScene(game);
        // A single step, so a load of this scene shows no progress between 0 and its end.
        engine().RegisterScene({"InitScene", {[](Scene& s) { s.CreateNode("boot"); }}});
        CreateNode("SceneManager")->AddComponent<SceneManager>();
        sm = SceneManager::Instance();
        sm->OnSceneLoadStartedEvent().Subscribe(
            [this](SceneName n) { events.push_back("started " + std::string(SceneNameText(n))); });
        // The cast cuts off decimals, which is harmless here because quarters are exact in a
        // float: 0.25 gives 25.
        sm->OnSceneLoadPercentChangedEvent().Subscribe(
            [this](float p) { events.push_back("progress " + std::to_string(int(p * 100))); });
        sm->OnSceneLoadEndedEvent().Subscribe([this](LoadSceneResult r, SceneName n) {
            // Indexed by the enum's number, so the texts must stay in the order of the
            // LoadSceneResult values.
            static const char* results[] = {"Success", "Failed", "Interrupted"};
            events.push_back(std::string("ended ") + results[int(r)] + " " + std::string(SceneNameText(n)));
        });
    }
};
}  // namespace

TEST_F(SceneManagerTest, AnAsyncChangeReportsTheEnginesProgressEachFrameThenSuccess) {
    sm->ChangeScene(SceneName::Game);
    // Both events are raised inside ChangeScene, before any frame has run.
    EXPECT_EQ(events, (std::vector<std::string>{"started Game", "progress 0"}));
    Tick(5);
    // There is no "progress 75": after 25 and 50 the next thing reported is the end. The ticks
    // beyond that add nothing, so a finished load must stop reporting.
    EXPECT_EQ(events, (std::vector<std::string>{"started Game", "progress 0", "progress 25", "progress 50",
                                                "ended Success Game"}));
    EXPECT_EQ(sm->CurrentScene(), SceneName::Game);
    EXPECT_NE(engine().ActiveScene().Find("part2"), nullptr);
    EXPECT_EQ(SceneManager::Instance(), sm);  // the service survived the change
}

TEST_F(SceneManagerTest, ASynchronousChangeHasNoProgress) {
    sm->ChangeScene(SceneName::Game, false);
    // No tick has run, so the load is complete and its end announced by the time the call returns.
    EXPECT_EQ(events, (std::vector<std::string>{"started Game", "ended Success Game"}));
    EXPECT_EQ(sm->CurrentScene(), SceneName::Game);
}

TEST_F(SceneManagerTest, ASecondChangeInterruptsTheFirstAndOnlyTheSecondGoesOn) {
    sm->ChangeScene(SceneName::Game);
    // One frame takes the first load to 25 percent, so the second change meets it halfway.
    Tick();
    sm->ChangeScene(SceneName::InitScene);
    Tick(4);
    // The interruption is announced before the new start, and it carries the name of the scene
    // that takes over, not of the one given up.
    EXPECT_EQ(events, (std::vector<std::string>{"started Game", "progress 0", "progress 25",
                                                "ended Interrupted InitScene", "started InitScene",
                                                "progress 0", "ended Success InitScene"}));
    EXPECT_EQ(sm->CurrentScene(), SceneName::InitScene);
    // The first load had already begun, yet nothing it built may show up in the active scene.
    EXPECT_EQ(engine().ActiveScene().Find("part0"), nullptr);
}

TEST_F(SceneManagerTest, ASyncChangeDuringAnAsyncOneCancelsTheEnginesLoad) {
    sm->ChangeScene(SceneName::Game);
    Tick();
    sm->ChangeScene(SceneName::InitScene, false);
    // Five frames are enough for an asynchronous Game load to finish. Had it only been forgotten
    // by the service and not cancelled in the engine, Game would replace InitScene during these
    // ticks.
    Tick(5);
    EXPECT_EQ(sm->CurrentScene(), SceneName::InitScene);
    EXPECT_EQ(events.back(), "ended Success InitScene");
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended Success Game"), 0);
}

TEST_F(SceneManagerTest, AChangeAfterAFinishedLoadIsNoInterruption) {
    sm->ChangeScene(SceneName::Game);
    Tick(5);
    // Leaves only the second change's events. A service that still held the finished load as
    // running would begin them with "ended Interrupted".
    events.clear();
    sm->ChangeScene(SceneName::InitScene);
    Tick(3);
    EXPECT_EQ(events,
              (std::vector<std::string>{"started InitScene", "progress 0", "ended Success InitScene"}));
}

TEST_F(SceneManagerTest, SceneNamesAsTextMatchExactly) {
    EXPECT_TRUE(sm->ChangeScene(std::string_view("Game"), false));
    EXPECT_EQ(sm->CurrentScene(), SceneName::Game);
    events.clear();
    // Wrong case, a trailing space, no text and an unknown name: matching neither trims nor
    // ignores case.
    for (const char* bad : {"game", "Game ", "", "Menu"}) {
        EXPECT_FALSE(sm->ChangeScene(std::string_view(bad))) << bad;
        // The quotes are part of the message, so the trailing space is checked too, and the empty
        // name gives "'' is not a scene name".
        std::string message = "'";
        message.append(bad).append("' is not a scene name");
        EXPECT_TRUE(log().Contains(LogLevel::Error, message));
    }
    // A bad name is turned down before anything starts, so not even a started event is raised.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ParseSceneName("initscene").has_value());
}

TEST_F(SceneManagerTest, AnUnregisteredSceneFailsWithTheErrorLogged) {
    Restart();  // an engine with no scenes registered
    // The service is created and fetched again, because sm and the subscriptions made in SetUp
    // belong to the engine before the restart.
    CreateNode("SceneManager")->AddComponent<SceneManager>();
    std::vector<LoadSceneResult> results;
    SceneManager::Instance()->OnSceneLoadEndedEvent().Subscribe(
        [&](LoadSceneResult r, SceneName) { results.push_back(r); });
    SceneManager::Instance()->ChangeScene(SceneName::Game);
    SceneManager::Instance()->ChangeScene(SceneName::Game, false);
    // Both forms report the failure through the event during the call, with no tick in between,
    // and each logs one error.
    EXPECT_EQ(results, (std::vector<LoadSceneResult>{LoadSceneResult::Failed, LoadSceneResult::Failed}));
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
    EXPECT_FALSE(static_cast<SceneManager*>(SceneManager::Instance())->IsLoading());
}

TEST_F(SceneManagerTest, AChangeMadeWhenAnotherFailedToStartIsTheOneInProgress) {
    Restart();  // an engine that knows no "Game" until the Ended handler registers it
    auto* scenes = CreateNode("SceneManager")->AddComponent<SceneManager>();
    std::vector<std::string> seen;
    // Limits the handler to one retry; without it, a further failure would make the handler call
    // itself again.
    bool retried = false;
    scenes->OnSceneLoadStartedEvent().Subscribe([&](SceneName) { seen.push_back("started"); });
    scenes->OnSceneLoadEndedEvent().Subscribe([&](LoadSceneResult r, SceneName) {
        static const char* results[] = {"Success", "Failed", "Interrupted"};
        seen.push_back(std::string("ended ") + results[int(r)]);
        if (r == LoadSceneResult::Failed && !retried) {
            retried = true;
            engine().RegisterScene({"Game", {[](Scene& s) { s.CreateNode("part0"); }}});
            // Runs while the first ChangeScene is still raising its ended event. When that outer
            // call resumes, it must not clear the load state, or the retry would go on untracked.
            scenes->ChangeScene(SceneName::Game);
        }
    });
    scenes->ChangeScene(SceneName::Game);
    EXPECT_TRUE(scenes->IsLoading()) << "the retry started from the Ended handler is tracked";
    // Only a tracked retry can be interrupted, so the "ended Interrupted" below proves the same
    // point through the events.
    scenes->ChangeScene(SceneName::Game);
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "ended Failed", "started", "ended Interrupted",
                                              "started"}));
    Tick(3);
    EXPECT_EQ(seen.back(), "ended Success");
    EXPECT_FALSE(scenes->IsLoading());
}
