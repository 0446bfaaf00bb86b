// Component lifecycle: handler order, activation, deferred and immediate destruction, Ref<T>.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/assert.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {
// Every handler call lands in this one list as "id.Handler", and most tests compare it with the
// exact sequence they expect after creating, toggling, ticking or destroying nodes. The list
// outlives a single test, so the fixture empties it before each one, and tests empty it again
// midway to look only at the calls that follow. FrameCalls leaves out the physics steps where
// their number is beside the point. The small components further down cover what a list of calls
// can't show, such as a private handler or a component that removes its own node.
std::vector<std::string> gCalls;

// Each entry carries the id, so the list shows the order between components as well as between the
// handlers of one component.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : _id(std::move(id)) {}
    void Awake() override { gCalls.push_back(_id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(_id + ".OnEnable"); }
    void Start() override { gCalls.push_back(_id + ".Start"); }
    void Update() override { gCalls.push_back(_id + ".Update"); }
    void FixedUpdate() override { gCalls.push_back(_id + ".FixedUpdate"); }
    void LateUpdate() override { gCalls.push_back(_id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(_id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(_id + ".OnDestroy"); }

private:
    std::string _id;
};

// The calls without the physics steps, for tests about the per-frame order.
std::vector<std::string> FrameCalls() {
    std::vector<std::string> out;
    // The match is on a substring: "x.FixedUpdate" is dropped and "x.Update" stays, but an id that
    // itself contained "FixedUpdate" would lose all its calls.
    for (const auto& c : gCalls)
        if (c.find("FixedUpdate") == std::string::npos) out.push_back(c);
    return out;
}

class LifecycleTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global, so calls recorded by an earlier test would otherwise lead the first
        // comparison.
        gCalls.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    Node* node = CreateNode("n");
    node->AddComponent<Recorder>("a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    // The engine is ticked directly with 0.02 s, the length of one physics step, so the second
    // frame below has exactly one FixedUpdate to expect.
    engine().Tick(0.02f);
    // Physics steps run before first-frame handlers, but a component only steps once started.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    gCalls.clear();
    engine().Tick(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    CreateNode("x")->AddComponent<Recorder>("x");
    Node* y = CreateNode("y");
    CreateNode("z")->AddComponent<Recorder>("z");
    // Node y is older than z, but its component is added last. The expected order x, z, y
    // therefore shows that the age of the component counts, not that of the node.
    y->AddComponent<Recorder>("y");
    Tick();
    gCalls.clear();
    Tick();
    EXPECT_EQ(FrameCalls(), (std::vector<std::string>{"x.Update", "z.Update", "y.Update", "x.LateUpdate",
                                                      "z.LateUpdate", "y.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesKeepCreationOrderAcrossDestructionsAndTheScenesItsNodes) {
    std::vector<Node*> nodes;
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
        nodes.push_back(CreateNode(id));
        nodes.back()->AddComponent<Recorder>(id);
    }
    Tick();
    // Removal happens in two ways here: c leaves at once, in the middle of the list, while b and d
    // leave together when the frame ends. That leaves a, e, f.
    Destroy(nodes[1]);
    Destroy(nodes[3]);
    DestroyImmediate(nodes[2]);
    Tick();
    // The lists have closed up: what is removed next must be found at its new place.
    CreateNode("g")->AddComponent<Recorder>("g");
    // The local vector keeps its old indexes, so 5 is still f and 0 is still a. Entries 1 to 3
    // point to destroyed nodes by now and must not be used. With f and a gone, e and g remain.
    Destroy(nodes[5]);
    Destroy(nodes[0]);
    Tick();
    gCalls.clear();
    Tick();
    EXPECT_EQ(FrameCalls(),
              (std::vector<std::string>{"e.Update", "g.Update", "e.LateUpdate", "g.LateUpdate"}));
    Scene& scene = engine().ActiveScene();
    EXPECT_EQ(scene.NodeCount(), 2u);
    // This one is an ASSERT because the next lines index the list and would read past its end if
    // it were shorter.
    ASSERT_EQ(scene.RootNodes().size(), 2u);
    EXPECT_EQ(scene.RootNodes()[0]->Name(), "e");
    EXPECT_EQ(scene.Find("g"), scene.RootNodes()[1]);
    EXPECT_EQ(scene.Find("a"), nullptr);
}

TEST_F(LifecycleTest, DeactivatingANodeDisablesItsSubtreeAndStopsUpdates) {
    Node* parent = CreateNode("p");
    Node* child = CreateNode("c", parent);
    child->AddComponent<Recorder>("c");
    Tick();
    gCalls.clear();
    // The child's own flag stays true and only its state in the hierarchy turns false, which is
    // how it comes back by itself when the parent is switched on. OnDisable runs inside this call,
    // without a tick.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
    gCalls.clear();
    Tick();
    EXPECT_TRUE(gCalls.empty());
    parent->SetActive(true);
    // Reactivation brings OnEnable alone; Awake is not repeated.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentCreatedInactiveStartsOnlyOnceActivated) {
    Node* node = CreateNode("n");
    node->SetActive(false);
    node->AddComponent<Recorder>("a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake"}));
    Tick(3);
    // Awake runs even on an inactive node, but OnEnable and Start wait: three frames add nothing
    // to the single entry.
    EXPECT_EQ(gCalls.size(), 1u);
    node->SetActive(true);
    Tick();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesRefs) {
    Node* node = CreateNode("n");
    auto* rec = node->AddComponent<Recorder>("a");
    Ref<Node> nodeRef = node;
    Ref<Recorder> compRef = rec;
    Tick();
    gCalls.clear();
    // Destroy only schedules the removal. The component still gets its Update and LateUpdate in
    // the coming frame, and OnDisable precedes OnDestroy at its end.
    Destroy(node);
    EXPECT_TRUE(nodeRef);  // still there until the frame ends
    Tick();
    EXPECT_EQ(FrameCalls(),
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(compRef);
    // A Ref reads as null once its object is gone, whereas the raw pointers node and rec dangle
    // from here on.
    EXPECT_EQ(compRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateRemovesChildrenAndComponentsAtOnce) {
    Node* parent = CreateNode("p");
    Node* child = CreateNode("c", parent);
    child->AddComponent<Recorder>("c");
    Ref<Node> childRef = child;
    const size_t before = engine().ActiveScene().NodeCount();
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // The parent and its one child make two. The count is relative, so nodes that the scene
    // already held don't matter.
    EXPECT_EQ(engine().ActiveScene().NodeCount(), before - 2);
    EXPECT_EQ(gCalls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsNode) {
    Node* node = CreateNode("n");
    auto* rec = node->AddComponent<Recorder>("a");
    Destroy(rec);
    // A component waiting for destruction can still be looked up until the frame ends.
    EXPECT_EQ(node->GetComponent<Recorder>(), rec);
    Tick();
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<Node>(node));
}

TEST_F(LifecycleTest, ComponentLookUpOnNodeAncestorsAndDescendants) {
    Node* root = CreateNode("root");
    Node* mid = CreateNode("mid", root);
    Node* leaf = CreateNode("leaf", mid);
    auto* top = root->AddComponent<Recorder>("top");
    auto* deep = leaf->AddComponent<Recorder>("deep");
    // The upward search begins at the node itself, so leaf finds its own component; mid has none
    // and climbs to root.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), deep);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), deep);
    leaf->SetActive(false);
    // The downward search skips inactive nodes unless the flag is true.
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), deep);
    std::vector<Recorder*> all;
    root->GetComponentsInChildren<Recorder>(all, true);
    // The node the search starts from is included: top on root and deep on leaf.
    EXPECT_EQ(all.size(), 2u);
    // Find follows a path of names from the node's children down, while FindDeep takes a bare name
    // at any depth.
    EXPECT_EQ(root->Find("mid/leaf"), leaf);
    EXPECT_EQ(root->FindDeep("leaf"), leaf);
}

TEST_F(LifecycleTest, WorldTransformFollowsParent) {
    Node* parent = CreateNode("p");
    Node* child = CreateNode("c", parent);
    child->SetLocalPosition({0, 0, 1});
    parent->SetPosition({1, 2, 3});
    parent->SetRotation(EulerDegrees(0, 90, 0));
    // A quarter turn about y carries the child's offset (0, 0, 1) to (1, 0, 0); adding the
    // parent's (1, 2, 3) gives (2, 2, 3).
    const Vector3 p = child->Position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    // Detaching keeps the world position: x stays 2 although the local x was 0. Without a parent,
    // local and world positions are then the same.
    child->SetParent(nullptr);
    EXPECT_NEAR(child->Position().x, 2.0f, 1e-5f);
    child->SetPosition({5, 5, 5});
    EXPECT_NEAR(child->LocalPosition().z, 5.0f, 1e-5f);
}

TEST_F(LifecycleTest, TearingDownTheEngineRunsDestroyHandlersAndLeavesNoObjects) {
    const size_t liveBefore = ObjectTable::LiveCount();
    CreateNode("a")->AddComponent<Recorder>("a");
    Node* kept = CreateNode("kept");
    kept->AddComponent<Recorder>("kept");
    // A persistent node outlives scene changes, but not the engine.
    DontDestroyOnLoad(*kept);
    Restart();
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "a.OnDestroy"), gCalls.end());
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "kept.OnDestroy"), gCalls.end());
    // Comparing with the count from the start allows for objects the fixture itself keeps alive,
    // before and after the restart.
    EXPECT_EQ(ObjectTable::LiveCount(), liveBefore);
}

namespace {
class OnlyLate : public Component {
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
// C++ checks access against the type a call is made through, so a call through the base class
// reaches this private override.
class HiddenUpdate : public Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};
}  // namespace

TEST_F(LifecycleTest, HandlersRunWhetherDeclaredPublicOrNot) {
    auto* late = CreateNode("l")->AddComponent<OnlyLate>();
    auto* hidden = CreateNode("h")->AddComponent<HiddenUpdate>();
    Tick(3);
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(Component::OverriddenHandlers<OnlyLate>(), 4);  // only LateUpdate is listed
}

namespace {
// Awake runs inside AddComponent, so both the node and this component are already gone when
// AddComponent is about to return.
class SelfRemoving : public Component {
public:
    void Awake() override { DestroyImmediate(&GetNode()); }
};
}  // namespace

TEST_F(LifecycleTest, AComponentThatRemovesItsNodeInAwakeIsNotHandedBack) {
    Node* node = CreateNode("gone");
    Ref<Node> ref = node;
    EXPECT_EQ(node->AddComponent<SelfRemoving>(), nullptr);
    EXPECT_FALSE(ref);
    // One more frame would reach the destroyed component if an update list still held it.
    Tick();
}

// A bad child index is a programming error: it stops a checked build with the assertion, and an
// unchecked one gets no child. It never throws into the frame loop.
TEST_F(LifecycleTest, ABadChildIndexAssertsAndGivesNoChild) {
    Node* parent = CreateNode("parent");
    CreateNode("only", parent);
    EXPECT_EQ(parent->Child(0)->Name(), "only");
#if PLATFORM_ASSERTS_ENABLED
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With one child only index 0 is valid: -1 lies below the range, 1 is the first index past it
    // and 7 is well beyond.
    for (int bad : {-1, 1, 7}) EXPECT_DEATH(parent->Child(bad), "assertion failed") << bad;
#else
    for (int bad : {-1, 1, 7}) EXPECT_EQ(parent->Child(bad), nullptr) << bad;
#endif
}
