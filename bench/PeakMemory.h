// Peak memory of work run in a fresh process: the benchmark program starts itself again as
// "--peak-child HOW FILE", the child does the work and prints "peak_kB=N" from its own resident
// high-water mark, which exec starts afresh (the parent's rusage would also count the parent's
// own peak).
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

extern char** environ;

namespace quenra::bench {

// The process's resident high-water mark in kilobytes, or -1.
inline long HighWaterKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Runs this program as "--peak-child HOW FILE" and returns the peak it reports, in kilobytes.
inline double ChildPeakKilobytes(const char* how, const std::string& file) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--peak-child"),
                    const_cast<char*>(how), const_cast<char*>(file.c_str()), nullptr};
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) throw std::runtime_error("cannot start the measuring process");
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measuring process failed");
    return std::stod(report.substr(report.rfind("peak_kB=") + 8));
}

}  // namespace quenra::bench
