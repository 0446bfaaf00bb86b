// TypeUtility's search by short name, and loading or creating a settings asset.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/resources.h"
#include "support/engine_fixture.h"
#include "tessel/utils/editor_extensions.h"
#include "tessel/utils/type_utility.h"

namespace First {
// Checks type lookup by short name over registered modules, and a settings loader that falls back
// to a newly built object. The two Widget types share a short name across namespaces, so the
// lookup has to choose, and its choice shows which module came first. Modules are registered by
// name through TypeUtility's static functions, so the fixture takes them out again after a test.
// The asset tests run on an engine fixture, whose Resources answers the path lookup.
struct Widget {};
}  // namespace First
namespace Second {
struct Widget {};
struct Gadget {};
}  // namespace Second

namespace {

using Tessel::TypeUtility;

class TypeUtilityTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The list also holds names that a test has already removed or never added, so
        // unregistering an absent name has to be accepted.
        for (const char* m : {"one", "two", "broken"}) TypeUtility::UnregisterModule(m);
    }
    Platform::LogCapture log;
};

TEST_F(TypeUtilityTest, NamesComeFromTheCompiler) {
    EXPECT_EQ(TypeUtility::FullName<Second::Widget>(), "Second::Widget");
    EXPECT_EQ(TypeUtility::ShortName<Second::Widget>(), "Widget");
}

TEST_F(TypeUtilityTest, TheFirstModuleAndTypeWithTheShortNameWins) {
    // The empty optional stands for a module whose types can't be read. It goes in first so that
    // the search meets it before a match and has to carry on past it.
    TypeUtility::RegisterModule("broken", [] { return std::optional<std::vector<Tessel::TypeEntry>>(); });
    TypeUtility::RegisterModule("one", [] {
        return std::optional(
            std::vector{TypeUtility::Describe<Second::Gadget>(), TypeUtility::Describe<First::Widget>()});
    });
    TypeUtility::RegisterModule(
        "two", [] { return std::optional(std::vector{TypeUtility::Describe<Second::Widget>()}); });

    // Modules one and two both hold a Widget. First::Widget wins through its module's place,
    // although it stands second in that module's own list.
    EXPECT_EQ(TypeUtility::GetTypeByName("Widget"), std::type_index(typeid(First::Widget)));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "broken")) << "the unreadable module is reported";
    EXPECT_EQ(TypeUtility::GetTypeByName("Gadget"), std::type_index(typeid(Second::Gadget)));
    EXPECT_EQ(TypeUtility::GetTypeByName("widget"), std::nullopt) << "exact names";
    EXPECT_EQ(TypeUtility::GetTypeByName("Second::Widget"), std::nullopt) << "short names only";

    TypeUtility::UnregisterModule("one");
    // The same name now resolves to the type in module two, so the earlier answer must not outlive
    // the module it came from.
    EXPECT_EQ(TypeUtility::GetTypeByName("Widget"), std::type_index(typeid(Second::Widget)));
}

struct GameSettings : Platform::Asset {
    int frameRate = 60;
};
// Throws on construction, so that the fallback of making a fresh asset fails as well.
struct Unbuildable : Platform::Asset {
    Unbuildable() { throw std::runtime_error("no"); }
};

class SettingsAssetTest : public Testing::EngineFixture {};

TEST_F(SettingsAssetTest, LoadsTheAssetOrMakesAFreshOne) {
    engine().GetResources().RegisterAsset("Config/GameSettings", [] {
        auto s = std::make_shared<GameSettings>();
        // Differs from the default of 60, so the frame rate alone tells a loaded asset from a
        // newly made one.
        s->frameRate = 30;
        return s;
    });
    auto loaded = Tessel::EditorExtensions::LoadOrCreateSettingsAsset<GameSettings>("Assets/x.asset",
                                                                                    "Config/GameSettings");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->frameRate, 30);
    auto fresh =
        Tessel::EditorExtensions::LoadOrCreateSettingsAsset<GameSettings>("Assets/x.asset", "Config/Missing");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->frameRate, 60);
}

TEST_F(SettingsAssetTest, AnAssetThatCannotBeMadeIsAnError) {
    try {
        // Nothing is registered at this path, so the loader turns to construction, which throws
        // "no". The text compared below shows that the caller gets a message with the type and
        // path instead.
        Tessel::EditorExtensions::LoadOrCreateSettingsAsset<Unbuildable>("", "Config/Unbuildable");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Resources object of type 'Unbuildable' doesn't exist at path 'Config/Unbuildable'");
    }
}

}  // namespace
