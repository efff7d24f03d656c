/*
 * Turns POSIX and std::filesystem calls into FileStatus values that callers can branch on and log.
 * System failures go through fromErrno, which picks the code and builds the message, while
 * refusals found by inspection (wrong file type, over the limit) build theirs directly. Paths
 * enter messages through displayPath, so they are escaped first. No state is kept between calls,
 * and a descriptor opened here is closed before its function returns.
 */
#include "platform/storage/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/log.hpp"

namespace engine {

const char* fileErrorCodeName(FileErrorCode code) {
    switch (code) {
        case FileErrorCode::None:
            return "None";
        case FileErrorCode::NotFound:
            return "NotFound";
        case FileErrorCode::PermissionDenied:
            return "PermissionDenied";
        case FileErrorCode::NotARegularFile:
            return "NotARegularFile";
        case FileErrorCode::NoSpace:
            return "NoSpace";
        case FileErrorCode::IoError:
            return "IoError";
        case FileErrorCode::InvalidArgument:
            return "InvalidArgument";
        case FileErrorCode::TooLarge:
            return "TooLarge";
    }
    // Reached only for a value outside the enum. The switch has no default, so compilers can warn
    // when a new code lacks a name.
    return "IoError";
}

FileStatus FileStatus::fromErrno(int error, const std::string& operation, const std::filesystem::path& path) {
    FileErrorCode code = FileErrorCode::IoError;
    switch (error) {
        // ENOTDIR means that a parent in the path is not a folder, so the target cannot exist
        // either and counts as missing.
        case ENOENT:
        case ENOTDIR:
            code = FileErrorCode::NotFound;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            code = FileErrorCode::PermissionDenied;
            break;
        case EISDIR:
            code = FileErrorCode::NotARegularFile;
            break;
        case ENOSPC:
        case EDQUOT:
            code = FileErrorCode::NoSpace;
            break;
        default:
            break;
    }
    return {code, operation + " " + displayPath(path) + ": " + std::strerror(error)};
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        // An interrupted call wrote nothing, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        // Drops what the system took: 4096 of 10000 bytes written leaves 5904 for the next round.
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string displayPath(const std::filesystem::path& path) {
    return escapeForLog(path.string());
}

bool isDirectory(const std::filesystem::path& path) {
    // The error_code overload reports failure without throwing; a failed lookup then reads as
    // false.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

FileStatus createDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        return FileStatus::fromErrno(error.value(), "cannot create folder", path);
    }
    // Success must mean that the path is a directory, so this is confirmed whatever
    // create_directories reported.
    if (!isDirectory(path)) {
        return {FileErrorCode::NotARegularFile,
                "cannot create folder " + displayPath(path) + ": a file is in the way"};
    }
    return {};
}

ReadResult readTextFile(const std::filesystem::path& path, std::size_t sizeLimit) {
    // O_NONBLOCK so that a FIFO in the file's place is refused at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return {std::nullopt, FileStatus::fromErrno(errno, "cannot open", path)};
    }
    struct stat info {};
    // Examines the open descriptor, not the path, so the check and the reads below concern the
    // same file even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {
            std::nullopt,
            {FileErrorCode::NotARegularFile, "cannot read " + displayPath(path) + ": not a regular file"}};
    }
    const auto tooLarge = [&] {
        return ReadResult{std::nullopt,
                          {FileErrorCode::TooLarge, "cannot read " + displayPath(path) + ": larger than " +
                                                        std::to_string(sizeLimit) + " bytes"}};
    };
    // Refuses by the reported size before reading anything; a file of exactly sizeLimit bytes
    // passes.
    if (static_cast<std::uintmax_t>(info.st_size) > sizeLimit) {
        ::close(fd);
        return tooLarge();
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Saved before close, which may overwrite errno.
            int error = errno;
            ::close(fd);
            return {std::nullopt, FileStatus::fromErrno(error, "cannot read", path)};
        }
        if (got == 0) {
            break;
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<size_t>(got) > sizeLimit) {
            ::close(fd);
            return tooLarge();
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return {std::move(text), {}};
}

}  // namespace engine
