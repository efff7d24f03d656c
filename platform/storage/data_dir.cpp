/*
 * Chooses the folder for saved data and holds the process-wide choice. resolveDataDir tries its
 * sources in order and returns at the first usable one, along with which rule it was.
 * setCurrentDataDir stores a folder in one static state; currentDataDir reads it and, if nothing
 * is stored, resolves one itself and keeps it. That state has no lock.
 */
#include "platform/storage/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "platform/core/log.hpp"

namespace engine {
namespace {

constexpr const char* kAppFolder = "pancake-diner";

std::optional<std::string> nonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

// Tidies the path by its text alone, without following links: /a/./b/../c becomes /a/c. If the
// absolute form cannot be found, the path comes back unchanged.
std::filesystem::path absoluteOf(const std::filesystem::path& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

std::optional<std::string> homeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry is not an error for getpwuid_r: it returns 0 and leaves found null, so both
    // are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    // Copied because pw_dir points into buffer, which ends with this function.
    return std::string(found->pw_dir);
}

struct CurrentDataDir {
    std::optional<std::filesystem::path> path;
};

CurrentDataDir& current() {
    static CurrentDataDir state;
    return state;
}

}  // namespace

const char* dataDirSourceName(DataDirSource source) {
    switch (source) {
        case DataDirSource::CommandLine:
            return "--data-dir";
        case DataDirSource::PancakeDataDir:
            return "PANCAKE_DATA_DIR";
        case DataDirSource::XdgDataHome:
            return "XDG_DATA_HOME";
        case DataDirSource::Home:
            return "home directory";
        case DataDirSource::WorkingDirectory:
            return "working directory";
    }
    return "unknown";
}

ResolvedDataDir resolveDataDir(const std::optional<std::string>& explicitDir, const EnvLookup& env) {
    if (auto dir = nonEmpty(explicitDir)) {
        return {absoluteOf(*dir), DataDirSource::CommandLine};
    }
    if (auto dir = nonEmpty(env("PANCAKE_DATA_DIR"))) {
        return {absoluteOf(*dir), DataDirSource::PancakeDataDir};
    }
    if (auto xdg = nonEmpty(env("XDG_DATA_HOME"))) {
        std::filesystem::path base(*xdg);
        if (base.is_absolute()) {
            // /srv/data becomes /srv/data/pancake-diner; the two rules above take their folder as
            // it is, with no subfolder added.
            return {(base / kAppFolder).lexically_normal(), DataDirSource::XdgDataHome};
        }
        Log::warning("XDG_DATA_HOME is not an absolute path and is ignored: " + escapeForLog(*xdg));
    }
    auto home = nonEmpty(env("HOME"));
    if (!home) {
        home = homeFromPasswordDatabase();
    }
    if (home) {
        return {(std::filesystem::path(*home) / ".local" / "share" / kAppFolder).lexically_normal(),
                DataDirSource::Home};
    }
    Log::warning(
        "No home directory is known; saving into ./pancake-diner-data. Pass --data-dir or set "
        "PANCAKE_DATA_DIR "
        "to choose the folder.");
    return {absoluteOf("pancake-diner-data"), DataDirSource::WorkingDirectory};
}

const std::filesystem::path& currentDataDir() {
    auto& state = current();
    if (!state.path) {
        ResolvedDataDir resolved = resolveDataDir(std::nullopt, processEnvironment());
        Log::warning("The data directory was read before it was set; using " +
                     escapeForLog(resolved.path.string()) + ". Call engine::setCurrentDataDir at start-up.");
        // Kept so that the warning is not repeated and later calls return the same folder.
        state.path = resolved.path;
    }
    return *state.path;
}

void setCurrentDataDir(std::filesystem::path dir) {
    // Made absolute now, so a later change of working directory does not move the data.
    current().path = absoluteOf(dir);
}

bool hasCurrentDataDir() {
    return current().path.has_value();
}

void clearCurrentDataDir() {
    current().path.reset();
}

}  // namespace engine
