#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "progress/save_object.hpp"

namespace game {

// Writes the progress record to SaveData/MyData.txt in the data directory and reads it back. Static only;
// main thread only, synchronous.
//
// A save that cannot be written leaves the record in memory as the player's progress: later loads (a scene
// load) give that record, not the older file, and every later save tries the file again. Saving starting to
// fail is logged once as an error and handed to the problem handler (the window shows it to the player).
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
    // crash leaves the old file or the new one; when it already holds exactly this record nothing is written.
    // Inside a Change the record is only kept, and written when the outermost Change ends.
    static void save(const SaveObject& saveObject);

    // The record in the file; when there is none, `firstStart` is written in its place and returned. A file
    // that is not a record is kept aside as MyData.txt.corrupt-<UTC time> (the last few copies stay) with
    // one error naming the file and the problem. A file that cannot be read (permissions, a folder or FIFO
    // in its place) is left alone: `firstStart` is returned and the file is not written in this session.
    // While a save has failed, the record kept in memory is returned instead.
    static SaveObject Load(const SaveObject& firstStart);
    // The same with a new record, and nothing written: the record in the file, or a new one. A missing file
    // logs "File doen't exit !".
    static SaveObject Load();

    // No save folder yet and no progress held in memory: the scene's initial record is to be written. (A
    // progress that could not be saved must not be replaced by the initial record of the next scene.)
    static bool IsFirstStart();

    // Why the progress in memory is not in the file: set when a save fails, cleared when one succeeds.
    static const std::string& UnsavedProblem();
    // Called with the problem when saving starts to fail (not again until a save has succeeded). Pass an
    // empty function to remove it.
    static void SetProblemHandler(std::function<void(const std::string& problem)> handler);

    // One change of the player's progress (a payout, a purchase) as one write: while a Change lives, saves
    // keep only the newest record; when the outermost one ends, that record is written once. So no moment
    // ever has half of the change on disk.
    class Change {
    public:
        Change();
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
    };
};

}  // namespace game
