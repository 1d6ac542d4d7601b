#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Address-space limits mean nothing under a sanitizer, which reserves more for its shadow
// memory than any such limit allows; tests of running out of memory skip there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kMemoryLimitsApply = false;
#else
inline constexpr bool kMemoryLimitsApply = true;
#endif

// Runs body in a child process whose address space may grow by extraBytes beyond what it
// maps already, with parallel loops on one thread, and returns what body returned; a child that
// does not come back gives "killed by signal N" or "exit status N" instead.
std::string RunUnderMemoryLimit(const std::function<std::string()>& body, std::size_t extraBytes);

// Three million gene-like names ("ENSG10000000" on), one a line: a set file whose load needs
// far more memory than the tests' limits leave, though the file itself is only 39 MB.
std::string NamesBeyondTheMemoryLimit();

// Sixteen set files' texts over 60,000 elements of random membership: some 39,000 columns,
// whose clustering distances take about 3 GB, while the sets load in little memory.
std::vector<std::string> SetsWhoseClusteringNeedsGigabytes();
