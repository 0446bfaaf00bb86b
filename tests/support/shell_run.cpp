// ShellRun: popen, read to the end, pclose.
#include "support/shell_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace Testing {

// Runs a command through popen, gathers its standard output in pieces of up to 512 bytes, and
// turns the wait status into an exit code or -1.
ShellOutcome ShellRun(const std::string& command) {
    ShellOutcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

}  // namespace Testing
