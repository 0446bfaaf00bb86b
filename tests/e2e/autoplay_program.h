// The real program started by the whole-game tests: runs of it on a data folder of their own, its match
// lines, and the values its save holds afterwards.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace E2E {

// A fresh, empty folder named for the test and this process; removed when it goes.
class DataFolder {
public:
    explicit DataFolder(const std::string& name);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path Save() const { return _path / "snowfight.db"; }
    // The command line's words for this folder.
    std::string Flag() const { return "--data-dir '" + _path.string() + "'"; }

private:
    std::filesystem::path _path;
};

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;  // what it printed on stdout
    std::string err;  // and on stderr (the log)
    // The lines of stdout that start with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const;
    // How many lines of the log contain `text`.
    int LogCount(const std::string& text) const;
};

// Runs `snowfight <args>` to its end (sound to the dummy driver).
ProgramRun RunGame(const std::string& args);
// The same for a copy of the program elsewhere.
ProgramRun RunGameAt(const std::filesystem::path& program, const std::string& args);
// The program's own copy, in a folder of its own, laid out as installed: bin/snowfight beside
// share/snowfight (the assets, free to change); removed when it goes.
class ProgramCopy {
public:
    explicit ProgramCopy(const std::string& name);
    const std::filesystem::path& Program() const { return _program; }
    std::filesystem::path Resources() const { return _folder.Path() / "share" / "snowfight" / "Resources"; }

private:
    DataFolder _folder;
    std::filesystem::path _program;
};
// Starts it in the background, its output to files in `folder`; the process id, or -1.
pid_t StartGame(const std::string& args, const std::filesystem::path& outputFolder);

struct MatchLine {
    int number = 0;
    int level = 0;
    bool won = false;
    double seconds = 0;
    int coins = 0;
    int gained = 0;
    int keys = 0;
};
// "match 1: level 1 won in 29.5 s, coins 50 (+50), keys 0", read back; nullopt if it is not one.
std::optional<MatchLine> ReadMatchLine(const std::string& line);

// The save's values by key, read after the program has ended (ints as their decimal text); the
// keys the game never wrote are absent.
std::map<std::string, std::string> ReadSave(const std::filesystem::path& file);

}  // namespace E2E
