// Memory-bench helper: runs a program (its output thrown away) and prints the peak resident size, in
// kilobytes, of that program alone.
//
// A child's ru_maxrss starts from the memory it was forked or vforked out of: spawned straight from
// the bench, which has just played matches in process, the game would be charged the bench's own
// high-water mark. This helper is a few megabytes at most, so the figure it prints is the program's.
// It prints "peak_kb <n>" and exits 0 when the program ran to a clean exit, 1 otherwise.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace {

// This process's resident high-water mark in kilobytes, from /proc; 0 when it cannot be read.
long OwnHighWaterKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    long kilobytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: peak_child PROGRAM [ARGS...]\n");
        return 2;
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[1], &quiet, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "peak_child: cannot start %s\n", argv[1]);
        return 1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "peak_child: %s did not exit cleanly\n", argv[1]);
        return 1;
    }
    // The child's figure can be no smaller than this helper's own memory at its start (it began in it):
    // a child that never outgrew the helper has told us nothing. That is this process's own high-water
    // mark (VmHWM), not its ru_maxrss, which still counts whoever started the helper.
    const long helperKilobytes = OwnHighWaterKilobytes();
    if (helperKilobytes <= 0 || usage.ru_maxrss <= helperKilobytes) {
        std::fprintf(stderr, "peak_child: the child's peak is not above the helper's own\n");
        return 1;
    }
    std::printf("peak_kb %ld\n", usage.ru_maxrss);  // kilobytes on Linux
    return 0;
}
