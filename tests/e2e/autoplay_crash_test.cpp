// The save through hard kills: the program, played by its built-in player, is killed at random moments;
// after each kill the save passes SQLite's integrity check, the next start plays on, and neither the
// level nor the coins went backwards (but for what the store sold). SIGINT and SIGTERM quit cleanly
// at the next frame, the save folded into its main file. SNOWFIGHT_KILLS sets the number of kills
// (tools/soak asks for 200).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "game/skins/skin_catalogue.h"
#include "platform/json/json.h"
#include "platform/storage/integrity_check.h"
#include "tests/e2e/autoplay_program.h"

namespace E2E {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int Kills() {
    const char* asked = std::getenv("SNOWFIGHT_KILLS");
    const int kills = asked ? std::atoi(asked) : 0;
    return kills > 0 ? kills : 20;
}

int Int(const std::map<std::string, std::string>& save, const char* key, int otherwise = 0) {
    const auto it = save.find(key);
    return it == save.end() ? otherwise : std::stoi(it->second);
}

std::vector<int> List(const std::map<std::string, std::string>& save, const char* key,
                      const char* otherwise) {
    const auto it = save.find(key);
    return Platform::JsonText::ToIntList(it == save.end() ? otherwise : it->second)
        .value_or(std::vector<int>{});
}

// What the coins page asks for the card at each position.
std::vector<int> CoinPrices() {
    std::vector<int> prices;
    for (const Game::SkinOffer& offer : Game::SkinOffers())
        if (offer.page == 0) prices.push_back(offer.price);
    return prices;
}

// The save as the crash left it, copied with its log aside so that checking it changes nothing the
// next start will find.
fs::path CopyAside(const DataFolder& folder, const fs::path& aside) {
    fs::remove_all(aside);
    fs::create_directories(aside);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = folder.Save().string() + suffix;
        if (fs::exists(file)) fs::copy_file(file, aside / ("snowfight.db" + std::string(suffix)));
    }
    return aside / "snowfight.db";
}

// Waits for the child to end by itself within `patience`; its exit status, or -1.
int WaitForExit(pid_t pid, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(5ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AutoplayCrashTest, KilledAtRandomMomentsTheSaveStaysSoundAndNothingGoesBack) {
    const DataFolder folder("kills");
    const DataFolder output("kills-output");
    const fs::path aside = output.Path() / "aside";
    const std::vector<int> prices = CoinPrices();
    std::mt19937 random(20241224);
    // From the boot to a few matches in: some kills land in the first writes of a fresh save, most in
    // play, some as a level ends and its progress is written.
    std::uniform_int_distribution<int> moment(20, 4000);
    int level = 0, coins = 0, keys = 0, starts = 0;
    std::vector<int> bought{0}, byKeys;
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t pid = StartGame(
            "--headless --autoplay --seed " + std::to_string(kill) + " --ads ready " + folder.Flag(),
            output.Path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string log = ReadText(output.Path() / "err.txt");
        ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended before the kill, at kill " << kill << ":\n"
                                         << log;
        if (!fs::exists(folder.Save())) continue;  // killed before the save was made

        const fs::path copy = CopyAside(folder, aside);
        ASSERT_EQ(Platform::IntegrityCheck(copy), "ok") << "kill " << kill;
        const auto save = ReadSave(copy);
        const std::vector<int> nowBought = List(save, "BoughtSkinsIndexes", "[0]");
        const std::vector<int> nowByKeys = List(save, "ChoseByKeysIndexes", "[]");
        ASSERT_GE(nowBought.size(), bought.size()) << "kill " << kill;
        ASSERT_GE(nowByKeys.size(), byKeys.size()) << "kill " << kill;
        int spent = 0;
        for (size_t i = bought.size(); i < nowBought.size(); ++i)
            spent += nowBought[i] >= 0 && nowBought[i] < static_cast<int>(prices.size())
                         ? prices[static_cast<size_t>(nowBought[i])]
                         : 0;
        const int unlocks = static_cast<int>(nowByKeys.size() - byKeys.size());
        EXPECT_GE(Int(save, "CurrentLevel"), level) << "kill " << kill;
        EXPECT_GE(Int(save, "Coins"), coins - spent)
            << "kill " << kill << ", " << spent << " spent in the store";
        EXPECT_GE(Int(save, "KeysCount"), keys - 3 * unlocks) << "kill " << kill;
        EXPECT_GE(Int(save, "LevelCount"), starts) << "kill " << kill;
        level = Int(save, "CurrentLevel");
        coins = Int(save, "Coins");
        keys = Int(save, "KeysCount");
        starts = Int(save, "LevelCount");
        bought = nowBought;
        byKeys = nowByKeys;
    }
    // The last kill's save starts the game once more, and it plays.
    const ProgramRun after = RunGame("--headless --autoplay --levels 1 --ads off " + folder.Flag());
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.Lines("match 1: level ").size(), 1u) << after.out;
    RecordProperty("level", level);
    RecordProperty("coins", coins);
}

TEST(AutoplayCrashTest, SigintAndSigtermQuitAtTheNextFrameWithTheSaveFoldedIntoItsFile) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const DataFolder folder("signal-" + std::to_string(signal));
        const DataFolder output("signal-output-" + std::to_string(signal));
        const pid_t pid = StartGame("--headless --autoplay --ads off " + folder.Flag(), output.Path());
        ASSERT_GT(pid, 0);
        // Once the first match has ended, its progress is in the save.
        const auto until = std::chrono::steady_clock::now() + 120s;
        std::string out;
        while (out.find("match 1:") == std::string::npos && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(20ms);
            out = ReadText(output.Path() / "out.txt");
        }
        ASSERT_NE(out.find("match 1:"), std::string::npos) << ReadText(output.Path() / "err.txt");
        ::kill(pid, signal);
        EXPECT_EQ(WaitForExit(pid, 5s), 0) << "signal " << signal;
        out = ReadText(output.Path() / "out.txt");
        EXPECT_NE(out.find("\nstate "), std::string::npos) << "a clean quit reports its state: " << out;

        // The main file alone, without its log, holds the progress.
        EXPECT_FALSE(fs::exists(folder.Save().string() + "-wal") &&
                     fs::file_size(folder.Save().string() + "-wal") > 0)
            << "signal " << signal;
        const DataFolder alone("signal-alone-" + std::to_string(signal));
        fs::copy_file(folder.Save(), alone.Save());
        const auto save = ReadSave(alone.Save());
        const std::optional<MatchLine> first = ReadMatchLine(out.substr(0, out.find('\n')));
        ASSERT_TRUE(first) << out;
        EXPECT_GE(Int(save, "CurrentLevel"), first->won ? 1 : 0) << "signal " << signal;
        EXPECT_GE(Int(save, "LevelCount"), 1) << "signal " << signal;
    }
}

}  // namespace
}  // namespace E2E
