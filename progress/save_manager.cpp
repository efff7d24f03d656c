#include "progress/save_manager.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/data_file.hpp"
#include "platform/storage/files.hpp"

namespace game {
namespace {

// Far above any record a catalogue can make; a larger file is not ours.
constexpr std::size_t kSaveSizeLimit = 1 << 20;

// "/SaveData/" names the folder; the slashes only mark it as one.
std::string folderName() {
    const std::string& name = SaveManager::directory;
    const auto first = name.find_first_not_of('/');
    const auto last = name.find_last_not_of('/');
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

// What the game knows about its save file for this run. Tied to one path: a new data directory (a test's)
// starts afresh.
struct SaveState {
    std::unique_ptr<engine::DataFile> file;
    // The data directory the file's path was made from: the file is looked up every frame, and the path
    // follows from the directory alone.
    std::string fileDataDir;
    // The progress that the file lacks because a save failed (or the file could not be read).
    std::optional<SaveObject> unsaved;
    std::string problem;
    std::function<void(const std::string&)> handler;
    int openChanges = 0;
    std::optional<SaveObject> pending;
};

SaveState& state() {
    static SaveState s;
    return s;
}

engine::DataFile& saveFile() {
    SaveState& s = state();
    const std::string& dataDir = engine::currentDataDir().native();
    if (s.file && s.fileDataDir == dataDir) {
        return *s.file;
    }
    const std::filesystem::path path = SaveManager::FilePath();
    if (!s.file || s.file->path() != path) {
        s.file = std::make_unique<engine::DataFile>(path, kSaveSizeLimit);
        s.unsaved.reset();
        s.problem.clear();
    }
    s.fileDataDir = dataDir;
    return *s.file;
}

void keepUnsaved(const SaveObject& record, const std::string& problem) {
    SaveState& s = state();
    s.unsaved = record;
    if (!s.problem.empty()) {
        engine::Log::debug("Progress still not saved: " + problem);
        return;
    }
    s.problem = problem;
    engine::Log::error("Progress cannot be saved (" + problem +
                       "); the game plays on and tries again at the next change");
    if (s.handler) {
        s.handler(problem);
    }
}

void writeNow(const SaveObject& record) {
    engine::DataFile& file = saveFile();
    const engine::FileStatus written = file.write(ToJson(record));
    if (!written.ok()) {
        keepUnsaved(record, written.message);
        return;
    }
    SaveState& s = state();
    if (s.unsaved) {
        s.unsaved.reset();
        s.problem.clear();
        engine::Log::info("Progress saved again");
    }
}

SaveObject load(const SaveObject& fallback, bool writeFallback) {
    engine::DataFile& file = saveFile();
    SaveState& s = state();
    if (s.unsaved) {
        return *s.unsaved;
    }
    engine::DataFile::Contents contents = file.read();
    switch (contents.state) {
        case engine::DataFile::State::Read: {
            ParsedSave parsed = ParseSaveObject(contents.text);
            if (parsed.ok()) {
                return std::move(parsed.record);
            }
            file.keepAside(parsed.problem);
            break;
        }
        case engine::DataFile::State::Missing:
            engine::Log::info("File doen't exit !");
            break;
        case engine::DataFile::State::KeptAside:
            break;
        case engine::DataFile::State::Unreadable:
            keepUnsaved(fallback, file.blockedReason());
            return fallback;
    }
    if (writeFallback) {
        writeNow(fallback);
    }
    return fallback;
}

}  // namespace

std::filesystem::path SaveManager::FolderPath() {
    return engine::currentDataDir() / folderName();
}

std::filesystem::path SaveManager::FilePath() {
    return FolderPath() / (filename + ".txt");
}

void SaveManager::save(const SaveObject& saveObject) {
    SaveState& s = state();
    if (s.openChanges > 0) {
        s.pending = saveObject;
        return;
    }
    writeNow(saveObject);
}

SaveObject SaveManager::Load(const SaveObject& firstStart) {
    return load(firstStart, true);
}

SaveObject SaveManager::Load() {
    return load(SaveObject{}, false);
}

bool SaveManager::IsFirstStart() {
    saveFile();
    return !state().unsaved && !engine::isDirectory(FolderPath());
}

const std::string& SaveManager::UnsavedProblem() {
    saveFile();
    return state().problem;
}

void SaveManager::SetProblemHandler(std::function<void(const std::string& problem)> handler) {
    state().handler = std::move(handler);
}

SaveManager::Change::Change() {
    ++state().openChanges;
}

SaveManager::Change::~Change() {
    SaveState& s = state();
    if (--s.openChanges > 0 || !s.pending) {
        return;
    }
    const SaveObject record = std::move(*s.pending);
    s.pending.reset();
    writeNow(record);
}

}  // namespace game
