/*
 * Prepares a place where writing a file is meant to fail for a chosen reason, then judges how the
 * writer coped. The constructor lays down an earlier file where the case needs one and only then
 * takes away the right or the room to write. A test lets its writer loose on the path, then checks
 * that the report names the system's reason and that nothing on disk changed. User id, file-size
 * limit and signal handling belong to the whole process, so they stay altered for all other code
 * until End() or the destructor puts them back.
 */
#include "support/FailingTarget.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Serves as both user id and group id.
constexpr uid_t kNobody = 65534;
// In bytes: output of up to 8 bytes still succeeds, so a writer under test must produce more to
// meet the failure.
constexpr rlim_t kFileSizeLimit = 8;

// The counter runs for the whole process, so targets sharing one temporary folder get target-0,
// target-1 and so on without clashing.
std::string FreshFolderName() {
    static std::atomic<int> next{0};
    return "target-" + std::to_string(next++);
}

// A folder that cannot be opened gives an empty list instead of an exception.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace

// Binary and longer than the file-size limit, so that neither a text-mode rewrite nor a
// truncation passes for the original.
const std::string CFailingTarget::kEarlierBytes =
    std::string("earlier file\r\n\0\xff", 16) + std::string(4000, 'e') + "\n";

::testing::AssertionResult NamesSystemReason(const std::string& report, int error) {
    // strerror follows the process's locale while strerror_l is pinned to "C", so a report passes
    // in either wording. Created once and kept until the program ends.
    static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const std::string local = std::strerror(error);
    const std::string inEnglish = strerror_l(error, english);
    if (report.find(local) != std::string::npos || report.find(inEnglish) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "'" << report << "' gives neither '" << local << "' nor '" << inEnglish << "'";
}

std::string ToString(EWriteFailure failure) {
    switch (failure) {
        case EWriteFailure::kMissingFolder:
            return "MissingFolder";
        case EWriteFailure::kReadOnlyFolder:
            return "ReadOnlyFolder";
        case EWriteFailure::kDiskFull:
            return "FullDisk";
    }
    return "?";
}

CFailingTarget::CFailingTarget(const CTempDir& temp, EWriteFailure failure,
                               const std::string& fileName)
    : failure_(failure) {
    const std::string folderName = FreshFolderName();
    folder_ = temp.PathOf(folderName);
    path_ = folder_ + "/" + fileName;
    // Neither folder nor file is created, so path_ points into nothing.
    if (failure == EWriteFailure::kMissingFolder) {
        return;
    }
    std::filesystem::create_directory(folder_);
    // Must come before the restrictions below, which would stop this write too.
    temp.Write(folderName + "/" + fileName, kEarlierBytes);
    if (failure == EWriteFailure::kReadOnlyFolder) {
        DropPrivileges();
    } else {
        LimitFileSize();
    }
}

CFailingTarget::~CFailingTarget() {
    End();
}

void CFailingTarget::DropPrivileges() {
    namespace fs = std::filesystem;
    // "nobody" must be able to enter the temporary folder, which only its owner may.
    fs::permissions(fs::path(folder_).parent_path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    // The earlier file itself stays writable by anyone: only the folder may stop the write,
    // so a writer that rewrote the file in place would get through and be caught.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write | fs::perms::others_read |
                               fs::perms::others_write);
    // Without write permission on the folder, no entry can be created, renamed or removed in it.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    if (geteuid() == 0) {
        // Group first: once the user id is no longer root, the group could not be changed.
        if (setegid(kNobody) != 0 || seteuid(kNobody) != 0) {
            setegid(0);
            unavailable_ = std::string("root cannot act as nobody here: ") + std::strerror(errno);
            return;
        }
        // Set before the probe, so that End() restores root even if the case proves unavailable.
        droppedPrivileges_ = true;
    }
    // The folder must really refuse a new file, or the case would test nothing.
    const std::string probe = folder_ + "/probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        unavailable_ = "permission bits do not stop this process's writes";
    }
}

void CFailingTarget::LimitFileSize() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldLimit_ = limit.rlim_cur;
    // Past the limit the kernel also raises SIGXFSZ, which would end the test program.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; the hard one stays, so the old value can be restored without
    // privileges.
    limit.rlim_cur = kFileSizeLimit;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        // End() skips this case because limitedFileSize_ stays false, so the handler is put back
        // here.
        std::signal(SIGXFSZ, oldHandler_);
        unavailable_ = std::string("cannot limit the file size: ") + std::strerror(errno);
        return;
    }
    limitedFileSize_ = true;
}

// Each flag is cleared once its part is undone, so the destructor may follow an explicit call. The
// user id returns before the group, which needs root to change.
void CFailingTarget::End() {
    if (droppedPrivileges_) {
        // Still root by the saved user id, so the way back is open.
        if (seteuid(0) != 0 || setegid(0) != 0) {
            // Going on would run the remaining tests as the wrong user.
            std::abort();
        }
        droppedPrivileges_ = false;
    }
    if (limitedFileSize_) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = oldLimit_;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler_);
        limitedFileSize_ = false;
    }
}

::testing::AssertionResult CFailingTarget::NamesReason(const std::string& report) const {
    int error = 0;
    switch (failure_) {
        case EWriteFailure::kMissingFolder:
            error = ENOENT;
            break;
        case EWriteFailure::kReadOnlyFolder:
            error = EACCES;
            break;
        case EWriteFailure::kDiskFull:
            // The full disk is imitated by the size limit, so the system reports a file too large,
            // not a lack of space.
            error = EFBIG;
            break;
    }
    return NamesSystemReason(report, error);
}

::testing::AssertionResult CFailingTarget::LeftIntact() const {
    if (failure_ == EWriteFailure::kMissingFolder) {
        if (std::filesystem::exists(folder_)) {
            return ::testing::AssertionFailure() << folder_ << " was created";
        }
        return ::testing::AssertionSuccess();
    }
    const std::string bytes = ReadWholeFile(path_);
    if (bytes != kEarlierBytes) {
        return ::testing::AssertionFailure()
               << path_ << " holds " << bytes.size() << " bytes that are not the earlier file's "
               << kEarlierBytes.size();
    }
    const std::vector<std::string> entries = FolderEntries(folder_);
    // A leftover temporary file beside the earlier one would make two entries.
    if (entries.size() != 1) {
        return ::testing::AssertionFailure() << folder_ << " holds " << entries.size() << " files";
    }
    return ::testing::AssertionSuccess();
}
