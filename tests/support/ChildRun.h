#pragma once
// Runs a piece of a test in a forked child: for a program that may run only once per
// process (its scenes are set up once). The child dies with its parent, hands its bytes back
// through a pipe and ends with exit(), so the leak check still runs at its end.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

struct ChildRun {
    bool started = false;  // the pipe and the fork were made
    int status = 0;        // as waitpid gives it
    std::string output;    // what the child handed back

    bool Succeeded() const { return started && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    // How the child ended, for a failure's message.
    std::string Ending() const {
        if (!started) return "no child started";
        return WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                   : "code " + std::to_string(WEXITSTATUS(status));
    }
};

// body runs in the child and returns what goes back to the parent.
inline ChildRun RunInChild(const std::function<std::string()>& body) {
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const std::string out = body();
        const bool written =
            write(pipeEnds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        close(pipeEnds[1]);
        std::fflush(nullptr);
        std::exit(written ? 0 : 3);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    run.started = waitpid(child, &run.status, 0) == child;
    return run;
}
