// The checks tools/test runs before it builds, on small trees of their own: each fault fails the check
// and is named with its file; a tree that keeps the rules passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/shell_run.h"

namespace fs = std::filesystem;

namespace {

using Outcome = Testing::ShellOutcome;

// Runs the repository's check scripts on throwaway source trees and judges them by exit status and
// printed text. Each test writes a small tree, passes it to a script with --root, and expects
// status 0 when the rules are kept, or 1 with the offending paths named. Commands go through a
// shell with stderr folded into the output, so a message is found whichever stream it was printed
// on.
Outcome RunCommand(const std::string& command) {
    return Testing::ShellRun(command + " 2>&1");
}

// A source tree in the temporary folder that lives as long as the object. The process id and the
// given name keep parallel runs and different tests apart.
class Tree {
public:
    explicit Tree(const std::string& name)
        : _root(fs::temp_directory_path() / ("snowfight-checks-" + std::to_string(::getpid()) + "-" + name)) {
        // Clears what an earlier process with the same id may have left, since stray files would
        // be checked too.
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    ~Tree() { fs::remove_all(_root); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_root / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and a script run next sees all of it.
        std::ofstream(_root / path) << text;
    }
    const fs::path& Root() const { return _root; }

private:
    fs::path _root;
};

// Ends in a slash so that a script's name can be appended directly.
const std::string kTools = SNOWFIGHT_SOURCE_DIR "/tools/";

TEST(ChecksTest, TheLayerCheckNamesEachIncludeThatCrossesTheLayers) {
    Tree tree("layers");
    tree.Write("platform/engine/node.h", "#pragma once\n");
    // Neither pointer.h nor several other headers included here exist in the tree; the check goes
    // by the path in the include line.
    tree.Write("platform/ui/button.cpp",
               "#include \"platform/engine/node.h\"\n#include \"platform/input/pointer.h\"\n");
    tree.Write("tessel/time/clock.cpp", "#include \"platform/ui/button.h\"\n");
    tree.Write("game/match/match.cpp",
               "#include \"tessel/time/clock.h\"\n#include \"platform/engine/node.h\"\n"
               "#include \"game/fighters/bot.h\"\n#include \"game/core/match_state.h\"\n");
    // The program itself may include platform/app, which is a fault for tessel/scenes below.
    tree.Write("app/main.cpp", "#include \"platform/app/window.h\"\n#include \"game/match/match.h\"\n");
    const Outcome clean = RunCommand(kTools + "check-layers --root \"" + tree.Root().string() + "\"");
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output, "");

    const struct {
        const char* file;
        const char* text;
        const char* said;
    } faults[] = {
        {"platform/storage/store.cpp", "#include \"tessel/time/clock.h\"\n", "arrows point down"},
        {"platform/ui/text.cpp", "#include \"platform/render/renderer.h\"\n", "platform folders' order"},
        {"tessel/scenes/scenes.cpp", "#include \"platform/app/window.h\"\n", "the program's to choose"},
        {"tessel/data/store.cpp", "#include <sqlite3.h>\n", "SQLite is named only in platform/storage"},
        {"platform/physics/world.cpp", "#include <SDL.h>\n", "SDL is named only in"},
        {"game/fighters/bot.cpp", "#include <btBulletDynamicsCommon.h>\n", "Bullet is named only in"},
        {"tessel/time/timer.cpp", "#include \"tessel/boot/boot.h\"\n", "cycle: tessel/boot -> tessel/time"},
        {"game/fighters/thrower.cpp", "#include \"game/match/match.h\"\n", "game rooms' order"},
        {"game/core/state.cpp", "#include \"game/hud/hud.h\"\n", "game rooms' order"},
        {"game/lobby/lobby.cpp", "#include \"game/core/state.h\"\n", "no place in the game rooms' order"},
    };
    // The other half of the cycle: boot includes time here, and timer.cpp among the faults
    // includes boot.
    tree.Write("tessel/boot/boot.cpp", "#include \"tessel/time/clock.h\"\n");
    // The faults join the clean files in one tree, so a single run has to report all ten and not
    // stop at the first.
    for (const auto& f : faults) tree.Write(f.file, f.text);
    const Outcome r = RunCommand(kTools + "check-layers --root \"" + tree.Root().string() + "\"");
    EXPECT_EQ(r.status, 1) << r.output;
    for (const auto& f : faults) {
        EXPECT_NE(r.output.find(f.file), std::string::npos) << f.file << "\n" << r.output;
        EXPECT_NE(r.output.find(f.said), std::string::npos) << f.said << "\n" << r.output;
    }
    // These files kept the rules before and must stay unnamed among the faults.
    EXPECT_EQ(r.output.find("game/match/match.cpp"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("app/main.cpp"), std::string::npos) << r.output;
}

TEST(ChecksTest, TheFormatCheckNamesEachFileClangFormatWouldChange) {
    Tree tree("format");
    // The tree carries its own style, so the verdict on the files below rests on this one.
    tree.Write(".clang-format", "BasedOnStyle: Google\nIndentWidth: 4\n");
    tree.Write("platform/good.cpp", "int Good(int a) {\n    int b = a + 1;\n    return b * 2;\n}\n");
    tree.Write("tessel/bad.h", "int  Bad( ){return 2;}\n");
    tree.Write("notes.txt", "int  not C++( ){}\n");
    // Nothing is added or committed, so the check has to find files git does not track yet.
    ASSERT_EQ(RunCommand("git -C \"" + tree.Root().string() + "\" init -q").status, 0);

    const Outcome r = RunCommand(kTools + "check-format --root \"" + tree.Root().string() + "\"");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("tessel/bad.h is not formatted"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("good.cpp"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("notes.txt"), std::string::npos) << r.output;

    // The fix rewrites bad.h in place, and the plain check after it must then pass on the same
    // tree.
    EXPECT_EQ(RunCommand(kTools + "check-format --fix --root \"" + tree.Root().string() + "\"").status, 0);
    const Outcome fixed = RunCommand(kTools + "check-format --root \"" + tree.Root().string() + "\"");
    EXPECT_EQ(fixed.status, 0) << fixed.output;
}

}  // namespace
