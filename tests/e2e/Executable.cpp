/*
 * Starts the skorbit binary, or any given command line, through the shell and turns the result
 * into text and an exit status. Where output is collected, the pipe is read to its end before
 * pclose, so the child cannot stay blocked on a full pipe. Arguments are pasted in unquoted, so
 * callers quote them for the shell.
 */
#include "Executable.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>
#include "tests/Emulator.h"

namespace {
std::string ExePath() {
    return std::string(SKORBIT_BINARY_DIR) + "/skorbit";
}
}  // namespace

bool ExecutableBuilt() {
    return std::filesystem::exists(ExePath());
}

std::string RunExecutable(const std::string& args, const std::string& env) {
    int status = 0;
    return RunExecutable(args, env, status);
}

std::string RunExecutable(const std::string& args, const std::string& env, int& status) {
    status = -1;
    if (!ExecutableBuilt()) return {};
    // The environment words lead, since the shell takes NAME=value as an assignment only ahead of
    // the command.
    const std::string cmd =
        (env.empty() ? "" : env + " ") + skorbittest::RunPrefix() + ExePath() + " " + args + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int raw = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and is
    // decoded to 2.
    status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

int ExitStatus(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LastLine(const std::string& out) {
    // Trailing newlines go first; otherwise "a\nb\n" would give an empty line instead of "b".
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t nl = text.rfind('\n');
    return nl == std::string::npos ? text : text.substr(nl + 1);
}

std::string ExecutablePath() {
    return ExePath();
}

std::string ExecutableCommand() {
    return skorbittest::RunPrefix() + ExePath();
}

CommandOutcome RunCommand(const std::string& command) {
    CommandOutcome o;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return o;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) o.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}
