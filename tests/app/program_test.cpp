// The program as a person starts it: bad flags are named and refused, a damaged save is kept aside.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

Outcome RunProgram(const std::string& args) {
    const std::string command =
        "SDL_AUDIODRIVER=dummy \"" SNOWFIGHT_BINARY_DIR "/app/snowfight\" " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("snowfight-program-test-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(ProgramTest, ABadFlagExitsWithStatusTwoAndOneLineNamingIt) {
    const struct {
        const char* args;
        const char* named;
    } cases[] = {{"--fly", "'--fly'"}, {"--frames soon", "'soon'"}, {"--seed", "--seed needs a value"}};
    for (const auto& c : cases) {
        const Outcome r = RunProgram(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    }
    EXPECT_EQ(RunProgram("--help").status, 0);
}

TEST(ProgramTest, ADamagedSaveIsMovedAsideKeptAndAFreshOneStarted) {
    const fs::path dir = FreshFolder("damaged");
    const std::string garbage = "this is not a database, but somebody's bytes all the same";
    std::ofstream(dir / "snowfight.db", std::ios::binary) << garbage;

    const Outcome r = RunProgram("--headless --demo --frames 5 --data-dir \"" + dir.string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("snowfight.db"), std::string::npos) << r.output;  // the move is reported

    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("snowfight.db.corrupt", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (content == garbage) ++kept;
    }
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(fs::exists(dir / "snowfight.db"));
    fs::remove_all(dir);
}
