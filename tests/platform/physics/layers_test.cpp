// Layer names belong to the engine that named them.
#include "platform/physics/layers.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace Platform;

namespace {

using LayersTest = Testing::EngineFixture;

// Layer names live as long as the engine that holds them. Names are defined, looked up and
// combined into masks, then a restart must drop them while the built-in ones remain.
TEST_F(LayersTest, NamesGiveOutWithTheirEngineAndTheBuiltInOnesStay) {
    ASSERT_TRUE(Layers::Define(9, "LayersTest.Wall"));
    EXPECT_EQ(Layers::Add("LayersTest.Extra"), 8);
    EXPECT_EQ(Layers::GetMask({"LayersTest.Wall", "LayersTest.Extra"}), (1 << 9) | (1 << 8));

    Restart();
    EXPECT_EQ(Layers::NameToLayer("LayersTest.Wall"), -1);
    EXPECT_EQ(Layers::LayerToName(9), "");
    // Index 8 is handed out again, so the restart frees the slots as well as the names.
    EXPECT_EQ(Layers::Add("Another"), 8);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::IgnoreRaycast);
}

// A plain TEST, so no fixture starts an engine first.
TEST(LayersWithoutEngineTest, OnlyTheBuiltInNamesAreKnownAndNamingIsRefused) {
    LogCapture log;
    EXPECT_EQ(Layers::NameToLayer("Default"), Layers::Default);
    EXPECT_FALSE(Layers::Define(9, "Nowhere"));
    EXPECT_EQ(Layers::Add("Nowhere"), -1);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no engine running"));
}

}  // namespace
