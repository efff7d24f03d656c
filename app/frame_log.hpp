#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app {

// "[frame N] text", or "[frame N T] text" with the game time T in seconds (three decimals) when withTime.
// The text is kept exactly as logged.
std::string formatLogLine(long frame, double gameTime, bool withTime, std::string_view text);

// Installs itself as an engine::Log sink for its lifetime and writes every line to standard error,
// labelled with the frame and game time that `clock` reports at the moment of logging.
class FrameLogSink {
public:
    struct Moment {
        long frame = 0;
        double gameTime = 0;
    };
    using Clock = std::function<Moment()>;

    FrameLogSink(Clock clock, bool withTime);
    ~FrameLogSink();
    FrameLogSink(const FrameLogSink&) = delete;
    FrameLogSink& operator=(const FrameLogSink&) = delete;

private:
    int sinkId_;
};

}  // namespace app
