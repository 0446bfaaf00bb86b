// The program's runs for the whole-game tests, and the save read back through the game's own store.
#include "tests/e2e/autoplay_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/storage/sqlite_store.h"

// POSIX leaves this declaration to the program; StartGame hands it on so that the child inherits
// the environment.
extern char** environ;

namespace E2E {

namespace fs = std::filesystem;

namespace {
const std::string kProgram = std::string(SNOWFIGHT_BINARY_DIR) + "/app/snowfight";

// Every key the game and the framework keep, as the whole-game tests read them.
constexpr std::array<const char*, 13> kIntKeys = {
    "CurrentLevel",        "LevelIndex",        "LevelCount",        "LevelLoop", "AllLevelsComplite",
    "CurrentSettingIndex", "IsFirstLaunchGame", "CountOfDaysInGame", "Coins",     "KeysCount",
    "AppliedSkinIndex",    "SoundOn",           "VibrationOn"};
// A key in neither list never shows up in ReadSave's map, even if the save holds it. A new key
// goes into the list of its type, with the array's size raised to match.
constexpr std::array<const char*, 6> kTextKeys = {"PassedRandomLevels", "FirstLaunchGameDate",
                                                  "BoughtSkinsIndexes", "UnlockedRandomSkinsIndexes",
                                                  "ChoseByKeysIndexes", "ChoseLegendaryIndexes"};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shell's words that start `program` with `args`, the sound going to the dummy driver.
std::string Command(const std::string& args, const std::string& program = kProgram) {
    // `exec` puts the program in the shell's place under the same process id, so a signal sent to
    // the id from StartGame reaches the game itself.
    return "export SDL_AUDIODRIVER=dummy; exec '" + program + "' " + args;
}
}  // namespace

// Clears what an earlier process with the same id may have left. Two live objects with one name
// would share a folder, the second emptying it under the first, so names must differ within a
// test.
DataFolder::DataFolder(const std::string& name)
    : _path(fs::temp_directory_path() / ("snowfight-autoplay-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(_path);
    fs::create_directories(_path);
}

DataFolder::~DataFolder() {
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the test program.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

// `_program` is built from `_folder`, so `_folder` must stay declared first. The parent folders
// are made beforehand, as copying creates no missing parents; the last one, share/snowfight, is
// made by the copy.
ProgramCopy::ProgramCopy(const std::string& name)
    : _folder("copy-" + name), _program(_folder.Path() / "bin" / "snowfight") {
    fs::create_directories(_program.parent_path());
    fs::copy_file(kProgram, _program);
    fs::create_directories(_folder.Path() / "share");
    fs::copy(SNOWFIGHT_ASSETS_DIR, _folder.Path() / "share" / "snowfight", fs::copy_options::recursive);
}

std::vector<std::string> ProgramRun::Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    // rfind at position 0 matches only at the line's start; the prefix stays in the returned line.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

int ProgramRun::LogCount(const std::string& text) const {
    int count = 0;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

ProgramRun RunGame(const std::string& args) {
    return RunGameAt(kProgram, args);
}

ProgramRun RunGameAt(const fs::path& program, const std::string& args) {
    // Together with the process id it gives each run its own output files, also when several test
    // processes run at once.
    static int counter = 0;
    const fs::path base =
        fs::temp_directory_path() /
        ("snowfight-autoplay-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const fs::path out = base.string() + ".out", err = base.string() + ".err";
    // Blocks until the program ends. The parentheses make a subshell, so the redirections cover
    // everything in the command.
    const int raw = std::system(
        ("(" + Command(args, program.string()) + ") >'" + out.string() + "' 2>'" + err.string() + "'")
            .c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    std::error_code ignored;
    fs::remove(out, ignored);
    fs::remove(err, ignored);
    return run;
}

pid_t StartGame(const std::string& args, const fs::path& outputFolder) {
    // The first `exec`, without a program, only redirects the shell's own output; the one in
    // Command then replaces the shell. The files can be read while the game runs.
    const std::string line = "exec >'" + (outputFolder / "out.txt").string() + "' 2>'" +
                             (outputFolder / "err.txt").string() + "'; " + Command(args);
    char shell[] = "/bin/sh", dashC[] = "-c";
    char* argv[] = {shell, dashC, const_cast<char*>(line.c_str()), nullptr};
    pid_t pid = -1;
    // posix_spawn returns 0 or an error number. It reports only on starting the shell: a program
    // that cannot be run still gives a process id. The caller must reap it with waitpid.
    return posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

std::optional<MatchLine> ReadMatchLine(const std::string& line) {
    MatchLine m;
    char outcome[8] = {};
    // All 7 conversions must succeed. %7s leaves room for the terminator in the 8 characters, and
    // %d reads "+50" as 50.
    if (std::sscanf(line.c_str(), "match %d: level %d %7s in %lf s, coins %d (%d), keys %d", &m.number,
                    &m.level, outcome, &m.seconds, &m.coins, &m.gained, &m.keys) != 7)
        return std::nullopt;
    // %7s takes any word, so an outcome such as "drawn" is turned away here.
    const std::string said = outcome;
    if (said != "won" && said != "lost") return std::nullopt;
    m.won = said == "won";
    return m;
}

std::map<std::string, std::string> ReadSave(const fs::path& file) {
    std::map<std::string, std::string> values;
    // Opening a path that does not exist creates a save there, so a missing file has to be caught
    // first.
    if (!fs::exists(file)) return values;
    std::unique_ptr<Platform::SqliteStore> store = Platform::SqliteStore::Open(file);
    if (!store) return values;
    for (const char* key : kIntKeys)
        if (store->HasKey(key)) values[key] = std::to_string(store->GetInt(key));
    for (const char* key : kTextKeys)
        if (store->HasKey(key)) values[key] = store->GetString(key);
    return values;
}

}  // namespace E2E
