#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/files.hpp"

namespace engine {

// Integer preferences kept in one small JSON file (an object of name -> integer). The file is read once, at
// construction, and rewritten atomically on every change, so a value set is still there after a restart.
// Main thread only.
class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Reads file if it exists. An unreadable or malformed file logs a warning and starts empty (it is
    // replaced at the next change); entries that are not 32-bit integers are skipped with a warning.
    explicit Preferences(std::filesystem::path file);
    // The preferences file in currentDataDir().
    static Preferences openDefault();

    int getInt(std::string_view key, int defaultValue) const;
    bool hasKey(std::string_view key) const;

    // Both keep the new value in memory for this run even when the write fails; the failure is logged as a
    // warning and returned. An empty key is misuse: logged, nothing changes, an error is returned.
    FileStatus setInt(std::string_view key, int value);
    FileStatus deleteKey(std::string_view key);

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    FileStatus save() const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine
