#pragma once

#include <filesystem>
#include <string>

#include "progress/save_object.hpp"

namespace game {

// Writes the progress record to SaveData/MyData.txt in the data directory and reads it back. Static only;
// main thread only, synchronous.
class SaveManager {
public:
    SaveManager() = delete;

    // The save folder and the save file's base name.
    static inline const std::string directory = "/SaveData/";
    static inline const std::string filename = "MyData";

    // The save folder in the current data directory, and the file in it.
    static std::filesystem::path FolderPath();
    static std::filesystem::path FilePath();

    // Writes the record, creating the folder first if it is missing. The file is replaced in one step, so a
    // crash leaves the old file or the new one. A failed write logs an error naming the file and the reason
    // and leaves the old file as it was.
    static void save(const SaveObject& saveObject);

    // The record in the file, or a new record when there is none (logs "File doen't exit !" and writes
    // nothing). A file that cannot be read, or not as a record, logs an error naming the file and the
    // problem, is kept aside as MyData.txt.corrupt (replacing an older one) and gives the new record, so the
    // next save does not destroy what the player may still want back.
    static SaveObject Load();
};

}  // namespace game
