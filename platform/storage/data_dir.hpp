#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/environment.hpp"

namespace engine {

// Which rule chose the data directory, so start-up can log where saves go and why.
enum class DataDirSource { CommandLine, PancakeDataDir, XdgDataHome, Home, WorkingDirectory };

const char* dataDirSourceName(DataDirSource source);

struct ResolvedDataDir {
    std::filesystem::path path;  // absolute
    DataDirSource source;
};

// The first rule that gives a value wins:
//   1. explicitDir (the --data-dir value), if given and not empty;
//   2. $PANCAKE_DATA_DIR, if set and not empty;
//   3. $XDG_DATA_HOME/pancake-diner, if XDG_DATA_HOME is set to an absolute path (a relative one is ignored,
//      as the XDG rules say);
//   4. $HOME/.local/share/pancake-diner (the account's home from the password database when HOME is unset);
//   5. ./pancake-diner-data, with a warning, when even the home directory is unknown.
// Relative values of rules 1 and 2 are made absolute against the working directory. Creates nothing.
ResolvedDataDir resolveDataDir(const std::optional<std::string>& explicitDir, const EnvLookup& env);

// The process-wide data directory that every storage and device service uses by default. The runtime sets it
// once at start-up; tests set it per test. Reading it before it was set logs a warning naming the fix and
// falls back to resolveDataDir(nullopt, processEnvironment()). The reference stays valid until the next set
// or clear.
const std::filesystem::path& currentDataDir();
void setCurrentDataDir(std::filesystem::path dir);
bool hasCurrentDataDir();
// Forgets the current directory, so the next read warns again. For tests.
void clearCurrentDataDir();

}  // namespace engine
