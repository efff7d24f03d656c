#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// InvalidArgument: the caller passed something unusable (an empty name); nothing was touched.
enum class FileErrorCode {
    None,
    NotFound,
    PermissionDenied,
    NotARegularFile,
    NoSpace,
    IoError,
    InvalidArgument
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

struct ReadResult {
    std::optional<std::string> text;  // the whole file, set exactly when status.ok()
    FileStatus status;
};

// True when path names an existing directory (following symbolic links).
bool isDirectory(const std::filesystem::path& path);

// Creates the directory and any missing parents. Succeeds when it already exists as a directory.
FileStatus createDirectories(const std::filesystem::path& path);

// Reads a whole file as bytes (no newline translation). A missing file gives FileErrorCode::NotFound, so
// callers can tell "first start" from a real failure.
ReadResult readTextFile(const std::filesystem::path& path);

}  // namespace engine
