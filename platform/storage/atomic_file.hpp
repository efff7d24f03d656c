#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/storage/files.hpp"

namespace engine {

// Replaces a whole file so that a crash at any moment leaves either the old file or the new one, never a mix:
// the text goes to a temporary file in the same folder, is flushed to disk, and is then renamed over the
// target. Split into prepare and commit so that a test can stop between the two.
class AtomicFileWrite {
public:
    // Writes contents to a fresh temporary file beside target and syncs it. The target is not touched.
    // The parent folder must exist (it is not created here).
    static AtomicFileWrite prepare(const std::filesystem::path& target, std::string_view contents);

    AtomicFileWrite(AtomicFileWrite&& other) noexcept;
    AtomicFileWrite& operator=(AtomicFileWrite&& other) noexcept;
    AtomicFileWrite(const AtomicFileWrite&) = delete;
    AtomicFileWrite& operator=(const AtomicFileWrite&) = delete;
    // Removes the temporary file if it was never committed; the target keeps its old content.
    ~AtomicFileWrite();

    // The outcome of prepare (or of commit, once called).
    const FileStatus& status() const { return status_; }
    const std::filesystem::path& temporaryPath() const { return temporary_; }

    // Renames the temporary file over the target. Returns prepare's failure if it failed. On failure the
    // target keeps its old content and the temporary file is removed. A second commit is misuse: it logs and
    // returns an error.
    FileStatus commit();

private:
    AtomicFileWrite(std::filesystem::path target, std::filesystem::path temporary, FileStatus status);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileStatus status_;
    bool pending_ = false;
};

// Removes the temporary files that writes of target left in its folder when a process was killed between
// writing and renaming one: only names of this writer's own pattern for that target, and only those of
// processes that no longer run (never a write of this process still in flight). Returns how many it removed,
// and logs that at the info level.
int removeStaleTemporaryFiles(const std::filesystem::path& target);

// prepare + commit. Never reports success unless the new content is in place under the target's name.
FileStatus writeFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Called with the target after every commit that put new content in place; the browser build copies its
// data folder to persistent storage from here. One hook per process; an empty function removes it. Main
// thread only.
void setFileWrittenHook(std::function<void(const std::filesystem::path&)> hook);

// Hands target to the hook after new content reached it in another way (an append).
void reportFileWritten(const std::filesystem::path& target);

}  // namespace engine
