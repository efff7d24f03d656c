#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/data_file.hpp"

namespace engine {

// Integer preferences kept in one small JSON file (an object of name -> integer). The file is read once, at
// construction, and rewritten atomically on every change that alters it, so a value set is still there
// after a restart. Main thread only.
class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Reads file if it exists, under the data-file rule (see DataFile): a file that is not an object of
    // 32-bit integers is kept aside with an error and the preferences start empty; one that cannot be read
    // is left alone and not written in this run.
    explicit Preferences(std::filesystem::path file);
    // The preferences file in currentDataDir().
    static Preferences openDefault();

    int getInt(std::string_view key, int defaultValue) const;
    bool hasKey(std::string_view key) const;

    // Both keep the new value in memory for this run even when the write fails; the failure is logged as a
    // warning and returned. An empty key is misuse: logged, nothing changes, an error is returned.
    FileStatus setInt(std::string_view key, int value);
    FileStatus deleteKey(std::string_view key);

    const std::filesystem::path& file() const { return file_.path(); }

    using Values = std::map<std::string, int, std::less<>>;
    // Reads the text of a preferences file into values; returns what is wrong with it (values untouched), or
    // an empty string.
    static std::string parse(std::string_view text, Values& values);

private:
    void load();
    FileStatus save();

    DataFile file_;
    Values values_;
};

}  // namespace engine
