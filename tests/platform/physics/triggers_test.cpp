// Trigger contacts: enter once, stay every step, exit once, to both nodes, and clean ends mid-contact.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

using namespace Platform;
using Testing::TriggerLog;

namespace {

// Drives trigger colliders through physics steps and checks which enter, stay and exit calls each
// node receives. The fixture's builders place a moving trigger ball or a static box; the tests
// attach logs or hooks to them, step the world and compare what was recorded. The later tests end
// a contact midway, from outside or from within a handler, by disabling, deactivating or
// destroying one side. Tests that run several cases in one world remove their nodes after each
// case, so that the next starts with fresh logs and no leftover contacts.
class TriggerTest : public Testing::PhysicsFixture {
protected:
    // A trigger ball flying along +z at 10 units/s from z = -3, without gravity.
    Node* Snowball(Node* parent = nullptr) {
        Node* ball = Make("Snowball", {0, 0.5f, -3}, parent);
        // The last two arguments make the body non-kinematic and free of gravity, so it keeps the
        // height of 0.5 and flies through the middle of a box at the default position.
        Body(ball, 0.2f, false, false)->SetVelocity({0, 0, 10});
        ball->AddComponent<SphereCollider>(0.2f)->SetTrigger(true);
        return ball;
    }
    Node* StaticBox(const char* name, bool trigger, const Vector3& pos = {0, 0.5f, 0}) {
        Node* box = Make(name, pos);
        // At the default position the unit cube spans y = 0 .. 1 and z = -0.5 .. 0.5, across the
        // path of the ball.
        box->AddComponent<BoxCollider>(Vector3(1, 1, 1))->SetTrigger(trigger);
        return box;
    }
};

TEST_F(TriggerTest, FlyingTriggerReportsEnterOnceAndExitOnceToBothSides) {
    // A moving trigger must raise the same calls against a solid box as against another trigger,
    // so one set of expectations serves both rounds.
    for (bool boxIsTrigger : {false, true}) {
        SCOPED_TRACE(boxIsTrigger ? "through a trigger" : "through a solid box");
        Node* box = StaticBox("Box", boxIsTrigger);
        auto* boxLog = box->AddComponent<TriggerLog>();
        Node* ball = Snowball();
        auto* ballLog = ball->AddComponent<TriggerLog>();
        Step(60);  // 6 units: from z = -3 to z = 3, through the box at z = -0.5 .. 0.5
        EXPECT_GT(ball->Position().z, 2.5f) << "a trigger has no contact response";
        EXPECT_EQ(ballLog->Count("Enter", "Box"), 1);
        EXPECT_EQ(ballLog->Count("Exit", "Box"), 1);
        EXPECT_EQ(boxLog->Count("Enter", "Snowball"), 1);
        EXPECT_EQ(boxLog->Count("Exit", "Snowball"), 1);
        // Touching for about (1 + 0.4) / 10 s = 7 steps.
        EXPECT_GE(ballLog->Count("Stay", "Box"), 5);
        EXPECT_LE(ballLog->Count("Stay", "Box"), 9);
        // The order counts as well as the numbers: no stay may come before the enter or after the
        // exit.
        EXPECT_EQ(ballLog->calls.front(), "Enter:Box");
        EXPECT_EQ(ballLog->calls.back(), "Exit:Box");
        DestroyImmediate(box);
        DestroyImmediate(ball);
    }
}

// Neither side moves by velocity here: the capsule is placed inside the box from the start, so the
// contact has to be found by overlap and kept up while both stand still.
TEST_F(TriggerTest, KinematicBodyStandingInStaticTriggerGetsStayEveryStep) {
    Node* hole = StaticBox("Hole", true, {0, 0, 0});
    hole->SetTag("Hole");
    Node* fighter = Make("Fighter", {0, 0, 0});
    Body(fighter, 1, true);
    fighter->AddComponent<CapsuleCollider>(0.3f, 1.8f, Vector3(0, 0.9f, 0));
    auto* log = fighter->AddComponent<TriggerLog>();
    Step(1);
    EXPECT_EQ(log->Count("Enter", "Hole"), 1);
    // The difference is checked rather than the total, so it does not matter whether the entering
    // step raises a stay of its own.
    const int before = log->Count("Stay", "Hole");
    Step(25);
    EXPECT_EQ(log->Count("Stay", "Hole") - before, 25);
    // Walking off the hole ends the contact once.
    fighter->SetPosition({5, 0, 0});
    Step(3);
    EXPECT_EQ(log->Count("Exit", "Hole"), 1);
    // The step that notices the separation raises an exit and no further stay, so the number
    // remains where the 25 steps left it.
    EXPECT_EQ(log->Count("Stay", "Hole"), before + 25);
    // A sleeping body could miss contact updates, so the fighter has to be still awake after
    // standing idle for so long.
    EXPECT_FALSE(fighter->GetComponent<RigidBody>()->IsSleeping());
}

// The collider sits on a child without a body of its own and belongs to the body of the parent.
// Both nodes hear each event once.
TEST_F(TriggerTest, ChildColliderReportsToItsNodeAndToItsBodyNode) {
    Node* wall = StaticBox("Wall", false);
    auto* wallLog = wall->AddComponent<TriggerLog>();
    Node* holder = Make("Holder", {0, 0.5f, -3});
    Body(holder, 1, false, false)->SetVelocity({0, 0, 10});
    auto* holderLog = holder->AddComponent<TriggerLog>();
    Node* grab = Make("Grab", {0, 0.5f, -3}, holder);
    grab->AddComponent<SphereCollider>(0.2f)->SetTrigger(true);
    auto* grabLog = grab->AddComponent<TriggerLog>();
    Step(60);
    EXPECT_EQ(grab->GetComponent<Collider>()->AttachedRigidbody(), holder->GetComponent<RigidBody>());
    EXPECT_GT(grab->Position().z, 2.5f) << "the child collider moves with its body";
    for (auto* log : {holderLog, grabLog}) {
        EXPECT_EQ(log->Count("Enter", "Wall"), 1);
        EXPECT_EQ(log->Count("Exit", "Wall"), 1);
    }
    // The other side is told of the collider's node, Grab, and not of Holder, which owns the body.
    EXPECT_EQ(wallLog->Count("Enter", "Grab"), 1);
    EXPECT_EQ(wallLog->Count("Exit", "Grab"), 1);
}

// Calls a hook from the trigger handlers, to change the world in the middle of the dispatch.
class Hook : public Component {
public:
    // May stay empty, in which case the handler does nothing.
    std::function<void(Collider&)> onStay;
    void OnTriggerStay(Collider& other) override {
        if (onStay) onStay(other);
    }
};

// Runs eight ways of ending a contact, first between frames and then from inside a stay handler,
// which gives sixteen rounds. Each round checks how many exits the fighter gets and that the log
// then stays quiet.
TEST_F(TriggerTest, EndingAContactMidwayIsCleanFromOutsideAndFromInsideAHandler) {
    struct Case {
        const char* name;
        std::function<void(Node* fighter, Node* hole)> end;
        int fighterExits;  // exits the fighter receives
    };
    // A destroyed hole gives the fighter no exit, and neither does deactivating the fighter
    // itself. In the other cases the fighter can still listen and the hole's node still exists, so
    // one exit is due.
    const std::vector<Case> cases = {
        {"hole collider disabled", [](Node*, Node* h) { h->GetComponent<Collider>()->SetEnabled(false); }, 1},
        {"fighter collider disabled", [](Node* f, Node*) { f->GetComponent<Collider>()->SetEnabled(false); },
         1},
        {"hole turned solid", [](Node*, Node* h) { h->GetComponent<Collider>()->SetTrigger(false); }, 1},
        {"hole node deactivated", [](Node*, Node* h) { h->SetActive(false); }, 1},
        {"fighter node deactivated", [](Node* f, Node*) { f->SetActive(false); }, 0},
        {"hole destroyed at frame end", [](Node*, Node* h) { Destroy(h); }, 0},
        {"hole destroyed at once", [](Node*, Node* h) { DestroyImmediate(h); }, 0},
        // Without its body the collider is static, and two static volumes raise nothing.
        {"fighter body removed", [](Node* f, Node*) { DestroyImmediate(f->GetComponent<RigidBody>()); }, 1},
    };
    for (bool fromHandler : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fromHandler ? " in a handler" : " between frames"));
            Node* hole = StaticBox("Hole", true, {0, 0, 0});
            // The hole may be gone by the end of the round, so the clean-up asks this reference
            // instead of using the raw pointer.
            Ref<Node> holeRef(hole);
            Node* fighter = Make("Fighter", {0, 0, 0});
            Body(fighter, 1, true);
            fighter->AddComponent<CapsuleCollider>(0.3f, 1.8f, Vector3(0, 0.9f, 0));
            auto* log = fighter->AddComponent<TriggerLog>();
            auto* hook = fighter->AddComponent<Hook>();
            // The contact must already be established before it is ended, or the case would prove
            // nothing; the assertion below stops the test if it is not.
            Step(2);
            ASSERT_EQ(log->Count("Enter", "Hole"), 1);
            if (fromHandler) {
                // The flag lives inside the lambda and makes the change happen once, even if
                // further stays arrive. The nodes and the case are captured by reference, which
                // works because the fighter, and the hook with it, is destroyed before these
                // locals go away.
                hook->onStay = [&, done = false](Collider&) mutable {
                    if (!done) c.end(fighter, hole);
                    done = true;
                };
            } else {
                c.end(fighter, hole);
            }
            Step(1);
            // Taken after the step in which the contact ends, so an exit delivered during that
            // step is included. One that came later would make the sizes below differ.
            const size_t after = log->calls.size();
            Step(5);
            EXPECT_EQ(log->Count("Exit", "Hole"), c.fighterExits);
            EXPECT_EQ(log->calls.size(), after) << "no calls once the contact has ended";
            DestroyImmediate(fighter);
            // Two of the cases have already destroyed the hole; destroying it again through the
            // raw pointer would use a dead node.
            if (Node* h = holeRef.Get()) DestroyImmediate(h);
            Step(1);
        }
    // After all rounds the world must be empty again: a body or collider left registered by one of
    // the endings would show up here.
    EXPECT_EQ(world->BodyCount(), 0);
    EXPECT_EQ(world->ColliderCount(), 0);
}

// Runs a hook from the enter handler; records what it was given.
class EnterHook : public Component {
public:
    std::function<void(Component& self, Collider& other)> onEnter;
    // Borrowed from the test and shared by several hooks, so the entries show the order of
    // delivery across components.
    std::vector<std::string>* seen = nullptr;
    void OnTriggerEnter(Collider& other) override {
        // Recorded before the hook runs, since the hook may remove this very node.
        if (seen) seen->push_back(GetNode().Name() + ":" + other.Name());
        if (onEnter) onEnter(*this, other);
    }
};

// Three hooks share one list, and the first destroys the ball during its call. The second on the
// same node and the one on the ball's node must then stay silent, which leaves a single entry.
TEST_F(TriggerTest, AHandlerThatRemovesItsNodeAtOnceEndsTheDeliveryCleanly) {
    struct Case {
        const char* name;
        bool onChild;  // the collider sits on a child of the body, whose node hears the events too
    };
    for (const Case c : {Case{"its own node", false}, Case{"its body's node from a child", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        StaticBox("Wall", true);
        Node* ball = Snowball();
        Node* target = ball;
        // Moves the collider from the ball to a child, so that the event goes first to the child
        // and then to the node of the body. In the other case target is the ball itself and
        // carries all three hooks.
        if (c.onChild) {
            DestroyImmediate(ball->GetComponent<SphereCollider>());
            target = Make("Grab", ball->Position(), ball);
            target->AddComponent<SphereCollider>(0.2f)->SetTrigger(true);
        }
        auto* first = target->AddComponent<EnterHook>();
        first->seen = &seen;
        first->onEnter = [ball](Component&, Collider&) { DestroyImmediate(ball); };
        target->AddComponent<EnterHook>()->seen = &seen;  // would run after the removal
        ball->AddComponent<EnterHook>()->seen = &seen;
        Step(30);
        // The entry names the node of the first hook: Snowball:Wall when the collider is on the
        // ball, Grab:Wall when it is on the child.
        EXPECT_EQ(seen,
                  std::vector<std::string>{std::string(target == ball ? "Snowball" : "Grab") + ":Wall"});
        DestroyImmediate(engine().ActiveScene().Find("Wall"));
    }
}

TEST_F(TriggerTest, ASnowballDestroyedOnItsFirstContactHitsOneBotAndHearsNoMore) {
    // Both boxes share one position, so the ball reaches them in the same step and two enters are
    // pending when the first handler runs.
    for (const char* bot : {"BotA", "BotB"}) StaticBox(bot, false, {0, 0.5f, 0});
    std::vector<std::string> seen;
    Node* ball = Snowball();
    auto* hit = ball->AddComponent<EnterHook>();
    hit->seen = &seen;
    // Destroy removes the node at the end of the frame, unlike DestroyImmediate, yet the rest of
    // the deliveries to it must stop at once.
    hit->onEnter = [](Component& self, Collider&) { Destroy(&self.GetNode()); };
    ball->AddComponent<EnterHook>()->seen = &seen;  // a sibling, after the one that destroys
    Ref<Node> ballRef(ball);
    Step(30);
    // Both bots are entered in the same step, but the destroyed ball hears only its first contact.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(ballRef);
}

// These three changes leave the hole's node in existence, so the exit is still owed to the
// fighter. It must be held back until the next step instead of calling handlers from within the
// setter.
TEST_F(TriggerTest, ExitsFromSwitchingAColliderOffArriveWithTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Node* hole)> end;
    };
    const Case cases[] = {
        {"disabled", [](Node* h) { h->GetComponent<Collider>()->SetEnabled(false); }},
        {"turned solid", [](Node* h) { h->GetComponent<Collider>()->SetTrigger(false); }},
        {"deactivated", [](Node* h) { h->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* hole = StaticBox("Hole", true, {0, 0, 0});
        Node* fighter = Make("Fighter", {0, 0, 0});
        Body(fighter, 1, true);
        fighter->AddComponent<CapsuleCollider>(0.3f, 1.8f, Vector3(0, 0.9f, 0));
        auto* log = fighter->AddComponent<TriggerLog>();
        Step(2);
        ASSERT_EQ(log->Count("Enter", "Hole"), 1);
        c.end(hole);
        EXPECT_EQ(log->Count("Exit"), 0) << "not inside the call";
        Step(1);
        EXPECT_EQ(log->Count("Exit", "Hole"), 1);
        DestroyImmediate(fighter);
        DestroyImmediate(hole);
    }
}

}  // namespace
