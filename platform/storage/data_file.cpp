/*
 * Reads and writes one text file so that content that could not be used is not overwritten. read
 * returns the text or a state that tells the caller to use defaults; keepAside renames an unusable
 * file to a time-stamped name beside it. If the file cannot be read or cannot be moved aside,
 * blocked_ is set, and write and append then refuse. known_ and knownIdentity_ record the text
 * last read or written whole, which lets write skip unchanged content.
 */
#include "platform/storage/data_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"

namespace engine {
namespace {

std::string utcStamp() {
    const time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    tm t{};
    gmtime_r(&now, &t);
    char text[32];
    // Fixed width with the largest unit first, so comparing stamps as text orders them by time.
    strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &t);
    return text;
}

// A copy kept aside: when it was kept (its UTC stamp) and its number within that second (1 for none).
struct KeptCopy {
    std::string stamp;
    long number = 1;
    std::filesystem::path path;

    // Numbers compare as numbers, so copy 10 comes after copy 9, where the file names would sort
    // the other way round.
    bool operator<(const KeptCopy& other) const {
        return std::tie(stamp, number) < std::tie(other.stamp, other.number);
    }
};

std::vector<KeptCopy> keptCopiesOf(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + DataFile::kKeptAsideMark;
    std::vector<KeptCopy> copies;
    std::error_code error;
    for (std::filesystem::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string suffix = name.substr(prefix.size());
        const auto dash = suffix.find('-');
        KeptCopy copy{suffix.substr(0, dash), 1, it->path()};
        if (dash != std::string::npos) {
            copy.number = std::strtol(suffix.c_str() + dash + 1, nullptr, 10);
        }
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// A name beside file for a copy kept now: after every copy kept before, even within the same second.
std::filesystem::path nextAsideName(const std::filesystem::path& file) {
    const std::string stamp = utcStamp();
    // 0 means no copy has this stamp yet. The first copy gets the bare stamp and counts as 1, the
    // next in that second ends in -2, then -3.
    long number = 0;
    for (const KeptCopy& copy : keptCopiesOf(file)) {
        if (copy.stamp == stamp) {
            number = std::max(number, copy.number);
        }
    }
    std::string name = file.filename().string() + DataFile::kKeptAsideMark + stamp;
    if (number > 0) {
        name += "-" + std::to_string(number + 1);
    }
    return file.parent_path() / name;
}

void removeOldCopies(const std::filesystem::path& file) {
    const std::vector<KeptCopy> copies = keptCopiesOf(file);
    std::error_code error;
    // Copies are sorted oldest first, so removal starts at the front: with 5 copies and a limit of
    // 3, indexes 0 and 1 go. Adding the limit to i avoids the unsigned wrap that size minus limit
    // would give when there are fewer copies.
    for (std::size_t i = 0; i + DataFile::kKeptAsideCopies < copies.size(); ++i) {
        std::filesystem::remove(copies[i].path, error);
    }
}

}  // namespace

DataFile::DataFile(std::filesystem::path path, std::size_t sizeLimit)
    : path_(std::move(path)), sizeLimit_(sizeLimit) {
    removeStaleTemporaryFiles(path_);
}

const std::string& DataFile::blockedReason() const {
    static const std::string none;
    return blocked_ ? *blocked_ : none;
}

DataFile::Contents DataFile::read() {
    ReadResult read = readTextFile(path_, sizeLimit_);
    if (read.status.ok()) {
        remember(*read.text);
        return {State::Read, std::move(*read.text)};
    }
    known_.reset();
    switch (read.status.code) {
        case FileErrorCode::NotFound:
            return {State::Missing, {}};
        case FileErrorCode::TooLarge:
            keepAside("larger than " + std::to_string(sizeLimit_) + " bytes");
            return {State::KeptAside, {}};
        default:
            break;
    }
    blocked_ = read.status.message;
    Log::error(read.status.message +
               "; it is left as it is, defaults are used and it is not written while "
               "the game runs");
    return {State::Unreadable, {}};
}

void DataFile::keepAside(std::string_view problem) {
    known_.reset();
    const std::filesystem::path aside = nextAsideName(path_);
    std::error_code error;
    // rename would silently replace an existing file, hence the unused name from nextAsideName.
    std::filesystem::rename(path_, aside, error);
    if (error) {
        // It cannot be moved, so it must not be replaced either.
        blocked_ = "it could not be kept aside: " + error.message();
        Log::error(displayPath(path_) + " is not usable (" + escapeForLog(problem) +
                   ") and could not be kept aside as " + displayPath(aside.filename()) + ": " +
                   error.message() + "; defaults are used and it is not written while the game runs");
        return;
    }
    // Pruned after the rename, so a failed move costs no older copy.
    removeOldCopies(path_);
    Log::error(displayPath(path_) + " is not usable (" + escapeForLog(problem) + "); kept it as " +
               displayPath(aside.filename()) + " and started from defaults");
}

FileStatus DataFile::write(std::string_view contents) {
    if (blocked_) {
        return {FileErrorCode::PermissionDenied,
                "not writing " + displayPath(path_) + ": " + *blocked_ + " (it is left as it is)"};
    }
    // Skips the disk write if the text is the same and the file is still the one remembered.
    // knownIdentity_ is tested by itself because two empty optionals compare equal, and a missing
    // file would then pass as unchanged.
    if (known_ && *known_ == contents && knownIdentity_ && currentIdentity() == knownIdentity_) {
        return {};
    }
    // Forgotten before trying, so that after a failure the next write is not skipped.
    known_.reset();
    FileStatus status = createDirectories(path_.parent_path());
    if (status.ok()) {
        status = writeFileAtomically(path_, contents);
    }
    if (status.ok()) {
        remember(contents);
    }
    return status;
}

FileStatus DataFile::append(std::string_view text) {
    if (blocked_) {
        return {FileErrorCode::PermissionDenied,
                "not writing " + displayPath(path_) + ": " + *blocked_ + " (it is left as it is)"};
    }
    known_.reset();
    if (FileStatus folder = createDirectories(path_.parent_path()); !folder.ok()) {
        return folder;
    }
    // O_RDWR because pread below needs read access. O_NONBLOCK keeps the open from waiting on a
    // special file, and O_NOCTTY keeps a terminal from becoming the controlling one, before fstat
    // turns either down.
    const int fd =
        ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        return FileStatus::fromErrno(errno, "cannot open", path_);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {FileErrorCode::NotARegularFile,
                "cannot append to " + displayPath(path_) + ": not a regular file"};
    }
    std::string line;
    // Starting as a newline means an empty file or a failed pread adds nothing. A file that ends
    // in ab with no newline gets one first, so the new text starts on its own line.
    char last = '\n';
    if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
        line += '\n';
    }
    line += text;
    FileStatus status;
    if (!writeAll(fd, line)) {
        status = FileStatus::fromErrno(errno, "cannot append to", path_);
    }
    ::close(fd);
    // An append does not go through commit, so the hook is called here.
    if (status.ok()) {
        reportFileWritten(path_);
    }
    return status;
}

std::optional<DataFile::Identity> DataFile::currentIdentity() const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // A replacement by rename typically shows as a new inode, an edit in place as a new size or
    // time. Seconds and nanoseconds join into one number: 5 s and 7 ns give 5000000007.
    return Identity{info.st_dev, info.st_ino, info.st_size,
                    static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

void DataFile::remember(std::string_view text) {
    known_ = std::string(text);
    knownIdentity_ = currentIdentity();
}

}  // namespace engine
