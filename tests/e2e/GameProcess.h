#pragma once
// The game as a child process whose stdout and stderr come on a pipe the test reads line by line, so a
// test acts on what the game says (kill it right after a chosen line) instead of on the wall clock. The
// game logs unbuffered, so each line arrives as it is written.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/Emulator.h"

extern char** environ;

struct GameProcess {
    pid_t pid = -1;
    int out = -1;
    std::string buffered;
    std::string output;  // every line read so far, each with its newline

    // Starts args[0] (under the emulator in a cross build) with the rest as its arguments.
    explicit GameProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> words = skorbittest::EmulatorWords();
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (const std::string& a : words) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out = fds[0];
    }
    ~GameProcess() {
        if (out >= 0) ::close(out);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The next line of output (waits for it); false at the end of the output.
    bool Line(std::string& line) {
        for (;;) {
            const std::size_t nl = buffered.find('\n');
            if (nl != std::string::npos) {
                line = buffered.substr(0, nl);
                buffered.erase(0, nl + 1);
                output += line + "\n";
                return true;
            }
            char chunk[4096];
            const ssize_t n = ::read(out, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffered.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Reads until a line holding `text` (true) or the end of the output (false).
    bool LineWith(const std::string& text) {
        for (std::string line; Line(line);)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Reads to the end (so the game never blocks on a full pipe) and reaps it; its wait status.
    int Finish() {
        std::string line;
        while (Line(line)) {
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
    // kill -9 now, then Finish: the output then holds everything the game wrote before it died.
    int Kill() {
        ::kill(pid, SIGKILL);
        return Finish();
    }
};
