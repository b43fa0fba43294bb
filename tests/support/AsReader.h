#pragma once
// Runs a check in a child process that file permissions bind: as root it becomes the unprivileged
// user first (root writes through any mode bits), otherwise it is the test's own user. The check
// answers what went wrong, or nothing.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <string>

namespace engine::testing {

inline std::string AsReader(const std::function<std::string()>& check) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe to the child";
    }
    const pid_t pid = fork();
    if (pid < 0) {
        return "cannot fork";
    }
    if (pid == 0) {
        close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        std::string verdict;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            verdict = "cannot drop root";
        } else {
            verdict = check();
        }
        const ssize_t written = write(pipeEnds[1], verdict.data(), verdict.size());
        _exit(written == static_cast<ssize_t>(verdict.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string verdict;
    std::array<char, 512> buffer{};
    for (ssize_t n; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        verdict.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child did not finish its check: " + verdict;
    }
    return verdict;
}

}  // namespace engine::testing
