// A second engine in one process starts clean: its own objects, random stream and owned state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

using EngineRestartTest = Testing::EngineFixture;

TEST_F(EngineRestartTest, ANewEngineNumbersItsObjectsAfreshAndForgetsTheOldOnes) {
    Node* first = CreateNode("first");
    const uint64_t firstId = first->InstanceId();
    const Ref<Node> kept(first);
    CreateNode("second");
    const std::vector<int> draws = {Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(0, 1000)};

    Restart();
    Node* again = CreateNode("first");
    // The same creations give the same ids, as they would in a fresh process...
    EXPECT_EQ(again->InstanceId(), firstId);
    EXPECT_EQ(ObjectTable::LiveCount(), 1u);
    // ...yet a reference kept from the old engine never reaches the new object in its slot.
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ((std::vector<int>{Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(0, 1000)}),
              draws);
}

struct Counted {
    static inline std::vector<std::string>* events = nullptr;
    Counted() { events->push_back("made"); }
    ~Counted() { events->push_back("destroyed"); }
    int value = 0;
};

class UsesCountedOnDestroy : public Component {
public:
    void OnDestroy() override {
        Counted::events->push_back(Engine::Get().FindOwned<Counted>() ? "reached on destroy"
                                                                      : "gone on destroy");
    }
};

TEST_F(EngineRestartTest, OwnedStateIsMadeOncePerEngineAndOutlivesItsScenes) {
    std::vector<std::string> events;
    Counted::events = &events;
    EXPECT_EQ(engine().FindOwned<Counted>(), nullptr);
    engine().Owned<Counted>().value = 7;
    EXPECT_EQ(engine().Owned<Counted>().value, 7);
    CreateNode("user")->AddComponent<UsesCountedOnDestroy>();

    Restart();
    EXPECT_EQ(engine().FindOwned<Counted>(), nullptr);
    EXPECT_EQ(engine().Owned<Counted>().value, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"made", "reached on destroy", "destroyed", "made"}));
    Restart();
    Counted::events = nullptr;
}

TEST_F(EngineRestartTest, EveryEngineHasItsOwnId) {
    const uint32_t first = engine().Id();
    Restart();
    EXPECT_NE(engine().Id(), first);
    EXPECT_NE(engine().Id(), 0u);
}

}  // namespace
