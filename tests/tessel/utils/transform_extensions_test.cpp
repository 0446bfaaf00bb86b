// TransformExtensions: root and children, the depth-first collection order and coordinate changes.
#include "tessel/utils/transform_extensions.h"

#include <gtest/gtest.h>

#include <string>

#include "support/engine_fixture.h"

namespace {

using Platform::Node;
using Platform::Vector3;
using Tessel::TransformExtensions;

// Carries its node's name as text, so a collected list can be read as one short string.
struct Label : Platform::Component {
    explicit Label(std::string text) : text(std::move(text)) {}
    std::string text;
};

class TransformExtensionsTest : public Testing::EngineFixture {
protected:
    // A with children B (child C) and D; every node carries a label of its own name.
    void SetUp() override {
        EngineFixture::SetUp();
        a = Platform::CreateNode("A");
        // B is created before D, and child order follows creation; the expected orders below rest
        // on that.
        b = Platform::CreateNode("B", a);
        c = Platform::CreateNode("C", b);
        d = Platform::CreateNode("D", a);
        for (Node* n : {a, b, c, d}) n->AddComponent<Label>(n->Name());
    }
    // Joins the labels in list order, so "CBD" means C was collected first.
    static std::string Order(const std::vector<Label*>& labels) {
        std::string out;
        for (const Label* l : labels) out += l->text;
        return out;
    }
    Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(TransformExtensionsTest, RootAndChildren) {
    EXPECT_EQ(&TransformExtensions::GetRoot(*c), a);
    EXPECT_EQ(&TransformExtensions::GetRoot(*a), a) << "a node without parent is its own root";
    EXPECT_EQ(TransformExtensions::GetChildren(*a), (std::vector<Node*>{b, d}));
    EXPECT_TRUE(TransformExtensions::GetChildren(*c).empty());
}

TEST_F(TransformExtensionsTest, CollectsEachChildAfterEverythingBelowIt) {
    // The start node comes first, but every child comes after its own subtree: A, then C from
    // below B, then B, then D.
    EXPECT_EQ(Order(TransformExtensions::GetComponentsInChildrenRecursively<Label>(*a, true)), "ACBD");
    // Without the flag the start node's own component is left out and the rest keeps its order.
    EXPECT_EQ(Order(TransformExtensions::GetComponentsInChildrenRecursively<Label>(*a)), "CBD");
    d->SetActive(false);
    // The component is only gone after the tick. B then has no label, but the walk must still pass
    // through it to reach C.
    Platform::Destroy(b->GetComponent<Label>());
    Tick();
    EXPECT_EQ(Order(TransformExtensions::GetComponentsInChildrenRecursively<Label>(*a, true)), "ACD")
        << "inactive nodes count; nodes without the component are walked through";
}

TEST_F(TransformExtensionsTest, ChangesSingleWorldCoordinates) {
    // Moving A away from the origin makes world and local x differ for C, so a method that wrote
    // local positions would be caught.
    a->SetPosition({10, 0, 0});
    c->SetPosition({1, 2, 3});
    TransformExtensions::SetX(*c, 5);
    EXPECT_EQ(c->Position(), Vector3(5, 2, 3));
    // World x 5 under a parent at x 10 is local x -5.
    EXPECT_EQ(c->LocalPosition(), Vector3(-5, 2, 3)) << "world positions, not local ones";
    TransformExtensions::SetY(*c, 6);
    TransformExtensions::SetZ(*c, 7);
    EXPECT_EQ(c->Position(), Vector3(5, 6, 7));
    TransformExtensions::MoveX(*c, 1);
    TransformExtensions::MoveY(*c, -1);
    TransformExtensions::MoveZ(*c, 0.5f);
    // From (5, 6, 7), adding 1, -1 and 0.5 on the separate axes gives (6, 5, 7.5).
    EXPECT_EQ(c->Position(), Vector3(6, 5, 7.5f));
    // The two-coordinate forms must leave z alone, so it stays 7.5 in both results below.
    TransformExtensions::SetXY(*c, {0, 1});
    EXPECT_EQ(c->Position(), Vector3(0, 1, 7.5f));
    TransformExtensions::MoveXY(*c, {2, 2});
    EXPECT_EQ(c->Position(), Vector3(2, 3, 7.5f));
}

}  // namespace
