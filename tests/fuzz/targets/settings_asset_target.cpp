// Settings assets: any file text either loads as one of the framework's settings, with every value
// inside the range its reader promises, or is refused with a logged error; nothing crashes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/targets/fuzz_check.h"
#include "fuzz/targets/fuzz_targets.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/json/json.h"
#include "tessel/analytics/local_event_log_provider.h"
#include "tessel/boot/asset_types.h"
#include "tessel/data/prefs_check_settings.h"
#include "tessel/settings/tessel_settings.h"

namespace Fuzz {
namespace {

namespace fs = std::filesystem;

bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

bool IsLettersAndDigits(const std::string& text) {
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void CheckTesselSettings(const Tessel::TesselSettings& settings, const Platform::Json& json, int errors) {
    FUZZ_CHECK(!settings.connectivityProbeHost.empty());
    FUZZ_CHECK(settings.connectivityProbePort >= 1 && settings.connectivityProbePort <= 65535);
    // The port in use is the number in the file, never a wrapped-around copy of it; a number out of
    // range keeps the default, and says so.
    if (json.contains("connectivityProbePort")) {
        const Platform::Json& port = json["connectivityProbePort"];
        const bool inRange = port.is_number_integer() &&
                             !(port.is_number_unsigned() && port.get<uint64_t>() > 65535) &&
                             port.get<int64_t>() >= 1 && port.get<int64_t>() <= 65535;
        if (inRange)
            FUZZ_CHECK(port == Platform::Json(settings.connectivityProbePort));
        else
            FUZZ_CHECK(settings.connectivityProbePort == Tessel::TesselSettings().connectivityProbePort &&
                       errors >= 1);
    }
}

void CheckPrefsCheck(const Tessel::PrefsCheckSettings& settings) {
    FUZZ_CHECK(settings.IsComplete());
    FUZZ_CHECK(settings.privateKey.size() == Tessel::PrefsCheckSettings::kPrivateKeyLength);
    FUZZ_CHECK(IsLettersAndDigits(settings.privateKey));
    for (const std::string& used : settings.usedKeys) {
        FUZZ_CHECK(used.size() == Tessel::PrefsCheckSettings::kUsedKeyLength);
        FUZZ_CHECK(IsLettersAndDigits(used));
    }
}

void CheckEventLog(const Tessel::LocalEventLogProvider& provider) {
    FUZZ_CHECK(IsPlainName(provider.FilePath().filename().string()));
    FUZZ_CHECK(provider.FilePath().parent_path() == Tessel::LocalEventLogProvider::DataFolder());
    FUZZ_CHECK(provider.MaxBytes() >= 1024);
}

// One engine and one scratch folder for the whole run: assets are engine objects.
struct Harness {
    Harness() {
        folder = fs::temp_directory_path() / ("snowfight-fuzz-assets-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Platform::EngineOptions options;
        options.resourcesFolder = folder.string();
        engine = std::make_unique<Platform::Engine>(options);
        Tessel::RegisterAssetTypes();
    }
    ~Harness() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::unique_ptr<Platform::Engine> engine;
};

}  // namespace

void SettingsAsset(const uint8_t* data, size_t size) {
    static Harness harness;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(harness.folder / "Candidate.json", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    Platform::LogCapture quiet;
    // A fresh loader each time, so nothing comes from a cache.
    Platform::Resources resources(harness.folder.string());
    std::shared_ptr<Platform::Asset> asset = resources.Load<Platform::Asset>("Candidate");
    if (!asset) {
        // Refusing is fine; refusing in silence is not.
        FUZZ_CHECK(quiet.Count(Platform::LogLevel::Error) >= 1);
        return;
    }
    const auto json = Platform::JsonText::Parse(text);
    FUZZ_CHECK(json.has_value());
    if (auto* settings = dynamic_cast<Tessel::TesselSettings*>(asset.get()))
        CheckTesselSettings(*settings, *json, quiet.Count(Platform::LogLevel::Error));
    if (auto* check = dynamic_cast<Tessel::PrefsCheckSettings*>(asset.get())) CheckPrefsCheck(*check);
    if (auto* log = dynamic_cast<Tessel::LocalEventLogProvider*>(asset.get())) CheckEventLog(*log);
}

}  // namespace Fuzz
