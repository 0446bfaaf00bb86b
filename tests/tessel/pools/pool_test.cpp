// Pool: cloning by template, hand-out order, growth, give-back, removal and the snapshot passes.
#include "tessel/pools/pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/template.h"
#include "support/engine_fixture.h"
#include "tessel/pools/poolable_element.h"

namespace {

using Platform::Node;

// Counts its node's activation changes, so the order against the pool's notifications shows.
struct Ball : Platform::Component {
    // Null unless a test sets it, and both handlers check for that, so the template and the other
    // copies record nothing. The vector it points to must outlive the activation changes it
    // records.
    std::vector<std::string>* trace = nullptr;
    void OnEnable() override {
        if (trace) trace->push_back("enable");
    }
    void OnDisable() override {
        if (trace) trace->push_back("disable");
    }
};

class PoolTest : public Testing::EngineFixture {
protected:
    // The pool takes a live node as its template, so one is instantiated here. Its name "Ball" is
    // where the copies get theirs, as in "Pooled_Ball_0".
    void SetUp() override {
        EngineFixture::SetUp();
        ballTemplate = {"Ball", [](Node& root) { return root.AddComponent<Ball>(); }};
        templateNode = &Platform::Instantiate(ballTemplate)->GetNode();
    }

    // Turns a pool list into names so that a comparison covers both content and order, and a
    // failure prints readable text.
    static std::vector<std::string> Names(const std::vector<Platform::Ref<Node>>& list) {
        std::vector<std::string> names;
        for (const auto& n : list) names.push_back(n->Name());
        return names;
    }

    Platform::Template<Ball> ballTemplate;
    Node* templateNode = nullptr;
};

TEST_F(PoolTest, CreateMakesInactiveNamedChildrenThatCarryTheirPool) {
    Tessel::Pool* pool = Tessel::Pool::Create(templateNode, 3, "Pool");
    Node& poolNode = pool->GetNode();
    EXPECT_EQ(poolNode.Name(), "Pool");
    EXPECT_EQ(pool->Template(), templateNode);
    ASSERT_EQ(poolNode.ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Child order is creation order, so index i also gives the number at the end of the name.
        Node* child = poolNode.Child(i);
        EXPECT_EQ(child->Name(), "Pooled_Ball_" + std::to_string(i));
        EXPECT_FALSE(child->ActiveSelf());
        ASSERT_NE(child->GetComponent<Ball>(), nullptr) << "the template was re-run";
        auto* poolable = child->GetComponent<Tessel::PoolableElement>();
        ASSERT_NE(poolable, nullptr);
        EXPECT_EQ(poolable->Pool(), pool);
    }
    // With nothing handed out, the free list must hold the same copies in the same order as the
    // full list.
    EXPECT_EQ(Names(pool->InactiveItems()), Names(pool->AllItems()));
    EXPECT_TRUE(pool->ActiveItems().empty());
}

TEST_F(PoolTest, HandsOutLastCreatedFirstThenGrowsByOne) {
    Tessel::Pool* pool = Tessel::Pool::Create(templateNode, 3);
    std::vector<std::string> handedOut;
    for (int i = 0; i < 4; ++i) {
        // Copies 0, 1 and 2 are free at first and leave from the end of that list. The fourth call
        // finds it empty, so the pool makes copy 3 rather than returning null.
        Node* node = pool->Get();
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->ActiveSelf());
        handedOut.push_back(node->Name());
    }
    EXPECT_EQ(handedOut,
              (std::vector<std::string>{"Pooled_Ball_2", "Pooled_Ball_1", "Pooled_Ball_0", "Pooled_Ball_3"}));
    EXPECT_EQ(pool->AllItems().size(), 4u);
    // The list of copies in use keeps the order of handing out (2, 1, 0, 3), not the order of
    // creation.
    EXPECT_EQ(Names(pool->ActiveItems()), handedOut);
    EXPECT_TRUE(pool->InactiveItems().empty());
    // All four copies are in use here, so this call has to be served by growth as well.
    EXPECT_NE(pool->Get<Ball>(), nullptr) << "the typed form hands out the copy's component";
}

TEST_F(PoolTest, ReturnTakesBackOnlyCopiesInUseAndTheLastReturnedGoesOutNext) {
    Tessel::Pool* pool = Tessel::Pool::Create(templateNode, 2);
    // Taken from the free list without Get, so this copy is held by the pool but not in use.
    // Return must tell that state apart from a foreign node and refuse both.
    Node* free = pool->InactiveItems().front().Get();
    EXPECT_FALSE(pool->Return(free)) << "a free copy";
    EXPECT_FALSE(pool->Return(templateNode)) << "a node the pool does not hold";

    // The last created goes first, so a is copy 1 and b is copy 0.
    Node* a = pool->Get();
    Node* b = pool->Get();
    EXPECT_TRUE(pool->Return(a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(pool->Return(a)) << "twice";
    EXPECT_TRUE(pool->Return(b));
    // After a and then b came back, the free list ends with b. It therefore goes out first, the
    // reverse of the order of return.
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(pool->AllItems().size(), 2u) << "no growth while copies were free";
}

TEST_F(PoolTest, NotificationsFollowTheCopysOwnActivationHandlers) {
    Tessel::Pool* pool = Tessel::Pool::Create(templateNode, 1);
    // In a pool of one, the front free copy must be the one Get hands out next. That lets the
    // trace and the subscriptions be in place before its first activation; the first check below
    // confirms it is the same node.
    Node* node = pool->InactiveItems().front().Get();
    std::vector<std::string> trace;
    node->GetComponent<Ball>()->trace = &trace;
    auto* poolable = node->GetComponent<Tessel::PoolableElement>();
    poolable->OnActivatedEvent.Subscribe([&] { trace.push_back("activated"); });
    poolable->OnDeactivatedEvent.Subscribe([&] { trace.push_back("deactivated"); });

    EXPECT_EQ(pool->Get(), node);
    EXPECT_TRUE(poolable->Return()) << "the element gives its node back through its pool";
    // In both directions the component's own handler runs before the pool's event, so a subscriber
    // finds the node already switched on or off.
    EXPECT_EQ(trace, (std::vector<std::string>{"enable", "activated", "disable", "deactivated"}));
}

TEST_F(PoolTest, RemoveNotifiesACopyInUseThenDestroysIt) {
    Tessel::Pool* pool = Tessel::Pool::Create(templateNode, 2);
    Node* node = pool->Get();
    // The reference turns false once its node is destroyed, which a raw pointer could not show.
    // The pointer itself must not be followed after the tick below.
    Platform::Ref<Node> ref = node;
    int deactivated = 0;
    node->GetComponent<Tessel::PoolableElement>()->OnDeactivatedEvent.Subscribe([&] { ++deactivated; });

    EXPECT_TRUE(pool->Remove(node));
    // The removed copy was in use, so its subscriber hears of the deactivation once, just as if it
    // had been given back.
    EXPECT_EQ(deactivated, 1);
    // The lists drop the copy during the call itself, while the node is only gone after the tick.
    EXPECT_EQ(pool->AllItems().size(), 1u);
    EXPECT_TRUE(pool->ActiveItems().empty());
    EXPECT_EQ(pool->InactiveItems().size(), 1u);
    Tick();
    EXPECT_FALSE(ref) << "destroyed by the end of the frame";
    EXPECT_FALSE(pool->Remove(templateNode));

    // One free copy is left at this point. The child count can only be checked after another tick,
    // because the nodes leave the hierarchy when they are destroyed.
    pool->RemoveAll();
    Tick();
    EXPECT_TRUE(pool->AllItems().empty());
    EXPECT_EQ(pool->GetNode().ChildCount(), 0);
}

TEST_F(PoolTest, ReturnAllWorksOnASnapshotOfTheCopiesInUse) {
    Tessel::Pool* pool = Tessel::Pool::Create(templateNode, 3);
    // Three copies and three calls leave the free list empty. So when a comes back during the pass
    // it is the only free one, and the nested Get must return it.
    Node* a = pool->Get();
    Node* b = pool->Get();
    Node* c = pool->Get();
    int bReturns = 0;
    // Giving a back hands it straight out again (it is the last free copy); giving b back returns c too.
    a->GetComponent<Tessel::PoolableElement>()->OnDeactivatedEvent.Subscribe(
        [&] { EXPECT_EQ(pool->Get(), a); });
    b->GetComponent<Tessel::PoolableElement>()->OnDeactivatedEvent.Subscribe([&] {
        ++bReturns;
        // Return is called from inside a notification here. The pool's lists must already be
        // consistent when it raises the event, or this nested call would be refused or would
        // damage the pass.
        EXPECT_TRUE(pool->Return(c));
    });
    int cReturns = 0;
    c->GetComponent<Tessel::PoolableElement>()->OnDeactivatedEvent.Subscribe([&] { ++cReturns; });

    // The pass meets a, which comes back and goes out again; then b, whose handler also returns c;
    // then c, which is already free and is skipped. A pass over the live list would meet a again
    // at its end, since copies handed out are appended there.
    pool->ReturnAll();
    EXPECT_TRUE(a->ActiveSelf()) << "handed out during the pass, stays in use";
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_EQ(bReturns, 1);
    EXPECT_EQ(cReturns, 1) << "not given back twice";
    ASSERT_EQ(pool->ActiveItems().size(), 1u);
    EXPECT_TRUE(pool->ActiveItems().front().Is(a));
}

TEST_F(PoolTest, APoolPlacedInASceneFillsItselfWhenItWakes) {
    // The pool is added as a component with its template and size as constructor arguments,
    // without Pool::Create. Waking must be enough to fill it, and no tick is needed before the
    // count.
    Platform::Template<Tessel::Pool> scenePool{
        "Balls", [this](Node& root) { return root.AddComponent<Tessel::Pool>(templateNode, 2); }};
    Tessel::Pool* pool = Platform::Instantiate(scenePool);
    EXPECT_EQ(pool->GetNode().ChildCount(), 2);
    // Two copies are wanted and two exist, so a second call has nothing to add. Making a full set
    // each time would give four.
    pool->InitializeItems();
    EXPECT_EQ(pool->GetNode().ChildCount(), 2) << "only the missing copies are made";
}

TEST_F(PoolTest, ATemplateThatNoTemplateBuiltCannotBeCloned) {
    // CreateNode gives a node without a build function, so there is nothing to run again for a
    // copy. The pool is still created, but it stays empty, Get returns null and the logged error
    // names the template.
    Node* plain = Platform::CreateNode("Plain");
    Tessel::Pool* pool = Tessel::Pool::Create(plain, 2);
    EXPECT_TRUE(pool->AllItems().empty());
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_TRUE(log().Contains(Platform::LogLevel::Error, "Plain"));
}

}  // namespace
