/*
 * Forks a child, caps its address space and brings its string back through a pipe, so that
 * exhausting the cap leaves the parent's own limit alone. The two generators below build large
 * inputs in memory, the same on each run.
 */
#include "support/MemoryLimit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

std::string RunUnderMemoryLimit(const std::function<std::string()>& body, std::size_t extraBytes) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child < 0) {
        return "no child process";
    }
    if (child == 0) {
        close(pipeEnds[0]);
        // The helper threads of the parent's parallel loops are not in the child, and their
        // shared state may be held by them: its loops run on its one thread.
        setenv("TAVRIN_THREADS", "1", 1);
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        // The first number in statm is the mapped size in pages: 50,000 pages of 4,096 bytes allow
        // 204,800,000 bytes plus extraBytes. Only the soft limit changes.
        limit.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
        setrlimit(RLIMIT_AS, &limit);
        const std::string report = body();
        (void)!write(pipeEnds[1], report.data(), report.size());
        // Skips exit handlers and the flushing of stdio buffers copied from the parent.
        _exit(0);
    }
    // While the parent held a write end, the read loop would never see end of file.
    close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after draining: a child blocked on a full pipe could not exit.
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return report;
}

std::string NamesBeyondTheMemoryLimit() {
    std::string names;
    for (int i = 0; i < 3000000; ++i) {
        names += "ENSG" + std::to_string(10000000 + i) + "\n";
    }
    return names;
}

std::vector<std::string> SetsWhoseClusteringNeedsGigabytes() {
    std::mt19937 random(7);
    std::vector<std::string> sets(16);
    for (int e = 0; e < 60000; ++e) {
        // One bit per set: mask 5 puts the element in sets 0 and 2, mask 0 in none.
        const unsigned mask = static_cast<unsigned>(random()) & 0xFFFF;
        for (std::size_t k = 0; k < sets.size(); ++k) {
            if ((mask >> k) & 1) {
                sets[k] += "e" + std::to_string(e) + "\n";
            }
        }
    }
    return sets;
}
