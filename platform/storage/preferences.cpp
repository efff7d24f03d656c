#include "platform/storage/preferences.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"

namespace engine {
namespace {

bool fitsInt(const nlohmann::json& value) {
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

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

Preferences Preferences::openDefault() {
    return Preferences(currentDataDir() / kFileName);
}

void Preferences::load() {
    ReadResult read = readTextFile(file_);
    if (!read.status.ok()) {
        if (read.status.code != FileErrorCode::NotFound) {
            Log::warning("Preferences not read, starting empty: " + read.status.message);
        }
        return;
    }
    nlohmann::json document = nlohmann::json::parse(*read.text, nullptr, false);
    if (!document.is_object()) {
        Log::warning("Preferences file " + file_.string() + " is not a JSON object; starting empty.");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (!fitsInt(value)) {
            Log::warning("Preference \"" + key + "\" in " + file_.string() +
                         " is not a 32-bit integer; skipped.");
            continue;
        }
        values_[key] = value.get<int>();
    }
}

FileStatus Preferences::save() const {
    FileStatus status = createDirectories(file_.parent_path());
    if (status.ok()) {
        nlohmann::json document(values_);
        status = writeFileAtomically(file_,
                                     document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    }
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
    if (it == values_.end()) {
        return {};
    }
    values_.erase(it);
    return save();
}

}  // namespace engine
