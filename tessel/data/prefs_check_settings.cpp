// PrefsCheckSettings: reading and checking the tamper-check constants.
#include "tessel/data/prefs_check_settings.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace Tessel {
namespace {
bool LettersOrDigits(const std::string& text, size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}
}  // namespace

// The same values as assets/Resources/PrefsCheck.json: values saved by an install without the asset
// still verify with it, and the other way round.
PrefsCheckSettings::PrefsCheckSettings()
    : privateKey("Qx7Lm2Vr9TfB4nWc8HsK"), usedKeys{"A3kP9sLq", "Zm4Tx8Rw", "Hc2Vn7Jd", "Pb6Yq1Lf",
                                                   "Ws5Ek3Ug", "Nd8Rt2Mx", "Jf4Ha9Cz", "Lv7Gs5Qb",
                                                   "Tr1Wp6Ke", "Xy3Dm8Fn"} {}

bool PrefsCheckSettings::FromJson(const Platform::Json& json) {
    const auto fail = [](const std::string& why) {
        Platform::Log::Error("PrefsCheckSettings: " + why + "; the built-in values are used");
        return false;
    };
    if (!json.contains("privateKey") || !json["privateKey"].is_string() ||
        !LettersOrDigits(json["privateKey"].get<std::string>(), kPrivateKeyLength))
        return fail("\"privateKey\" must be 20 letters or digits");
    if (!json.contains("usedKeys") || !json["usedKeys"].is_array() ||
        json["usedKeys"].size() != usedKeys.size())
        return fail("\"usedKeys\" must be a list of exactly ten texts");
    std::array<std::string, 10> keys;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Platform::Json& k = json["usedKeys"][i];
        if (!k.is_string() || !LettersOrDigits(k.get<std::string>(), kUsedKeyLength))
            return fail("used key " + std::to_string(i) + " must be 8 letters or digits, not " + k.dump());
        keys[i] = k.get<std::string>();
    }
    privateKey = json["privateKey"].get<std::string>();
    usedKeys = keys;
    return true;
}

std::shared_ptr<const PrefsCheckSettings> PrefsCheckSettings::Current() {
    if (Platform::Engine* engine = Platform::Engine::Current())
        if (auto asset = engine->GetResources().Load<PrefsCheckSettings>(kResourcesPath)) return asset;
    return std::make_shared<const PrefsCheckSettings>();
}

}  // namespace Tessel
