/*
 * Reads a script of pointer events, one per line, and hands them out frame by frame during a run.
 * Parsing stops at the first bad line and reports it with file name and line number. It also
 * guarantees that frames never go back, which lets the player walk the list once with a single
 * index.
 */
#include "app/input_script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/decimal.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/files.hpp"

namespace app {
namespace {

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast matters because isspace is undefined for negative values, which bytes above 127
        // can be as plain char.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// A word of the script as it may appear in a message: the script is outside text.
std::string quoted(std::string_view word) {
    return "'" + engine::escapeForLog(word) + "'";
}

// The range is checked on the double, before rounding to float can hide a value just above 1. NaN
// fails both comparisons. out may be written even when the result is false.
bool parseFraction(std::string_view text, float& out) {
    double value = 0;
    if (!engine::parseDecimal(text, value)) {
        return false;
    }
    out = static_cast<float>(value);
    return value >= 0 && value <= 1;
}

// Empty when the line is good, else what is wrong with it.
std::string parseLine(std::string_view line, long previousFrame, bool& isEvent, ScriptedPointerEvent& event) {
    // Drops a comment; without a '#', find gives npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    const auto words = splitWords(line);
    isEvent = !words.empty();
    if (!isEvent) {
        return {};
    }
    if (words.size() != 4) {
        return "expected 'FRAME down|move|up X Y', got " + std::to_string(words.size()) + " fields";
    }
    const std::string_view frame = words[0];
    const auto [end, error] = std::from_chars(frame.data(), frame.data() + frame.size(), event.frame);
    // The number must fill the whole word: "12x" stops at the x and is refused, as is "1.5" at its
    // point.
    if (error != std::errc() || end != frame.data() + frame.size() || event.frame < 0) {
        return "frame " + quoted(frame) + " is not a whole number 0 or more";
    }
    // Equal frames are allowed, so several events can share one frame and keep their order.
    if (event.frame < previousFrame) {
        return "frame " + std::to_string(event.frame) + " comes after frame " +
               std::to_string(previousFrame) + "; frames must not go back";
    }
    if (words[1] == "down") {
        event.action = PointerAction::Down;
    } else if (words[1] == "move") {
        event.action = PointerAction::Move;
    } else if (words[1] == "up") {
        event.action = PointerAction::Up;
    } else {
        return "unknown action " + quoted(words[1]) + " (expected down, move or up)";
    }
    if (!parseFraction(words[2], event.fraction.x)) {
        return "X " + quoted(words[2]) + " is not a fraction from 0 to 1";
    }
    if (!parseFraction(words[3], event.fraction.y)) {
        return "Y " + quoted(words[3]) + " is not a fraction from 0 to 1";
    }
    return {};
}

}  // namespace

InputScript parseInputScript(std::string_view text, std::string_view fileName) {
    InputScript script;
    long previousFrame = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    // The last line needs no newline: end then falls on the size of the text, and start moves one
    // past it, which ends the loop. Text that ends in a newline yields one more, blank line, which
    // does no harm.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ++lineNumber;
        start = end + 1;

        bool isEvent = false;
        ScriptedPointerEvent event;
        if (std::string problem = parseLine(line, previousFrame, isEvent, event); !problem.empty()) {
            // Drops the events read so far, so a script with an error never plays in part.
            script.events.clear();
            script.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + problem;
            return script;
        }
        if (isEvent) {
            previousFrame = event.frame;
            script.events.push_back(event);
        }
    }
    return script;
}

InputScript loadInputScript(const std::filesystem::path& file) {
    const engine::ReadResult read = engine::readTextFile(file, kInputScriptSizeLimit);
    if (!read.status.ok()) {
        InputScript script;
        script.error = "input script: " + read.status.message;
        return script;
    }
    return parseInputScript(*read.text, engine::displayPath(file));
}

// Must be called with rising frames, as events before the given frame are passed over and lost.
// With events at 3, 3 and 5, take(3) returns two and take(5) the last; going from 3 straight to 6
// drops the one at 5.
std::vector<ScriptedPointerEvent> InputScriptPlayer::take(long frame) {
    std::vector<ScriptedPointerEvent> out;
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        if (events_[next_].frame == frame) {
            out.push_back(events_[next_]);
        }
        ++next_;
    }
    return out;
}

}  // namespace app
