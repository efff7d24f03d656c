/*
 * Keeps integer preferences in a map that mirrors one JSON file. Construction loads the file
 * through DataFile and parse; lookups then use only the map, and a change updates the map first
 * and writes the whole of it through save. DataFile decides whether the disk is touched at all.
 */
#include "platform/storage/preferences.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/storage/data_dir.hpp"

namespace engine {
namespace {

bool fitsInt(const nlohmann::json& value) {
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // long long range would change when read as signed. So 2147483648 is refused here, while
    // -2147483648 passes below; fractions, booleans and strings reach the final false.
    if (value.is_number_unsigned()) {
        return value.get<unsigned long long>() <=
               static_cast<unsigned long long>(std::numeric_limits<int>::max());
    }
    if (value.is_number_integer()) {
        long long number = value.get<long long>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    return false;
}

FileStatus emptyKeyMisuse(const char* operation) {
    Log::error(std::string("Preferences::") + operation +
               " with an empty key; give every preference a name.");
    return {FileErrorCode::InvalidArgument, "empty preference key"};
}

}  // namespace

std::string Preferences::parse(std::string_view text, Values& values) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // fails the next check.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return "not a JSON object";
    }
    // Filled apart from values, so a bad entry halfway through leaves the caller's map untouched.
    Values parsed;
    for (const auto& [key, value] : document.items()) {
        if (!fitsInt(value)) {
            return "preference \"" + key + "\" is not a 32-bit integer";
        }
        parsed[key] = value.get<int>();
    }
    values = std::move(parsed);
    return {};
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

Preferences Preferences::openDefault() {
    return Preferences(currentDataDir() / kFileName);
}

void Preferences::load() {
    DataFile::Contents contents = file_.read();
    if (contents.state != DataFile::State::Read) {
        return;
    }
    if (std::string problem = parse(contents.text, values_); !problem.empty()) {
        file_.keepAside(problem);
    }
}

FileStatus Preferences::save() {
    nlohmann::json document(values_);
    // The replace handler matters for keys that are not valid UTF-8: the default one would throw
    // here.
    FileStatus status = file_.write(document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!status.ok()) {
        Log::warning("Preferences not saved: " + status.message);
    }
    return status;
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

FileStatus Preferences::setInt(std::string_view key, int value) {
    if (key.empty()) {
        return emptyKeyMisuse("setInt");
    }
    values_.insert_or_assign(std::string(key), value);
    return save();
}

FileStatus Preferences::deleteKey(std::string_view key) {
    if (key.empty()) {
        return emptyKeyMisuse("deleteKey");
    }
    auto it = values_.find(key);
    // Deleting an absent key succeeds without a write.
    if (it == values_.end()) {
        return {};
    }
    values_.erase(it);
    return save();
}

}  // namespace engine
