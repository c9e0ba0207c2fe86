#pragma once

#include <string>

// Runs the built skorbit executable with arguments (and extra environment, "NAME=value ..."), returns
// what it printed on stdout; empty when the executable is not built.
std::string RunExecutable(const std::string& args, const std::string& env = "");
// The same, also giving the exit status (-1 when the program did not run or end normally).
std::string RunExecutable(const std::string& args, const std::string& env, int& status);
bool ExecutableBuilt();
// Runs a command line (stdout and stderr to /dev/null) and returns its exit status, or -1 when it did not
// exit normally (a crash, a signal).
int ExitStatus(const std::string& command);
std::string LastLine(const std::string& out);
// Runs a command line; its exit status (-1 when it did not exit normally) and all it printed.
struct CommandOutcome {
    int status = -1;
    std::string output;  // stdout and stderr
};
CommandOutcome RunCommand(const std::string& command);
std::string ExecutablePath();
// The path as a command line starts it (under the emulator in a cross build).
std::string ExecutableCommand();
