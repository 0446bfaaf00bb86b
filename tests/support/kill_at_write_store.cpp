// KillAtWriteStore's kill and the child process it is meant for.
#include "support/kill_at_write_store.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace Testing {

void KillAtWriteStore::Change() {
    if (_changes++ == _killAt) _exit(kKilledStatus);
}

int RunInChild(const std::function<int()>& body) {
    // Output buffered now would otherwise be written twice, once by each process.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace Testing
