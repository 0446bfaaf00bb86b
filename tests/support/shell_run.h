// ShellRun: a command run through the shell, with what it printed and how it ended.
#pragma once

#include <string>

namespace Testing {

struct ShellOutcome {
    int status = -1;     // its exit status; -1 when it could not be run or was ended by a signal
    std::string output;  // what it printed, on whichever streams the command sends here
};

ShellOutcome ShellRun(const std::string& command);

}  // namespace Testing
