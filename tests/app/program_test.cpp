// The program as a person starts it: bad flags are named and refused, a damaged save is kept aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>

#include "support/shell_run.h"

namespace fs = std::filesystem;

namespace {
using Outcome = Testing::ShellOutcome;

// `prefix` goes before the program on the shell's command line (a cd, an env).
Outcome RunProgram(const std::string& args, const std::string& prefix = "",
                   const std::string& program = SNOWFIGHT_BINARY_DIR "/app/snowfight") {
    // The prefix stands first so that a "cd ... &&" takes effect before the program starts, and a
    // trailing "env -u NAME" takes the SDL_AUDIODRIVER assignment as one of its own. The dummy
    // driver lets the run do without a sound device. Error output is merged into the captured
    // text, where the tests look for messages. `args` goes to the shell as it is, so callers must
    // quote paths themselves.
    const std::string command = prefix + " SDL_AUDIODRIVER=dummy \"" + program + "\" " + args + " 2>&1";
    return Testing::ShellRun(command);
}

// Named by this process too: other checkouts on the machine may run the same tests at the same time.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("snowfight-program-test-" + std::to_string(::getpid()) + "-" + name);
    // A process id can come round again, so leftovers of an earlier run under the same name are
    // cleared first; a folder that does not exist is no error here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(ProgramTest, ABadFlagExitsWithStatusTwoAndOneLineNamingIt) {
    const struct {
        const char* args;
        const char* named;
    } cases[] = {{"--fly", "'--fly'"},
                 {"--frames soon", "'soon'"},
                 {"--seed", "--seed needs a value"},
                 {"--level 26", "--level wants a level from 1 to 25, not '26'"},
                 {"--level 0", "from 1 to 25, not '0'"}};
    for (const auto& c : cases) {
        const Outcome r = RunProgram(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
        // The first newline is also the last character, so the output is exactly one finished
        // line. For empty output both sides would be npos, and it is the search for the named text
        // above that rules this out.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    }
    // Asking for help is no mistake, so it must not share status 2 with the bad flags.
    EXPECT_EQ(RunProgram("--help").status, 0);
}

TEST(ProgramTest, ADamagedSaveIsMovedAsideKeptAndAFreshOneStarted) {
    const fs::path dir = FreshFolder("damaged");
    const std::string garbage = "this is not a database, but somebody's bytes all the same";
    // The temporary stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the program opens it.
    std::ofstream(dir / "snowfight.db", std::ios::binary) << garbage;

    const Outcome r = RunProgram("--headless --demo --frames 5 --data-dir \"" + dir.string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("snowfight.db"), std::string::npos) << r.output;  // the move is reported

    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Only the beginning of the name is compared, so whatever follows "corrupt" is accepted.
        // The fresh snowfight.db does not match and is passed over.
        if (name.rfind("snowfight.db.corrupt", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (content == garbage) ++kept;
    }
    // Exactly one file holds the old bytes unchanged: none would mean the player's data was lost,
    // two that it was copied more than once.
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(fs::exists(dir / "snowfight.db"));
    fs::remove_all(dir);
}

TEST(ProgramTest, HeadlessTheGameBootsBuildsItsLevelAndLogsNoError) {
    const fs::path dir = FreshFolder("headless-game");
    const Outcome r = RunProgram("--headless --frames 600 --data-dir \"" + dir.string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    int services = 0;
    // Looks at each "Tessel: " in turn and adds 1 when the six characters before the end of that
    // line are " is up". In "Tessel: X is up" the newline is at 15, so the comparison starts at 9.
    // Other lines with this prefix add 0. The count relies on each such line ending in a newline.
    for (size_t at = r.output.find("Tessel: "); at != std::string::npos;
         at = r.output.find("Tessel: ", at + 1))
        services += r.output.compare(r.output.find('\n', at) - 6, 6, " is up") == 0;
    // The number is exact, so a service added to or taken from the boot changes it.
    EXPECT_EQ(services, 10) << r.output;
    // The folder is new, so there is no saved progress and the game has to begin at level 1.
    EXPECT_NE(r.output.find("Level 1 built: authored level 1, setting Snow, 2 bots, 1 fighter"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

TEST(ProgramTest, TheLevelFlagStartsWhereThoseWinsWouldHaveLeftThePlayer) {
    const fs::path dir = FreshFolder("level-flag");
    // The save folder is empty here too, so level 7 can come only from the flag.
    const Outcome r = RunProgram("--headless --frames 30 --level 7 --data-dir \"" + dir.string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Level 7 built: authored level 7, setting SharpRocks, 5 bots, 3 fighters"),
              std::string::npos)
        << r.output;
    fs::remove_all(dir);
}
TEST(ProgramTest, EveryBadValueIsRefusedWithStatusTwo) {
    // The quoted '' in two rows reaches the program as a real empty argument, because the shell
    // strips the quotes but keeps the word. The repeated --seed has another flag between its two
    // uses, so comparing neighbours alone would not find it.
    const struct {
        const char* args;
        const char* named;
    } cases[] = {
        {"--headless --screenshot shot.png", "--headless"},  // it would draw nothing and write nothing
        {"--headless --frames 0", "'0'"},
        {"--frames 0 --screenshot shot.png", "'0'"},  // it would never end
        {"--data-dir ''", "--data-dir"},              // it would quietly use the player's real save
        {"--screenshot ''", "--screenshot"},
        {"--seed 1 --frames 5 --seed 2", "--seed is given twice"},
    };
    for (const auto& c : cases) {
        const Outcome r = RunProgram(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    }
}

// The demo shows no game, so it must not set the game's saved progress to a level.
TEST(ProgramTest, TheDemoRefusesALevelAndLeavesTheSaveAlone) {
    const fs::path dir = FreshFolder("demo-level");
    // Both orders are tried because the conflict must be found whichever flag is read first.
    for (const char* args :
         {"--headless --frames 5 --demo --level 3", "--headless --frames 5 --level 3 --demo"}) {
        const Outcome r = RunProgram(std::string(args) + " --data-dir \"" + dir.string() + "\"");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("--level is for the game"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    }
    // Not even an empty save may appear, so the refusal has to come before the program creates
    // anything in its data folder.
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

// Without HOME and XDG_DATA_HOME there is no data folder: nothing is written where the program starts.
TEST(ProgramTest, WithoutADataFolderNothingIsWrittenToTheCurrentFolder) {
    const fs::path dir = FreshFolder("no-home");
    // The fresh folder is made the current one, so a file written to a relative path would show up
    // in the check below.
    const Outcome r =
        RunProgram("--headless --frames 30", "cd \"" + dir.string() + "\" && env -u HOME -u XDG_DATA_HOME");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no data folder is known"), std::string::npos) << r.output;
    // The message is built only when the check fails, that is when the folder has an entry, so the
    // iterator is not dereferenced on an empty folder.
    EXPECT_TRUE(fs::is_empty(dir)) << fs::directory_iterator(dir)->path();
    fs::remove_all(dir);
}

namespace {
// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
    // A PNG begins with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type,
    // which puts the width at 16 and the height at 20. A missing file leaves the array zero and
    // gives 0x0, which fails the comparison in the caller.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 32, 0 give 32 << 8 = 8192.
    auto big = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {big(16), big(20)};
}
}  // namespace

// These open windows on the one display.
TEST(WindowProgramTest, AWindowLargerThanAllowedIsCappedWithAMessage) {
    const fs::path dir = FreshFolder("window-cap");
    const fs::path shot = dir / "shot.png";
    // No --frames is needed for the run to end, since --screenshot brings its own small number of
    // frames.
    const Outcome huge = RunProgram("--demo --window 16000x300 --screenshot \"" + shot.string() +
                                    "\" --data-dir \"" + dir.string() + "\"");
    EXPECT_EQ(huge.status, 0) << huge.output;
    EXPECT_NE(huge.output.find("16000x300 is larger than 8192 pixels a side"), std::string::npos)
        << huge.output;
    // The longer side is cut to 8192 and the other shrinks with it: 300 * 8192 / 16000 = 153.6,
    // with the fraction dropped.
    EXPECT_EQ(PngSize(shot), std::make_pair(8192, 153));
    // A long thin one keeps its smallest side rather than its shape.
    const Outcome thin = RunProgram("--demo --window 16384x64 --screenshot \"" + shot.string() +
                                    "\" --data-dir \"" + dir.string() + "\"");
    EXPECT_EQ(thin.status, 0) << thin.output;
    EXPECT_NE(thin.output.find("opening it at 8192x64"), std::string::npos) << thin.output;
    // Scaling alone would give 64 * 8192 / 16384 = 32, but the height stays at 64. The picture has
    // the same path as the one before, and the different height shows that it was written anew.
    EXPECT_EQ(PngSize(shot), std::make_pair(8192, 64));

    if (std::getenv("DISPLAY")) {  // a player's window fits the screen
        // Both sides are below 8192, so the cap tested above does not apply and only the fit to
        // the screen can change this size. Without a screenshot the run needs --frames to end.
        const Outcome tall =
            RunProgram("--demo --frames 2 --window 4000x8000 --data-dir \"" + dir.string() + "\"");
        EXPECT_EQ(tall.status, 0) << tall.output;
        EXPECT_NE(tall.output.find("4000x8000 does not fit the screen"), std::string::npos) << tall.output;
    }
    fs::remove_all(dir);
}

// The one line --stats prints at exit, headless and in a window (where the frames draw and the device
// holds the textures and buffers).
TEST(WindowProgramTest, StatsEndTheRunWithOneLineOfFigures) {
    const fs::path dir = FreshFolder("stats");
    // The four groups are frames, draws per frame, gpu bytes and peak rss. The frame rate and
    // times vary from run to run, so only their form is checked.
    const std::regex line(
        R"(stats: frames ([0-9]+), fps [0-9.]+, frame cpu p50 [0-9.]+ p99 [0-9.]+, draws per frame ([0-9]+), gpu bytes ([0-9.]+), peak rss ([0-9.]+)\n)");
    const struct {
        const char* args;
        bool drawn;
    } cases[] = {
        {"--headless --frames 20 --stats", false},
        {"--frames 20 --stats --screenshot shot.png", true}};  // a window, off screen without a display
    for (const auto& c : cases) {
        // Changing to the test's folder makes the relative shot.png land there, where the final
        // clean-up removes it.
        const Outcome r = RunProgram(std::string(c.args) + " --data-dir \"" + dir.string() + "\"",
                                     "cd \"" + dir.string() + "\" &&");
        EXPECT_EQ(r.status, 0) << r.output;
        std::smatch m;
        const size_t at = r.output.rfind("stats: ");
        ASSERT_NE(at, std::string::npos) << r.output;
        // Kept in a named string because the match results point into it and are read further
        // down. It runs to the end of the output, and regex_match must cover all of it, so nothing
        // may be printed after the stats line.
        const std::string tail = r.output.substr(at);
        ASSERT_TRUE(std::regex_match(tail, m, line)) << tail;
        EXPECT_GT(std::stoi(m[1]), 0) << tail;
        // This works in both directions: a headless run must report exactly zero draws and zero
        // gpu bytes, a window run more than zero of each.
        EXPECT_EQ(std::stoi(m[2]) > 0, c.drawn) << tail;
        EXPECT_EQ(std::stod(m[3]) > 0, c.drawn) << tail;
        EXPECT_GT(std::stod(m[4]), 1.0) << tail;
    }
    fs::remove_all(dir);
}

// Installed with cmake --install, then moved, and started from another folder: the program finds the
// assets beside itself and plays; the install also carries the desktop entry and the icon.
TEST(ProgramTest, AnInstalledAndMovedCopyFindsItsAssetsAndPlays) {
    const fs::path root = FreshFolder("install");
    const fs::path installed = root / "prefix", moved = root / "moved", data = root / "data",
                   elsewhere = root / "cwd";
    const std::string install = "\"" SNOWFIGHT_CMAKE_COMMAND "\" --install \"" SNOWFIGHT_BINARY_DIR
                                "\" --prefix \"" +
                                installed.string() + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file :
         {"bin/snowfight", "share/snowfight/Resources/TesselSettings.json",
          "share/applications/snowfight.desktop", "share/icons/hicolor/scalable/apps/snowfight.svg"})
        EXPECT_TRUE(fs::exists(installed / file)) << file;
    // After the rename nothing is left at the install path, so a program that remembered that path
    // would find no assets.
    fs::rename(installed, moved);
    fs::create_directories(elsewhere);

    const std::string cd = "cd \"" + elsewhere.string() + "\" && ";
    const std::string program = (moved / "bin" / "snowfight").string();
    const Outcome r = RunProgram("--headless --frames 30 --data-dir \"" + data.string() + "\"", cd, program);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Assets: " + (moved / "share" / "snowfight").string()), std::string::npos)
        << r.output;
    // A settings asset that cannot be used is named in the output, so the absence of its name
    // shows that it was loaded without complaint.
    EXPECT_EQ(r.output.find("TesselSettings.json"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("is missing"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(data / "snowfight.db"));
    EXPECT_TRUE(fs::exists(data / "analytics.jsonl"));  // the event-log asset was read and used
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // The second run meets the save that the first one left, so the demo is also started on an
    // existing data folder.
    EXPECT_EQ(
        RunProgram("--headless --demo --frames 30 --data-dir \"" + data.string() + "\"", cd, program).status,
        0);
    fs::remove_all(root);
}

TEST(ProgramTest, WithoutItsAssetsTheProgramSaysWhereItLookedInOneLine) {
    const fs::path root = FreshFolder("lonely");
    fs::create_directories(root / "bin");
    // Only the executable is copied, with no share folder beside bin, so the search for assets
    // must come up empty.
    fs::copy_file(SNOWFIGHT_BINARY_DIR "/app/snowfight", root / "bin" / "snowfight");
    const Outcome r = RunProgram("--headless --frames 5 --data-dir \"" + (root / "data").string() + "\"", "",
                                 (root / "bin" / "snowfight").string());
    // Missing assets are reported but do not stop the run, so the status is still 0.
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string line =
        "Assets: none found (looked in '" + (root / "share" / "snowfight").string() + "')";
    EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
    fs::remove_all(root);
}
