#include "progress/save_manager.hpp"

#include <system_error>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/files.hpp"

namespace game {
namespace {

// "/SaveData/" names the folder; the slashes only mark it as one.
std::string folderName() {
    const std::string& name = SaveManager::directory;
    const auto first = name.find_first_not_of('/');
    const auto last = name.find_last_not_of('/');
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

void keepAside(const std::filesystem::path& file, const std::string& problem) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        engine::Log::error("Save file " + file.string() + " is unusable (" + problem +
                           ") and could not be kept aside as " + aside.string() + ": " + error.message() +
                           "; starting from a new record");
        return;
    }
    engine::Log::error("Save file " + file.string() + " is unusable (" + problem + "); kept it as " +
                       aside.string() + " and started from a new record");
}

}  // namespace

std::filesystem::path SaveManager::FolderPath() {
    return engine::currentDataDir() / folderName();
}

std::filesystem::path SaveManager::FilePath() {
    return FolderPath() / (filename + ".txt");
}

void SaveManager::save(const SaveObject& saveObject) {
    const engine::FileStatus folder = engine::createDirectories(FolderPath());
    if (!folder.ok()) {
        engine::Log::error("Progress not saved: " + folder.message);
        return;
    }
    const engine::FileStatus written = engine::writeFileAtomically(FilePath(), ToJson(saveObject));
    if (!written.ok()) {
        engine::Log::error("Progress not saved: " + written.message);
    }
}

SaveObject SaveManager::Load() {
    const std::filesystem::path file = FilePath();
    engine::ReadResult read = engine::readTextFile(file);
    if (read.status.code == engine::FileErrorCode::NotFound) {
        engine::Log::info("File doen't exit !");
        return {};
    }
    if (!read.status.ok()) {
        keepAside(file, read.status.message);
        return {};
    }
    ParsedSave parsed = ParseSaveObject(*read.text);
    if (!parsed.ok()) {
        keepAside(file, parsed.problem);
        return {};
    }
    return std::move(parsed.record);
}

}  // namespace game
