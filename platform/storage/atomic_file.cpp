/*
 * Replaces a file by writing the new text to a uniquely named temporary file in the same folder
 * and renaming that over the target. prepare creates, fills and syncs the temporary and registers
 * it in a mutex-guarded set; commit renames it, takes it out of the set, syncs the folder and then
 * calls the hook. An object that is dropped or overwritten before commit deletes its temporary.
 * The set and the process id in the name let removeStaleTemporaryFiles tell the leftovers of dead
 * processes from writes still in flight.
 */
#include "platform/storage/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// A function-local static is built on first use, so the hook can be set even during static
// initialisation. No lock guards it.
std::function<void(const std::filesystem::path&)>& fileWrittenHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

// Temporary files are named ".NAME.tmp-PID-N": hidden, tied to their target, and to the process writing.
std::string temporaryPrefixFor(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

// For save.json in process 4242 the first name is .save.json.tmp-4242-0, and the next call gets -1
// at the end. The counter is shared by all targets and is atomic, so threads get different
// numbers.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name =
        temporaryPrefixFor(target) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

// The temporary files this process has prepared and not yet committed or discarded. A killed process may
// have had our process id, so the name alone cannot tell a live write of ours from its leftovers.
struct PendingTemporaries {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
};

PendingTemporaries& pendingTemporaries() {
    static PendingTemporaries pending;
    return pending;
}

void setPending(const std::filesystem::path& temporary, bool pending) {
    PendingTemporaries& all = pendingTemporaries();
    std::lock_guard lock(all.mutex);
    if (pending) {
        all.paths.insert(temporary);
    } else {
        all.paths.erase(temporary);
    }
}

bool isPending(const std::filesystem::path& temporary) {
    PendingTemporaries& all = pendingTemporaries();
    std::lock_guard lock(all.mutex);
    return all.paths.count(temporary) > 0;
}

// The writer's process id in a name of the temporary pattern ("PID-N" after the prefix), or 0.
pid_t writerOf(std::string_view suffix) {
    const auto dash = suffix.find('-');
    // Accepts 4242-0; a missing dash, -0, 4242- and 4242-x give 0, and the caller leaves such
    // files alone.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == suffix.size() ||
        suffix.find_first_not_of("0123456789", dash + 1) != std::string_view::npos) {
        return 0;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + dash, pid);
    // Parsing must stop exactly at the dash: 12a-0 stops at the a, and a number too big for pid_t
    // sets error, so both give 0.
    return error == std::errc() && end == suffix.data() + dash ? pid : 0;
}

bool processRuns(pid_t pid) {
    if (pid == ::getpid()) {
        return false;  // ours are told apart by isPending
    }
    // Signal 0 delivers nothing and just tests that the process exists. EPERM means it exists but
    // belongs to another user, so its file must stay.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The rename is only durable once the folder's entry is on disk too. Best effort: some file systems refuse
// to sync a directory, and by then the new content is already in place.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

AtomicFileWrite::AtomicFileWrite(std::filesystem::path target, std::filesystem::path temporary,
                                 FileStatus status)
    : target_(std::move(target)), temporary_(std::move(temporary)), status_(std::move(status)) {
    pending_ = status_.ok();
}

AtomicFileWrite AtomicFileWrite::prepare(const std::filesystem::path& target, std::string_view contents) {
    if (target.filename().empty()) {
        return {target,
                {},
                {FileErrorCode::InvalidArgument, "cannot write " + displayPath(target) + ": no file name"}};
    }
    std::filesystem::path temporary;
    int fd = -1;
    // O_EXCL so that two writers never share a temporary file; retry on the rare leftover with our name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryNameFor(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return {target, {}, FileStatus::fromErrno(errno, "cannot create temporary file for", target)};
    }
    FileStatus status;
    if (!writeAll(fd, contents)) {
        status = FileStatus::fromErrno(errno, "cannot write", temporary);
    } else if (::fsync(fd) != 0) {
        status = FileStatus::fromErrno(errno, "cannot flush", temporary);
    }
    // The descriptor is closed even after a failed write, but a close error is recorded only if
    // nothing failed before, so the first cause is reported.
    if (::close(fd) != 0 && status.ok()) {
        status = FileStatus::fromErrno(errno, "cannot close", temporary);
    }
    if (!status.ok()) {
        ::unlink(temporary.c_str());
        return {target, {}, std::move(status)};
    }
    setPending(temporary, true);
    return {target, std::move(temporary), {}};
}

// Ownership of the temporary moves with pending_: clearing it in other keeps other's destructor
// from deleting the file.
AtomicFileWrite::AtomicFileWrite(AtomicFileWrite&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      status_(std::move(other.status_)),
      pending_(std::exchange(other.pending_, false)) {}

AtomicFileWrite& AtomicFileWrite::operator=(AtomicFileWrite&& other) noexcept {
    if (this != &other) {
        // The temporary held so far must go before its path is overwritten, as this object could
        // not delete it afterwards.
        discard();
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        status_ = std::move(other.status_);
        pending_ = std::exchange(other.pending_, false);
    }
    return *this;
}

AtomicFileWrite::~AtomicFileWrite() {
    discard();
}

void AtomicFileWrite::discard() {
    if (pending_) {
        ::unlink(temporary_.c_str());
        setPending(temporary_, false);
        pending_ = false;
    }
}

FileStatus AtomicFileWrite::commit() {
    if (!status_.ok()) {
        return status_;
    }
    // A failed rename leaves its error in status_, so a repeated commit after that returns above
    // and does not land here.
    if (!pending_) {
        Log::error("AtomicFileWrite::commit called twice for " + displayPath(target_) +
                   "; prepare a new write for each commit.");
        return {FileErrorCode::InvalidArgument,
                "write of " + displayPath(target_) + " was already committed"};
    }
    pending_ = false;
    const bool renamed = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!renamed) {
        // errno is read before unlink, which could change it.
        status_ = FileStatus::fromErrno(errno, "cannot replace", target_);
        ::unlink(temporary_.c_str());
    }
    // Unregistered only after the rename or unlink, so until then a concurrent cleanup still sees
    // the file as in flight.
    setPending(temporary_, false);
    if (!renamed) {
        return status_;
    }
    syncFolder(target_.parent_path());
    reportFileWritten(target_);
    return status_;
}

int removeStaleTemporaryFiles(const std::filesystem::path& target) {
    const std::string prefix = temporaryPrefixFor(target);
    std::error_code error;
    std::filesystem::directory_iterator entries(target.parent_path(), error);
    // Paths are collected first and deleted after the scan, so this loop does not change the
    // folder under its own iterator.
    std::vector<std::filesystem::path> stale;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        const std::string name = path.filename().string();
        if (!name.starts_with(prefix) || !entries->is_regular_file(error)) {
            continue;
        }
        const pid_t writer = writerOf(std::string_view(name).substr(prefix.size()));
        // For our own process id processRuns says false, so isPending decides. That lookup matches
        // by path, which works because temporaryNameFor also joins its names to
        // target.parent_path().
        if (writer > 0 && !processRuns(writer) && !isPending(path)) {
            stale.push_back(path);
        }
    }
    int removed = 0;
    for (const auto& path : stale) {
        removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
    }
    if (removed > 0) {
        Log::info("Removed " + std::to_string(removed) + " unfinished write(s) of " + displayPath(target) +
                  " left by an earlier run");
    }
    return removed;
}

FileStatus writeFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    // No check is needed between the two: commit returns prepare's error if there was one.
    AtomicFileWrite write = AtomicFileWrite::prepare(target, contents);
    return write.commit();
}

void setFileWrittenHook(std::function<void(const std::filesystem::path&)> hook) {
    fileWrittenHook() = std::move(hook);
}

void reportFileWritten(const std::filesystem::path& target) {
    if (fileWrittenHook()) {
        fileWrittenHook()(target);
    }
}

}  // namespace engine
