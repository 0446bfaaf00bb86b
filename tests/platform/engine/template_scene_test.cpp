// Templates, clones, scene loading (synchronous and over frames) and the persistent scene.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/template.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {
// A template pairs a name with a function that fills a given root node, and the first tests build,
// place and clone such trees, checking that components wake only once the whole tree stands. The
// scene tests do the same on a larger scale: a scene is registered as a list of build steps, which
// a synchronous load runs at once and an asynchronous one spreads over frames. A scene must be
// registered before it can be loaded by name.
class Speedy : public Component {
public:
    float speed = 1.0f;
    Speedy* sibling = nullptr;  // found in Awake: the whole template exists by then
    int awakes = 0;
    void Awake() override {
        ++awakes;
        sibling = GetNode().Child(0)->GetComponent<Speedy>();
    }
};

// The builder returns the component that Instantiate hands back. Hand carries a Speedy too, and
// its Awake also asks for child 0, so Tip must exist even though nothing reads it.
Template<Speedy> MakeTemplate() {
    return {"Runner", [](Node& root) {
                auto* s = root.AddComponent<Speedy>();
                s->speed = 7.0f;  // set "in the scene"
                Node* child = CreateNode("Hand", &root);
                child->AddComponent<Speedy>();
                CreateNode("Tip", child);
                return s;
            }};
}

using TemplateTest = Testing::EngineFixture;
}  // namespace

TEST_F(TemplateTest, InstantiateBuildsAFreshCopyWhoseComponentsWakeAfterTheWholeTree) {
    const auto tmpl = MakeTemplate();
    Speedy* a = Instantiate(tmpl);
    Speedy* b = InstantiateAt(tmpl, {1, 0, 2}, IdentityRotation());
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->speed, 7.0f);
    EXPECT_EQ(a->awakes, 1);
    ASSERT_NE(a->sibling, nullptr);  // the child existed when the root woke
    EXPECT_EQ(b->GetNode().Position(), Vector3(1, 0, 2));
    a->speed = 3.0f;
    EXPECT_EQ(b->speed, 7.0f);
}

TEST_F(TemplateTest, CloneReRunsTheTemplateAndCopiesThePose) {
    Speedy* a = Instantiate(MakeTemplate());
    a->GetNode().SetLocalPosition({4, 0, 0});
    a->GetNode().SetName("Renamed");
    // The template was a temporary and is gone by now, so a clone can't depend on the caller
    // keeping it. The speed of 7 comes from running the builder again; the name and local position
    // come from the node being cloned.
    Node* copy = CloneNode(a->GetNode());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Renamed");
    EXPECT_EQ(copy->LocalPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(copy->GetComponent<Speedy>()->speed, 7.0f);
    // Only direct children count: Hand is one, and Tip sits below it.
    EXPECT_EQ(copy->ChildCount(), 1);

    Node* plain = CreateNode("plain");
    EXPECT_EQ(CloneNode(*plain), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "not built from a template"));
}

class Ice : public Component {};

// A plain scene-object template (an environment, a hole) hands back its root node itself.
TEST_F(TemplateTest, ANodeTemplateBuildsPlacesAndClonesItsTree) {
    const Template<Node> hole{"Hole", [](Node& root) {
                                  root.SetTag("Hole");
                                  CreateNode("Ice", &root)->AddComponent<Ice>();
                                  // Returning the root itself is what makes Instantiate yield a
                                  // Node pointer here instead of a component.
                                  return &root;
                              }};
    Node* a = Instantiate(hole);
    Node* b = InstantiateAt(hole, {3, 0, -2}, IdentityRotation());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "Hole");
    EXPECT_EQ(a->Child(0)->Name(), "Ice");
    EXPECT_EQ(b->Position(), Vector3(3, 0, -2));
    Node* clone = CloneNode(*b);
    ASSERT_NE(clone, nullptr);
    // The tag is set by the builder, the position below by InstantiateAt, so the clone has to
    // combine both sources.
    EXPECT_EQ(clone->Tag(), "Hole");
    EXPECT_EQ(clone->LocalPosition(), Vector3(3, 0, -2));
    EXPECT_NE(clone->Child(0)->GetComponent<Ice>(), nullptr);
}

TEST_F(TemplateTest, EmptyTemplateIsAnErrorNotACrash) {
    // The braces leave the builder empty. Instantiate returns null and logs an error that includes
    // the template's name.
    Template<Speedy> empty{"Nothing", {}};
    EXPECT_EQ(Instantiate(empty), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Nothing"));
}

namespace {
class SceneLoadTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Three steps make three nodes, part0 to part2, and so three frames for an asynchronous
        // load. Each step captures i by value because it runs long after the loop has ended.
        SceneDefinition game{"Game", {}};
        for (int i = 0; i < 3; ++i)
            game.steps.push_back([i](Scene& scene) { scene.CreateNode("part" + std::to_string(i)); });
        engine().RegisterScene(std::move(game));
        engine().RegisterScene({"Other", {[](Scene& s) { s.CreateNode("other"); }}});
    }
};
}  // namespace

TEST_F(SceneLoadTest, SynchronousLoadReplacesTheSceneAndKeepsPersistentNodes) {
    Node* old = CreateNode("old");
    Node* kept = CreateNode("kept");
    DontDestroyOnLoad(*kept);
    Ref<Node> oldRef = old, keptRef = kept;
    ASSERT_TRUE(engine().LoadScene("Game"));
    EXPECT_EQ(engine().ActiveScene().Name(), "Game");
    EXPECT_NE(engine().ActiveScene().Find("part2"), nullptr);
    // The new scene is active before this tick; the old nodes are checked only after it.
    Tick();
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(keptRef);
}

TEST_F(SceneLoadTest, AsynchronousLoadBuildsOverFramesWithRisingProgress) {
    auto load = engine().LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    std::vector<float> progress;
    int frames = 0;
    // The limit of 10 keeps a load that never finishes from hanging the test.
    while (!load->IsDone() && frames < 10) {
        // Progress is read before each tick, so the first sample is 0 and the final 1 never enters
        // the list.
        progress.push_back(load->Progress());
        Tick();
        ++frames;
    }
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(frames, 3);  // one step a frame; the last step activates the scene
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_EQ(engine().ActiveScene().Name(), "Game");
}

TEST_F(SceneLoadTest, ComponentsOfALoadingSceneWaitUntilItIsActivated) {
    // A local class may use a static local variable but not an ordinary one. Being static, it
    // keeps its value when the test is repeated in one process, hence the reset below.
    static int awakes;
    awakes = 0;
    struct Counter : Component {
        void Awake() override { ++awakes; }
    };
    engine().RegisterScene({"Counted",
                            {[](Scene& s) { s.CreateNode("c")->AddComponent<Counter>(); },
                             [](Scene& s) { s.CreateNode("d"); }}});
    auto load = engine().LoadSceneAsync("Counted");
    Tick();
    // The first step has already created the component, but its Awake is held back. The second
    // step is the last, so it activates the scene and Awake runs once.
    EXPECT_EQ(awakes, 0);
    Tick();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(awakes, 1);
}

TEST_F(SceneLoadTest, UnknownSceneIsRejectedWithAnError) {
    EXPECT_FALSE(engine().LoadScene("Nowhere"));
    EXPECT_EQ(engine().LoadSceneAsync("Nowhere"), nullptr);
    // Each of the two rejected calls logs one error.
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
}

TEST_F(SceneLoadTest, ANewAsyncLoadCancelsTheRunningOne) {
    auto first = engine().LoadSceneAsync("Game");
    Tick();
    auto second = engine().LoadSceneAsync("Other");
    // The first load had two steps left, so three frames would have completed it had it kept
    // running.
    Tick(3);
    // A cancelled load never reports that it is done, so code that waits on it alone would wait
    // forever.
    EXPECT_FALSE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(engine().ActiveScene().Name(), "Other");
    EXPECT_EQ(engine().ActiveScene().Find("part0"), nullptr);
}
