#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The player's whole progress. The member order is the key order of the save file; a new record has both
// counters 0, empty lists and both switches off.
struct SaveObject {
    std::int32_t PlayerCurrency = 0;
    std::int32_t NumberOfInitialCustomers = 0;
    std::vector<bool> Tables;
    std::vector<bool> CurrentlyUsedTables;
    std::vector<bool> Decorations;
    std::vector<bool> Floors;
    bool CanPlayMusic = false;
    bool CanPlaySFX = false;

    bool operator==(const SaveObject&) const = default;
};

// The save file's text: one compact JSON object, all eight members in order, no whitespace, no newline.
std::string ToJson(const SaveObject& record);

// The outcome of reading a save file's text. On failure `problem` says what is wrong, for the log, and
// `record` is the new record.
struct ParsedSave {
    SaveObject record;
    std::string problem;

    bool ok() const { return problem.empty(); }
};

// Reads the text ToJson writes. Unknown members are ignored and a missing member keeps the new record's
// value; text that is not one JSON object, or a member of the wrong type (a counter that is not a 32-bit
// integer, a switch that is not a boolean, a list that is not an array of booleans), fails.
ParsedSave ParseSaveObject(std::string_view text);

}  // namespace game
