// LocalEventLogProvider: appends and rotates the local analytics log.
#include "tessel/analytics/local_event_log_provider.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/utc_clock.h"
#include "platform/json/json.h"
#include "platform/storage/open_store.h"

namespace Tessel {
namespace fs = std::filesystem;

namespace {
// The folder the running engine was given (by the boot's scene registration).
struct DataFolderSetting {
    // An empty path counts as not set, so DataFolder falls back to the default.
    fs::path folder;
};

// The result points into a setting the engine owns, so it must not be kept; DataFolder copies it
// at once.
const fs::path* ChosenFolder() {
    const Platform::Engine* engine = Platform::Engine::Current();
    const DataFolderSetting* setting = engine ? engine->FindOwned<DataFolderSetting>() : nullptr;
    return setting && !setting->folder.empty() ? &setting->folder : nullptr;
}

const char* StatusText(AnalyticsGameStateEvent e) {
    switch (e) {
        case AnalyticsGameStateEvent::Start:
            return "Start";
        case AnalyticsGameStateEvent::Fail:
            return "Fail";
        case AnalyticsGameStateEvent::Complete:
            return "Complete";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return "Unknown";
}
}  // namespace

// The setting is stored in the running engine, so an engine must exist first; otherwise the folder
// is dropped with an error.
void LocalEventLogProvider::SetDataFolder(fs::path folder) {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) {
        Platform::Log::Error("LocalEventLogProvider: no engine is running to take the data folder");
        return;
    }
    engine->Owned<DataFolderSetting>().folder = std::move(folder);
}

// Looked up anew on each call, so a folder set later applies from the next event on.
fs::path LocalEventLogProvider::DataFolder() {
    const fs::path* chosen = ChosenFolder();
    return chosen ? *chosen : Platform::DefaultDataFolder();
}

// Both keys are optional, and an absent one leaves its member as it was.
bool LocalEventLogProvider::FromJson(const Platform::Json& json) {
    if (json.contains("file")) {
        const Platform::Json& f = json["file"];
        // A value that is not a string becomes an empty name, which the plain-name test then
        // refuses.
        const std::string name = f.is_string() ? f.get<std::string>() : std::string();
        // The log lives beside the save: a name that is not a plain file name, or that names the save
        // or one of its companions, could overwrite or rotate saved progress away.
        const bool plain = !name.empty() && name != "." && name != ".." &&
                           name.find_first_of(std::string("/\0", 2)) == std::string::npos &&
                           name.rfind(Platform::kStoreFileName, 0) != 0;
        // The rfind from position 0 is a prefix test, so the store's file name with any suffix is
        // refused too. The explicit length 2 keeps the NUL character in the searched set.
        if (!plain) {
            Platform::Log::Error(
                "LocalEventLogProvider: \"file\" must be a plain file name other than the save's, not " +
                f.dump());
            return false;
        }
        _fileName = name;
    }
    if (json.contains("maxBytes")) {
        const Platform::Json& m = json["maxBytes"];
        // The type is tested first, so get runs only on an integer; 1024 passes, 1023 and 2048.5
        // do not.
        if (!m.is_number_integer() || m.get<int64_t>() < 1024) {
            Platform::Log::Error(
                "LocalEventLogProvider: \"maxBytes\" must be a whole number of at least 1024, not " +
                m.dump());
            return false;
        }
        _maxBytes = m.get<int64_t>();
    }
    return true;
}

// Rotates if needed, then opens, appends and closes the file for each event, so no handle stays
// open between events.
void LocalEventLogProvider::Append(Platform::Json line) {
    if (DataFolder().empty()) {
        // Without a data folder there is nowhere the log belongs; the current folder is not it.
        if (!_reportedFailure)
            Platform::Log::Warning(
                "LocalEventLogProvider: no data folder is known; the event log is not written");
        _reportedFailure = true;
        return;
    }
    line["time"] = Platform::JsonText::IsoUtc(Platform::UtcNow());
    const std::string text = line.dump() + "\n";
    const fs::path file = FilePath();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // A file that does not exist yet sets ec, which skips the rotation below.
    const auto size = fs::file_size(file, ec);
    // The new line counts towards the bound: with 262144, a file of 262100 bytes and a line of 60
    // make 262160, so the file is moved first. The rename replaces an earlier ".1", so one older
    // file is kept. If it fails, the line still goes to the current file.
    if (!ec && static_cast<int64_t>(size + text.size()) > _maxBytes) {
        fs::path older = file;
        older += ".1";
        fs::rename(file, older, ec);
    }
    // Cleared so that a failure below does not report a reason left by an earlier call.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text;
    // Pushes the buffered text out now, so that a write error shows in the stream state tested
    // next.
    out.flush();
    if (!out) {
        const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
        // One line per failing streak: an unwritable folder must not flood the log.
        if (!_reportedFailure)
            Platform::Log::Error("LocalEventLogProvider: could not write " + file.string() + reason +
                                 "; the events are dropped until it can be written again");
        _reportedFailure = true;
        return;
    }
    // A success ends the streak, so the next failure is logged again.
    _reportedFailure = false;
}

void LocalEventLogProvider::SendFirstLaunch() {
    Append({{"name", AnalyticsEvents::APP_FIRST_LAUNCH}, {"status", nullptr}, {"level", nullptr}});
}

void LocalEventLogProvider::SendAppLaunch() {
    Append({{"name", AnalyticsEvents::APP_LAUNCH}, {"status", nullptr}, {"level", nullptr}});
}

void LocalEventLogProvider::SendEvent(const std::string& eventName,
                                      const std::map<std::string, std::string>& dictionary) {
    // Created as an object so that an empty dictionary is still written as one.
    Platform::Json params = Platform::Json::object();
    for (const auto& [k, v] : dictionary) params[k] = v;
    Append({{"name", eventName}, {"status", nullptr}, {"level", nullptr}, {"params", params}});
}

void LocalEventLogProvider::SendGameStateEvent(AnalyticsGameStateEvent stateEvent, int level) {
    // A failed level 3 is written with name "Level 3", status "Fail" and level 3.
    Append({{"name", AnalyticsEvents::LevelEventName(level)},
            {"status", StatusText(stateEvent)},
            {"level", level}});
}

}  // namespace Tessel
