// Settings assets as a person may leave them: a bad connectivity value falls back on its own, and an
// asset that is present but wrong is reported once as wrong, never as missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/log.h"
#include "support/engine_fixture.h"
#include "tessel/boot/asset_types.h"
#include "tessel/data/encrypted_prefs.h"
#include "tessel/data/json_converter.h"
#include "tessel/settings/tessel_settings.h"

using namespace Tessel;
using Platform::LogLevel;
namespace fs = std::filesystem;

namespace {

// Checks what is reported, and which values remain, when settings files are wrong, broken or
// absent. Each test writes files into a resources folder of its own, or none, then asks for the
// settings several times and counts errors and warnings together. Repeated asking is the point: a
// problem must be said once, in words that fit it. Since results are remembered between loads, a
// test that changes a file must unregister the asset before reading it again.
class SettingsAssetsTest : public Testing::EngineFixture {
protected:
    fs::path folder = fs::temp_directory_path() / ("settings_assets_test_" + std::to_string(::getpid()));

    Platform::EngineOptions MakeOptions() override {
        Platform::EngineOptions options = EngineFixture::MakeOptions();
        // Replaces just the resources folder and keeps the fixture's other options, so the engine
        // sees no settings but those a test writes.
        options.resourcesFolder = folder.string();
        return options;
    }
    void SetUp() override {
        fs::remove_all(folder);
        // The folder and the asset types are in place before the base set-up runs.
        fs::create_directories(folder);
        RegisterAssetTypes();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(folder);
    }
    void Write(const std::string& name, const std::string& json) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(folder / (name + ".json")) << json;
    }
    int Problems() { return log().Count(LogLevel::Error) + log().Count(LogLevel::Warning); }
};

TEST_F(SettingsAssetsTest, APortOutOfRangeFallsBackToTheDefaultWithOneErrorAndTheRestStands) {
    // 4294967739 is 2^32 + 443, so cut to 32 bits it would pass for 443, which is also the
    // default. The port check alone would miss that; the error count catches it. "80" in quotes is
    // refused for being text, though the number would be in range.
    for (const char* port : {"4294967739", "70000", "0", "-1", "443.5", "\"80\""}) {
        SCOPED_TRACE(port);
        log().Clear();
        const auto json = Platform::JsonText::Parse(
            std::string(
                R"({"firstSceneToLoad": "Game", "connectivityProbeHost": "probe.test", "connectivityProbePort": )") +
            port + "}");
        ASSERT_TRUE(json);
        TesselSettings settings;
        EXPECT_TRUE(settings.FromJson(*json));
        EXPECT_EQ(settings.firstSceneToLoad, SceneName::Game);
        EXPECT_EQ(settings.connectivityProbeHost, "probe.test");
        EXPECT_EQ(settings.connectivityProbePort, 443);
        ASSERT_EQ(Problems(), 1);
        EXPECT_TRUE(log().Contains(LogLevel::Error, "connectivityProbePort"));
        // The error must quote the value as it was written, not as some narrower type would hold
        // it.
        EXPECT_TRUE(log().Contains(LogLevel::Error, port));
    }
    // The same through the asset in the resources folder, read once however often it is asked for.
    log().Clear();
    Write("TesselSettings",
          R"({"type": "TesselSettings", "firstSceneToLoad": "Game", "connectivityProbePort": 4294967739})");
    EXPECT_EQ(TesselSettings::Instance()->firstSceneToLoad, SceneName::Game);
    EXPECT_EQ(TesselSettings::Instance()->connectivityProbePort, 443);
    // One problem after two calls to Instance(): the second gets the settings already read.
    EXPECT_EQ(Problems(), 1);
}

TEST_F(SettingsAssetsTest, AnInvalidAssetIsReportedOnceAndNotAsMissing) {
    Write("TesselSettings", R"({"type": "TesselSettings", "firstSceneToLoad": "game"})");
    Write("PrefsCheck", R"({"type": "PrefsCheckSettings", "privateKey": "short", "usedKeys": []})");
    // Three objects, each asking for the prefs settings, yet one error is expected for that file;
    // the other of the two comes from TesselSettings.
    for (int i = 0; i < 3; ++i) EncryptedPrefs prefs(std::make_shared<EngineJsonConverter>());
    EXPECT_EQ(TesselSettings::Instance()->firstSceneToLoad, SceneName::Game);
    // An absent TesselSettings gives a warning, so none here means that the invalid file was not
    // taken for an absent one.
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
    ASSERT_EQ(log().Count(LogLevel::Error), 2);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "firstSceneToLoad"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "privateKey"));
    for (const std::string& line : log().Messages(LogLevel::Error))
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST_F(SettingsAssetsTest, AMissingAssetIsReportedOnceAsMissing) {
    // No file was written, so both lookups fail: three requests for one asset and two for the
    // other must still give two reports.
    for (int i = 0; i < 3; ++i) EncryptedPrefs prefs(std::make_shared<EngineJsonConverter>());
    TesselSettings::Instance();
    TesselSettings::Instance();
    ASSERT_EQ(Problems(), 2);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no '" + (folder / "PrefsCheck.json").string() + "'"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "no '" + (folder / "TesselSettings.json").string() + "'"));
}

// Broken files are named with what is wrong, once, however often they are asked for, and even after
// more asset types are registered (which only a file of a type nobody knew can gain from).
TEST_F(SettingsAssetsTest, ABrokenFileIsNamedOnceWithWhatIsWrong) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {{"", "is empty"},
                 {"  \n", "is empty"},
                 {"{\"type\": \"TesselSettings\",", "is not valid JSON"},
                 {"[1, 2]", "is not a JSON object naming its \"type\""},
                 {"{\"firstSceneToLoad\": \"Game\"}", "is not a JSON object naming its \"type\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("TesselSettings", c.text);
        // Makes the engine forget what came of the previous case's file; otherwise the new text
        // would not be read.
        Platform::Engine::Get().GetResources().UnregisterAsset(TesselSettings::ResourcesPath);
        log().Clear();
        for (int i = 0; i < 3; ++i) {
            Platform::Engine::Get().GetResources().Load<TesselSettings>(TesselSettings::ResourcesPath);
            // Registering the types again between loads must not bring on a second report of the
            // same broken file.
            RegisterAssetTypes();
        }
        ASSERT_EQ(Problems(), 1);
        EXPECT_TRUE(
            log().Contains(LogLevel::Error, "'" + (folder / "TesselSettings.json").string() + "' " + c.says));
    }
}

}  // namespace
