#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace app {

enum class PointerAction { Down, Move, Up };

// One line of an input script: at the start of frame `frame` (counted from 0, as in the log's
// "[frame N]"), the pointer goes down, moves or goes up at `fraction` of the window, measured from its
// top-left corner.
struct ScriptedPointerEvent {
    long frame = 0;
    PointerAction action = PointerAction::Move;
    engine::Vec2 fraction{0, 0};
};

struct InputScript {
    // In file order, frames never decreasing.
    std::vector<ScriptedPointerEvent> events;
    // "FILE:LINE: what is wrong" for the first bad line; empty when the script is good.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Lines are "FRAME down|move|up X Y"; '#' starts a comment; blank lines are skipped. X and Y are in
// [0, 1]. Frames may repeat but not go back. fileName only labels the error.
InputScript parseInputScript(std::string_view text, std::string_view fileName);
// The longest script read: hours of events at one a frame.
constexpr std::size_t kInputScriptSizeLimit = 64 << 20;

// Reads and parses a file; an unreadable file is an error too, and so is anything but a regular file (a FIFO
// is refused at once, never waited on) or a file larger than kInputScriptSizeLimit.
InputScript loadInputScript(const std::filesystem::path& file);

// Hands out the events of each frame in turn.
class InputScriptPlayer {
public:
    InputScriptPlayer() = default;
    explicit InputScriptPlayer(std::vector<ScriptedPointerEvent> events) : events_(std::move(events)) {}

    // The events of `frame`, skipping any of earlier frames not taken; empty when there are none.
    std::vector<ScriptedPointerEvent> take(long frame);
    bool finished() const { return next_ >= events_.size(); }
    // The last frame with an event, or -1 for an empty script.
    long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

private:
    std::vector<ScriptedPointerEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace app
