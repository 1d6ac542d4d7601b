#pragma once

#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

// Whether a report of a failure gives the system's words for error (an errno value), in the
// user's language or in English (Qt words some reasons itself, in English).
::testing::AssertionResult NamesSystemReason(const std::string& report, int error);

// The ways a write can fail that must leave an earlier file at the target as it was.
enum class EWriteFailure { kMissingFolder, kReadOnlyFolder, kDiskFull };

// Names usable as test names.
std::string ToString(EWriteFailure failure);

// Every failure, for a test instantiated over them; test names are the failures' names.
inline auto AllWriteFailures() {
    return ::testing::Values(EWriteFailure::kMissingFolder, EWriteFailure::kReadOnlyFolder,
                             EWriteFailure::kDiskFull);
}
inline std::string WriteFailureName(const ::testing::TestParamInfo<EWriteFailure>& info) {
    return ToString(info.param);
}

// A target file in a fresh folder of its own that already holds an earlier file (unless the
// folder is missing), with one failure in force until End():
// - a missing folder: the path names a folder that does not exist;
// - a read-only folder: the folder is r-x for everyone, and a process running as root acts
//   as "nobody" for file access, since root's writes ignore permission bits;
// - a full disk: no file the process writes may grow past a few bytes (RLIMIT_FSIZE), so
//   writing fails with EFBIG part way, as it does when the disk fills.
class CFailingTarget {
public:
    CFailingTarget(const CTempDir& temp, EWriteFailure failure, const std::string& fileName);
    ~CFailingTarget();
    CFailingTarget(const CFailingTarget&) = delete;
    CFailingTarget& operator=(const CFailingTarget&) = delete;

    const std::string& Path() const { return path_; }
    // Empty when the failure is in force; otherwise why it cannot be staged here.
    const std::string& Unavailable() const { return unavailable_; }
    // Whether a report of the failure gives the system's words for it (NamesSystemReason).
    ::testing::AssertionResult NamesReason(const std::string& report) const;
    // Lifts the failure; the checks below then see the folder as root does.
    void End();
    // The earlier file is there byte for byte and nothing else is in its folder (no
    // half-written file under another name); for a missing folder, that it is still missing.
    ::testing::AssertionResult LeftIntact() const;

    static const std::string kEarlierBytes;

private:
    void DropPrivileges();
    void LimitFileSize();

    EWriteFailure failure_;
    std::string folder_;
    std::string path_;
    std::string unavailable_;
    bool droppedPrivileges_ = false;
    bool limitedFileSize_ = false;
    unsigned long long oldLimit_ = 0;
    void (*oldHandler_)(int) = nullptr;
};
