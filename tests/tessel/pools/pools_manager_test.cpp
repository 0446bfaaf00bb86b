// PoolsManager: registration by type text, the creation errors and lookups through the registry.
#include "tessel/pools/pools_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/template.h"
#include "support/engine_fixture.h"
#include "tessel/pools/typed_element.h"

namespace {

using Platform::Node;
using Platform::Ref;

enum class Pickup { Coin, Key };

// Reports whatever text it was constructed with, so two different templates can claim the same
// type.
struct Typed : Platform::Component, Tessel::ITypedElement {
    explicit Typed(std::string type) : type(std::move(type)) {}
    std::string TypeAsString() const override { return type; }
    std::string type;
};

class PoolsManagerTest : public Testing::EngineFixture {
protected:
    // An empty type makes a template whose build function adds nothing and returns null. The node
    // is therefore looked up by name instead of through the returned component, which means names
    // must be unique within a test.
    Node* MakeTemplate(const std::string& name, const std::string& type) {
        Platform::Template<Platform::Component> t{name, [type](Node& root) -> Platform::Component* {
                                                      if (type.empty()) return nullptr;
                                                      return root.AddComponent<Typed>(type);
                                                  }};
        Platform::Instantiate(t);
        return engine().ActiveScene().Find(name);
    }

    Tessel::PoolsManager* MakeManager(std::vector<Ref<Node>> templates, bool withChild = false) {
        Node* node = Platform::CreateNode("PoolsManager");
        // The child has to exist before the component is added, because the registry looks for
        // children as it wakes.
        if (withChild) Platform::CreateNode("Stray", node);
        return node->AddComponent<Tessel::PoolsManager>(std::move(templates), 2);
    }
};

TEST_F(PoolsManagerTest, RegistersOnePoolPerTypedTemplateAndReportsTheRest) {
    Node* coin = MakeTemplate("CoinTemplate", "Coin");
    Node* key = MakeTemplate("KeyTemplate", "Key");
    Node* untyped = MakeTemplate("Untyped", "");
    Node* sameType = MakeTemplate("OtherCoin", "Coin");
    // Coin and key register. The null entry, the node without a type element and the second "Coin"
    // each log one error and are skipped without stopping the entries after them.
    auto* manager = MakeManager({coin, nullptr, key, untyped, sameType});

    EXPECT_EQ(manager->AvailableTypes(), (std::vector<std::string>{"Coin", "Key"}));
    EXPECT_EQ(log().Count(Platform::LogLevel::Error), 3)
        << "the empty entry, the untyped and the repeated type";
    EXPECT_TRUE(log().Contains(Platform::LogLevel::Error, "Untyped"));
    EXPECT_TRUE(log().Contains(Platform::LogLevel::Error, "OtherCoin"));
    // Key comes after the empty entry in the list, so this also shows that a bad entry does not
    // shift type and template against each other.
    EXPECT_EQ(manager->GetTemplate("Key"), key);

    Node* handed = manager->Get("Coin");
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->Name(), "Pooled_CoinTemplate_1") << "two initial copies, the last made goes first";
    // The enum value leads to the pool registered under "Key", so the enumerators must be spelled
    // exactly like the type texts.
    Typed* typedKey = manager->Get<Typed, Pickup>(Pickup::Key);
    ASSERT_NE(typedKey, nullptr);
    EXPECT_EQ(typedKey->type, "Key");

    EXPECT_TRUE(manager->Return(handed));
    EXPECT_FALSE(manager->Return(handed)) << "already free";
    EXPECT_FALSE(manager->Return(untyped)) << "no type element";
    EXPECT_FALSE(manager->Return(nullptr));
    // An unknown type throws, unlike a node that cannot be given back, for which Return just
    // answers false.
    EXPECT_THROW(manager->Get("Nope"), std::out_of_range);

    // The coin copy is already free, so the key copy is the one still in use, and the pass must
    // reach it in its own pool.
    manager->ReturnAll();
    EXPECT_FALSE(typedKey->GetNode().ActiveSelf());
    // Every key copy is free after the pass, so one is taken out again to remove a copy that is in
    // use.
    EXPECT_TRUE(manager->Remove(manager->Get("Key")));
    manager->RemoveAll();
    Tick();
}

// One child is enough to refuse the whole setup: the template is valid, yet no type is registered,
// no pool node appears and the component switches itself off.
TEST_F(PoolsManagerTest, ANodeWithChildrenDisablesTheRegistryAndBuildsNothing) {
    Node* coin = MakeTemplate("CoinTemplate", "Coin");
    auto* manager = MakeManager({coin}, true);
    EXPECT_FALSE(manager->Enabled());
    EXPECT_TRUE(manager->AvailableTypes().empty());
    EXPECT_TRUE(
        log().Contains(Platform::LogLevel::Error, "Remove all children from this game object: PoolsManager"));
    EXPECT_EQ(engine().ActiveScene().Find("Pool"), nullptr);
}

}  // namespace
