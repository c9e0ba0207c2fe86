#pragma once
// Tests of calls that might block for ever (a read of a pipe, an open of a device): the call runs in a
// child process that a timer ends, so a fault fails the test instead of holding it.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace skorbittest {

// Runs body in a child process that is ended after 20 s: 0 when body returned, else the status it
// left with (_exit) or 128 plus the signal that ended it.
inline int ExitOfChild(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);  // a body that blocks fails instead of holding the test for ever
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace skorbittest
