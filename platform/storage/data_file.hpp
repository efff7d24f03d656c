#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/files.hpp"

namespace engine {

// One of the game's own files (the save, the preferences, the notifications, the analytics, the settings),
// read and written under one rule, so that no file can crash, stall or silently undo the game:
//
// - Reading opens only a regular file (a FIFO or a device in its place never blocks) and takes at most the
//   size limit. A file that is there but cannot be read (permissions, a folder or a FIFO in its place) is
//   left exactly where it is, logged as an error, and never written in this session. A file that was read
//   and found invalid (too large here, or by the caller's checks through keepAside) is moved aside under a
//   name of its own, so that nothing a player may want back is lost and the next write starts afresh.
// - Writing replaces the whole file atomically (temporary file in the same folder, fsync, rename, folder
//   fsync), creating the folder when it is missing, and skips the write when the file already holds exactly
//   those bytes.
// - The first use removes the temporary files that a killed earlier run left behind for this file.
//
// Main thread only.
class DataFile {
public:
    // How many copies kept aside are kept per file; older ones are removed.
    static constexpr int kKeptAsideCopies = 5;
    // Copies kept aside are named NAME.corrupt-YYYYMMDDTHHMMSSZ (UTC), with -2, -3... when several are kept
    // within one second.
    static constexpr const char* kKeptAsideMark = ".corrupt-";

    enum class State {
        Missing,     // no file: a first start
        Read,        // text holds the whole file
        KeptAside,   // it was too large to be ours: moved aside and logged
        Unreadable,  // it cannot be read: left alone, logged, and not written in this session
    };
    struct Contents {
        State state = State::Missing;
        std::string text;
    };

    explicit DataFile(std::filesystem::path path, std::size_t sizeLimit = kDefaultReadLimit);

    const std::filesystem::path& path() const { return path_; }

    Contents read();

    // For a file whose text read() gave and the caller found invalid: moves it aside and logs one error
    // naming the file, the problem and the copy. The problem may quote the file: it is escaped for the log.
    void keepAside(std::string_view problem);

    // Replaces the file with contents, or does nothing when it already holds exactly these bytes. Refused,
    // with the reason, while the file is blocked (found unreadable this session). Never reports success
    // unless the bytes are on disk under the file's name.
    FileStatus write(std::string_view contents);

    // Adds text at the end of the file (created when missing), in one write, without a flush to disk: for
    // logs whose last line may be lost in a power cut. A file that does not end in a newline gets one first,
    // so a line cut short never runs into the next. Refused while blocked or when the file is not regular.
    FileStatus append(std::string_view text);

    // The file was found unreadable this session; why, for messages.
    bool blocked() const { return blocked_.has_value(); }
    const std::string& blockedReason() const;

private:
    // What identifies the file's bytes on disk without reading them: changed by any replace or edit.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    std::optional<Identity> currentIdentity() const;
    void remember(std::string_view text);

    std::filesystem::path path_;
    std::size_t sizeLimit_;
    std::optional<std::string> blocked_;
    // The bytes the file held when last read or written by us, and how it looked on disk then.
    std::optional<std::string> known_;
    std::optional<Identity> knownIdentity_;
};

}  // namespace engine
