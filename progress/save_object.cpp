/*
 * Converts the progress record to compact JSON text and back. Writing appends the members by hand
 * in a fixed order, so equal records give identical text. Reading parses the whole text, then runs
 * one reader per member into a fresh record; a reader returns an empty string for success or a
 * description of the problem. The first problem in member order is reported, and the partly filled
 * record is dropped for a new one.
 */
#include "progress/save_object.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace game {
namespace {

void appendList(std::string& out, const std::vector<bool>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += list[i] ? "true" : "false";
    }
    out += ']';
}

void appendMember(std::string& out, const char* name) {
    // The text starts as a single brace, so a size above 1 means a member is already there and a
    // comma is due.
    out += out.size() > 1 ? ",\"" : "\"";
    out += name;
    out += "\":";
}

// Each reader leaves the field alone when the member is absent and returns a problem when it has another
// type.
std::string readCounter(const nlohmann::json& object, const char* name, std::int32_t& field) {
    auto it = object.find(name);
    if (it == object.end()) {
        return {};
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, so they are tested here: 5 passes,
    // while 2147483648 is one too large and ends at the error below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) {
        field = static_cast<std::int32_t>(it->get<std::uint64_t>());
        return {};
    }
    // is_number_integer also holds for unsigned values, so those are excluded. Otherwise
    // 18446744073709551615 would convert to -1 and pass the range test.
    if (it->is_number_integer() && !it->is_number_unsigned() && it->get<std::int64_t>() >= kMin &&
        it->get<std::int64_t>() <= kMax) {
        field = static_cast<std::int32_t>(it->get<std::int64_t>());
        return {};
    }
    return std::string("member \"") + name + "\" is not a 32-bit integer";
}

std::string readSwitch(const nlohmann::json& object, const char* name, bool& field) {
    auto it = object.find(name);
    if (it == object.end()) {
        return {};
    }
    if (!it->is_boolean()) {
        return std::string("member \"") + name + "\" is not true or false";
    }
    field = it->get<bool>();
    return {};
}

std::string readList(const nlohmann::json& object, const char* name, std::vector<bool>& field) {
    auto it = object.find(name);
    if (it == object.end()) {
        return {};
    }
    if (!it->is_array()) {
        return std::string("member \"") + name + "\" is not a list";
    }
    // Entries gather in a local list, so a bad one partway leaves the field unchanged.
    std::vector<bool> entries;
    for (const auto& entry : *it) {
        if (!entry.is_boolean()) {
            return std::string("member \"") + name + "\" holds an entry that is not true or false";
        }
        entries.push_back(entry.get<bool>());
    }
    field = std::move(entries);
    return {};
}

}  // namespace

std::string ToJson(const SaveObject& record) {
    std::string out = "{";
    appendMember(out, "PlayerCurrency");
    out += std::to_string(record.PlayerCurrency);
    appendMember(out, "NumberOfInitialCustomers");
    out += std::to_string(record.NumberOfInitialCustomers);
    appendMember(out, "Tables");
    appendList(out, record.Tables);
    appendMember(out, "CurrentlyUsedTables");
    appendList(out, record.CurrentlyUsedTables);
    appendMember(out, "Decorations");
    appendList(out, record.Decorations);
    appendMember(out, "Floors");
    appendList(out, record.Floors);
    appendMember(out, "CanPlayMusic");
    out += record.CanPlayMusic ? "true" : "false";
    appendMember(out, "CanPlaySFX");
    out += record.CanPlaySFX ? "true" : "false";
    out += '}';
    return out;
}

ParsedSave ParseSaveObject(std::string_view text) {
    // The last argument turns exceptions off, so malformed text gives a discarded value instead of
    // a throw.
    nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded()) {
        return {{}, "not valid JSON"};
    }
    if (!object.is_object()) {
        return {{}, "not a JSON object"};
    }
    SaveObject record;
    // Building this list runs all eight readers, in the order written, before the loop looks at
    // the first result.
    for (const std::string& problem :
         {readCounter(object, "PlayerCurrency", record.PlayerCurrency),
          readCounter(object, "NumberOfInitialCustomers", record.NumberOfInitialCustomers),
          readList(object, "Tables", record.Tables),
          readList(object, "CurrentlyUsedTables", record.CurrentlyUsedTables),
          readList(object, "Decorations", record.Decorations), readList(object, "Floors", record.Floors),
          readSwitch(object, "CanPlayMusic", record.CanPlayMusic),
          readSwitch(object, "CanPlaySFX", record.CanPlaySFX)}) {
        if (!problem.empty()) {
            return {{}, problem};
        }
    }
    return {std::move(record), {}};
}

}  // namespace game
