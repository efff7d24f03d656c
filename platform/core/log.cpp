#include "platform/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    LogLevel threshold = LogLevel::Info;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (level < s.threshold) {
        return;
    }
    LogLine line{level, std::string(text)};
    if (s.sinks.empty()) {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), line.text.c_str());
        return;
    }
    // Copy so a sink removing itself does not invalidate the walk.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) {
        sink(line);
    }
}

void Log::setThreshold(LogLevel level) {
    state().threshold = level;
}
LogLevel Log::threshold() {
    return state().threshold;
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

bool Log::parseLevel(std::string_view name, LogLevel& out) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == levelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture() : previousThreshold_(Log::threshold()) {
    Log::setThreshold(LogLevel::Debug);
    sinkId_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
    Log::setThreshold(previousThreshold_);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        out.push_back(line.text);
    }
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [text](const LogLine& line) { return line.text == text; }));
}

}  // namespace engine
