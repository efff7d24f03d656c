#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// InvalidArgument: the caller passed something unusable (an empty name); nothing was touched.
// TooLarge: the file is bigger than the reader's limit; nothing of it was kept.
enum class FileErrorCode {
    None,
    NotFound,
    PermissionDenied,
    NotARegularFile,
    NoSpace,
    IoError,
    InvalidArgument,
    TooLarge
};

const char* fileErrorCodeName(FileErrorCode code);

// The outcome of a file operation. On failure, message names the operation, the path and the system's reason,
// ready for the log.
struct FileStatus {
    FileErrorCode code = FileErrorCode::None;
    std::string message;

    bool ok() const { return code == FileErrorCode::None; }
    static FileStatus fromErrno(int error, const std::string& operation, const std::filesystem::path& path);
};

// Writes all of contents to the open file descriptor, going on after short writes and interruptions. False,
// with errno set, when a write fails.
bool writeAll(int fd, std::string_view contents);

// A path as it may appear in a log line (see escapeForLog): file names come from outside.
std::string displayPath(const std::filesystem::path& path);

struct ReadResult {
    std::optional<std::string> text;  // the whole file, set exactly when status.ok()
    FileStatus status;
};

// True when path names an existing directory (following symbolic links).
bool isDirectory(const std::filesystem::path& path);

// Creates the directory and any missing parents. Succeeds when it already exists as a directory.
FileStatus createDirectories(const std::filesystem::path& path);

// The most readTextFile takes unless told otherwise: far more than any of the game's own files holds.
constexpr std::size_t kDefaultReadLimit = 1 << 20;

// Reads a whole file as bytes (no newline translation). A missing file gives FileErrorCode::NotFound, so
// callers can tell "first start" from a real failure. Only a regular file is read: a FIFO, a device or a
// folder in its place gives NotARegularFile without waiting on it, and a file of more than sizeLimit bytes
// gives TooLarge.
ReadResult readTextFile(const std::filesystem::path& path, std::size_t sizeLimit = kDefaultReadLimit);

}  // namespace engine
