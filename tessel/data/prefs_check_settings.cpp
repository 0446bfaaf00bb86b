// PrefsCheckSettings: reading and checking the tamper-check constants.
#include "tessel/data/prefs_check_settings.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/json/json.h"

namespace Tessel {
namespace {
// Length is counted in bytes and must match exactly, so empty text fails. Taking each byte as
// unsigned char keeps isalnum defined for bytes above 127.
bool LettersOrDigits(const std::string& text, size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}
}  // namespace

bool PrefsCheckSettings::FromJson(const Platform::Json& json) {
    const auto fail = [](const std::string& why) {
        Platform::Log::Error("PrefsCheckSettings: " + why + "; tamper-checked values cannot be verified");
        return false;
    };
    // Short-circuiting keeps the lookup and the text conversion from running on an absent or
    // non-text entry.
    if (!json.contains("privateKey") || !json["privateKey"].is_string() ||
        !LettersOrDigits(json["privateKey"].get<std::string>(), kPrivateKeyLength))
        return fail("\"privateKey\" must be 20 letters or digits");
    if (!json.contains("usedKeys") || !json["usedKeys"].is_array() ||
        json["usedKeys"].size() != usedKeys.size())
        return fail("\"usedKeys\" must be a list of exactly ten texts");
    // Keys gather in a local array so that a bad one late in the list cannot leave the members
    // half replaced. Their order matters: EncryptedPrefs stores the index of the key it used
    // beside each value, so reordering the list makes existing checks fail.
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

// Tests the members themselves, which are public and start empty: a default-constructed object has
// a private key of size 0, not 20, and gives false.
bool PrefsCheckSettings::IsComplete() const {
    return LettersOrDigits(privateKey, kPrivateKeyLength) &&
           std::all_of(usedKeys.begin(), usedKeys.end(),
                       [](const std::string& k) { return LettersOrDigits(k, kUsedKeyLength); });
}

// The result is never null, which the EncryptedPrefs constructor relies on when it dereferences
// it.
std::shared_ptr<const PrefsCheckSettings> PrefsCheckSettings::Current() {
    Platform::Engine* engine = Platform::Engine::Current();
    // With no running engine the incomplete settings come back without a log entry.
    if (!engine) return std::make_shared<const PrefsCheckSettings>();
    Platform::Resources& resources = engine->GetResources();
    if (auto asset = resources.Load<PrefsCheckSettings>(kResourcesPath)) return asset;
    // An asset that is there but wrong has said so itself, once, when it was read.
    resources.ReportMissing("PrefsCheckSettings", kResourcesPath, "tamper-checked values cannot be verified");
    return std::make_shared<const PrefsCheckSettings>();
}

}  // namespace Tessel
