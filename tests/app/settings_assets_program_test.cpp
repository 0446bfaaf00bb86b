// The installed program with one of its settings assets removed, emptied, broken or wrong: it plays to
// the end on the built-in defaults and names the file in one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Damage {
    const char* name;   // the test's name
    const char* file;   // in share/snowfight/Resources/; empty: the whole assets folder goes
    const char* write;  // the file's new text; null: the file is removed
    const char* named;  // exactly one line holds this (the file, or the value that cannot work)
    const char* says;   // and says this of it
};

// GoogleTest prints a parameter through this operator; without it a failing case would show the
// struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const Damage& d) {
    return out << d.name;
}

constexpr const char* kTessel = "TesselSettings.json";
// Each row becomes a test of its own. Where the file can be read but one value cannot work,
// `named` is the setting rather than the file, and `says` often holds the value used instead. The
// number 1e39 is valid JSON but beyond a float's largest value of about 3.4e38, while 1e-30 fits
// in a float and must still be refused as a walking speed.
const Damage kDamages[] = {
    {"TesselRemoved", kTessel, nullptr, kTessel, "using the built-in defaults"},
    {"TesselEmpty", kTessel, "", kTessel, "is empty"},
    {"TesselInvalid", kTessel, "{\"type\": \"TesselSettings\", ", kTessel, "is not valid JSON"},
    {"TesselAList", kTessel, "[\"Game\"]", kTessel, "naming its \"type\""},
    {"TesselOtherType", kTessel, R"({"type": "GameSettings"})", kTessel, "is another type of asset"},
    {"TesselUnknownType", kTessel, R"({"type": "Tessel"})", kTessel, "has the unknown type 'Tessel'"},
    {"TesselNoScene", kTessel, R"({"type": "TesselSettings"})", "firstSceneToLoad", "is missing"},
    {"TesselBootScene", kTessel, R"({"type": "TesselSettings", "firstSceneToLoad": "InitScene"})",
     "firstSceneToLoad", "boot's own scene"},
    {"TesselSceneNumber", kTessel, R"({"type": "TesselSettings", "firstSceneToLoad": 1})", "firstSceneToLoad",
     "not 1"},
    {"TesselSceneNull", kTessel, R"({"type": "TesselSettings", "firstSceneToLoad": null})",
     "firstSceneToLoad", "not null"},
    {"TesselSceneNames", kTessel,
     R"({"type": "TesselSettings", "firstSceneToLoad": "Game", "sceneNames": 3})", "sceneNames", "not 3"},
    {"GameRemoved", "GameSettings.json", nullptr, "GameSettings.json", "using the built-in defaults"},
    {"GameEmpty", "GameSettings.json", "", "GameSettings.json", "is empty"},
    {"GameInvalid", "GameSettings.json", "{\"type\": \"GameSettings\", \"fighter\": {", "GameSettings.json",
     "is not valid JSON"},
    {"GameMassHuge", "GameSettings.json", R"({"type": "GameSettings", "snowBall": {"mass": 1e9}})",
     "\"snowBall.mass\"", "not 1000000000.0; using 0.02"},
    {"GameRadiusInf", "GameSettings.json", R"({"type": "GameSettings", "snowBall": {"radius": 1e39}})",
     "\"snowBall.radius\"", "using 0.18"},
    {"GameWalkTiny", "GameSettings.json", R"({"type": "GameSettings", "bot": {"walkSpeed": 1e-30}})",
     "\"bot.walkSpeed\"", "using 4"},
    {"GameFighterText", "GameSettings.json", R"({"type": "GameSettings", "fighter": "strong"})",
     "\"fighter\"", "must be an object"},
    {"AdsRemoved", "AdsSettings.json", nullptr, "AdsSettings.json", "no ads in this run"},
    {"AdsEmpty", "AdsSettings.json", "", "AdsSettings.json", "is empty"},
    {"AdsInvalid", "AdsSettings.json", "{]", "AdsSettings.json", "is not valid JSON"},
    {"EventLogRemoved", "LocalEventLog.json", nullptr, "LocalEventLog.json", "no event log is kept"},
    {"EventLogEmpty", "LocalEventLog.json", "", "LocalEventLog.json", "is empty"},
    {"EventLogInvalid", "LocalEventLog.json", "not json", "LocalEventLog.json", "is not valid JSON"},
    {"PrefsCheckRemoved", "PrefsCheck.json", nullptr, "PrefsCheck.json", "cannot be verified"},
    {"PrefsCheckEmpty", "PrefsCheck.json", "", "PrefsCheck.json", "is empty"},
    {"PrefsCheckInvalid", "PrefsCheck.json", "{\"type\": 7", "PrefsCheck.json", "is not valid JSON"},
    {"NoAssetsAtAll", "", nullptr, "share/snowfight", "running on the built-in defaults"},
};

// Returns the command's output and error text together. `status` becomes the exit code, or -1 when
// the command did not exit normally; it is left untouched when the shell cannot be started, so
// callers set it to a failing value first.
std::string RunShell(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // Called only after the output has been read to its end, so the command is not cut off while
    // still writing.
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// Counts lines, not occurrences: a line that holds `part` twice is returned once.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
}

class DamagedSettingsProgramTest : public testing::TestWithParam<Damage> {
protected:
    // Named by this process too: other checkouts on the machine may run the same tests at once.
    fs::path root = fs::temp_directory_path() /
                    ("snowfight-damaged-settings-" + std::to_string(::getpid()) + "-" + GetParam().name);
    // Cleared before the test as well as after it, because a run that was killed never reached
    // TearDown and its process id may come round again.
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
};

TEST_P(DamagedSettingsProgramTest, PlaysToTheEndOnTheDefaultsAndNamesTheFileOnce) {
    const Damage& damage = GetParam();
    const fs::path prefix = root / "prefix";
    int status = -1;
    // Every case installs a copy of its own, so the damage reaches neither the build's assets nor
    // another case.
    RunShell("\"" SNOWFIGHT_CMAKE_COMMAND "\" --install \"" SNOWFIGHT_BINARY_DIR "\" --prefix \"" +
                 prefix.string() + "\"",
             status);
    ASSERT_EQ(status, 0);
    const fs::path resources = prefix / "share" / "snowfight" / "Resources";
    if (std::string(damage.file).empty()) {
        fs::remove_all(prefix / "share" / "snowfight");
    } else {
        // If an asset were renamed, the case would damage nothing; this stops it with a clear
        // failure instead.
        ASSERT_TRUE(fs::exists(resources / damage.file));
        fs::remove(resources / damage.file);
        // An empty text is not null, so it still creates the file, with zero bytes; only null
        // leaves it removed. The stream closes at the end of the statement, before the program
        // starts.
        if (damage.write) std::ofstream(resources / damage.file, std::ios::binary) << damage.write;
    }

    // timeout ends a hanging program after 120 seconds and returns a status other than 0, so a
    // hang shows up as a failure below.
    const std::string output =
        RunShell("SDL_AUDIODRIVER=dummy timeout 120 \"" + (prefix / "bin" / "snowfight").string() +
                     "\" --headless --autoplay --levels 3 --data-dir \"" + (root / "data").string() + "\"",
                 status);
    EXPECT_EQ(status, 0) << output;
    // Three lines for --levels 3, the last of them numbered 3, show that the damage did not cut
    // the play short.
    EXPECT_EQ(LinesWith(output, "match ").size(), 3u) << output;
    EXPECT_EQ(LinesWith(output, "match 3: level ").size(), 1u) << output;
    const std::vector<std::string> naming = LinesWith(output, damage.named);
    // Silence and repetition both fail here. It has to be an ASSERT because the next line reads
    // naming[0], which does not exist when no line matched.
    ASSERT_EQ(naming.size(), 1u) << output;
    EXPECT_NE(naming[0].find(damage.says), std::string::npos) << naming[0];
}

INSTANTIATE_TEST_SUITE_P(EverySettingsAsset, DamagedSettingsProgramTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             // The name becomes the end of the test's full name, so each row needs
                             // a unique one made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
