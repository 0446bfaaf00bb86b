// --ready-fd: the program writes one byte to the descriptor once the game is up, and keeps running.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

TEST(ReadyFdTest, TheProgramSaysOnceTheGameIsUpAndPlaysOn) {
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("snowfight-ready-fd-" + std::to_string(getpid()));
    std::filesystem::create_directories(saves);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::vector<std::string> words = {SNOWFIGHT_BINARY_DIR "/app/snowfight",
                                      "--headless",
                                      "--ads",
                                      "off",
                                      "--ready-fd",
                                      std::to_string(fds[1]),
                                      "--data-dir",
                                      saves.string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    close(fds[1]);

    pollfd ready{fds[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 60000), 1) << "no byte within a minute";
    char byte = 0;
    EXPECT_EQ(read(fds[0], &byte, 1), 1);
    // One byte, then the descriptor is closed: the reader sees its end while the game plays on.
    EXPECT_EQ(read(fds[0], &byte, 1), 0);
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended after its byte";
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::filesystem::remove_all(saves);
}

}  // namespace
