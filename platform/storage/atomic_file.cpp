#include "platform/storage/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/log.hpp"

namespace engine {
namespace {

std::function<void(const std::filesystem::path&)>& fileWrittenHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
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
                {FileErrorCode::InvalidArgument, "cannot write " + target.string() + ": no file name"}};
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
    if (::close(fd) != 0 && status.ok()) {
        status = FileStatus::fromErrno(errno, "cannot close", temporary);
    }
    if (!status.ok()) {
        ::unlink(temporary.c_str());
        return {target, {}, std::move(status)};
    }
    return {target, std::move(temporary), {}};
}

AtomicFileWrite::AtomicFileWrite(AtomicFileWrite&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      status_(std::move(other.status_)),
      pending_(std::exchange(other.pending_, false)) {}

AtomicFileWrite& AtomicFileWrite::operator=(AtomicFileWrite&& other) noexcept {
    if (this != &other) {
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
        pending_ = false;
    }
}

FileStatus AtomicFileWrite::commit() {
    if (!status_.ok()) {
        return status_;
    }
    if (!pending_) {
        Log::error("AtomicFileWrite::commit called twice for " + target_.string() +
                   "; prepare a new write for each commit.");
        return {FileErrorCode::InvalidArgument, "write of " + target_.string() + " was already committed"};
    }
    pending_ = false;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        status_ = FileStatus::fromErrno(errno, "cannot replace", target_);
        ::unlink(temporary_.c_str());
        return status_;
    }
    syncFolder(target_.parent_path());
    if (fileWrittenHook()) {
        fileWrittenHook()(target_);
    }
    return status_;
}

FileStatus writeFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    AtomicFileWrite write = AtomicFileWrite::prepare(target, contents);
    return write.commit();
}

void setFileWrittenHook(std::function<void(const std::filesystem::path&)> hook) {
    fileWrittenHook() = std::move(hook);
}

}  // namespace engine
