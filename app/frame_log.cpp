/*
 * Labels each engine log line with the current frame and copies it to standard error.
 */
#include "app/frame_log.hpp"

#include <cstdio>
#include <utility>

#include "platform/core/log.hpp"

namespace app {

std::string formatLogLine(long frame, double gameTime, bool withTime, std::string_view text) {
    // Only the label has a fixed size; the text is appended to a string, so long messages are not
    // cut.
    char label[64];
    if (withTime) {
        std::snprintf(label, sizeof label, "[frame %ld %.3f] ", frame, gameTime);
    } else {
        std::snprintf(label, sizeof label, "[frame %ld] ", frame);
    }
    std::string line = label;
    line += text;
    return line;
}

FrameLogSink::FrameLogSink(Clock clock, bool withTime) {
    sinkId_ = engine::Log::addSink([clock = std::move(clock), withTime](const engine::LogLine& line) {
        const Moment now = clock();
        std::string out = formatLogLine(now.frame, now.gameTime, withTime, line.text);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stderr);
    });
}

// Without this, the log would keep calling a clock whose owner may be gone.
FrameLogSink::~FrameLogSink() {
    engine::Log::removeSink(sinkId_);
}

}  // namespace app
