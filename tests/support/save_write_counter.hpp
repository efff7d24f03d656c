#pragma once

#include <filesystem>
#include <string>

#ifdef __EMSCRIPTEN__
#include "platform/storage/atomic_file.hpp"
#else
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace game::testing {

#ifndef __EMSCRIPTEN__

// Counts how many times a file (the save file unless told; any file of the folder for an empty name) was put
// in place: each atomic write renames onto it once. Watches the folder from construction on; the folder must
// exist.
class SaveWriteCounter {
public:
    explicit SaveWriteCounter(const std::filesystem::path& folder, std::string name = "MyData.txt")
        : name_(std::move(name)) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // The temporary files' own events sit between two renames, so the kernel cannot merge those into one.
        inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~SaveWriteCounter() { close(fd_); }
    SaveWriteCounter(const SaveWriteCounter&) = delete;
    SaveWriteCounter& operator=(const SaveWriteCounter&) = delete;

    int saves() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 &&
                    (name_.empty() || event->name == name_)) {
                    ++saves_;
                }
                p += sizeof(inotify_event) + event->len;
            }
        }
        return saves_;
    }

private:
    std::string name_;
    int fd_ = -1;
    int saves_ = 0;
};

#else

// The same count where there is no kernel to watch the folder (the tests under node): every committed
// write of the file (or of any file) in the folder, as the storage layer reports it.
class SaveWriteCounter {
public:
    explicit SaveWriteCounter(const std::filesystem::path& folder, std::string name = "MyData.txt") {
        engine::setFileWrittenHook([this, folder, name](const std::filesystem::path& written) {
            const bool counted =
                written.parent_path() == folder && (name.empty() || written.filename() == name);
            saves_ += counted ? 1 : 0;
        });
    }
    ~SaveWriteCounter() { engine::setFileWrittenHook({}); }
    SaveWriteCounter(const SaveWriteCounter&) = delete;
    SaveWriteCounter& operator=(const SaveWriteCounter&) = delete;

    int saves() const { return saves_; }

private:
    int saves_ = 0;
};

#endif

}  // namespace game::testing
