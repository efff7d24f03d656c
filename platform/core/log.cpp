/*
 * Filters log lines by level and hands them to the installed sinks, or to standard error when
 * there are none. The threshold and the sink list live in one shared state that all the Log
 * functions use. LogCapture builds on the same calls: it lowers the threshold and adds a sink for
 * its lifetime. Escaping is a separate step, as write passes its text on unchanged.
 */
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
    // Created on first use, so code that logs during static initialisation finds it ready.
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

void appendHexEscape(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    // Goes from the highest digit down, keeping leading zeros: 0x1b with 2 digits gives 1 at shift
    // 4, then b at shift 0.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

// The length of the well-formed UTF-8 sequence starting at text[at] (overlong forms, surrogates and values
// past U+10FFFF are not), or 0.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at, unsigned& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned minimum = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards only values past U+10FFFF, so
    // neither is accepted as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check of its
    // own.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Catches what the lead byte alone cannot: E0 80 AF decodes to 0x2F, below the minimum 0x800,
    // and ED A0 80 to the surrogate D800.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        unsigned codePoint = byte;
        const std::size_t length = byte < 0x80 ? 1 : utf8SequenceLength(text, i, codePoint);
        // Only the one bad byte is consumed, so decoding picks up again at the next: C3 followed
        // by A comes out as \xc3 and then a plain A.
        if (length == 0) {
            appendHexEscape(out, "\\x", byte, 2);
            ++i;
            continue;
        }
        if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\r') {
            out += "\\r";
        } else if (codePoint == '\t') {
            out += "\\t";
        } else if (codePoint == '\\') {
            // Doubled so that a backslash and an n in the text cannot be mistaken for an escaped
            // newline.
            out += "\\\\";
        } else if (codePoint < 0x20 || codePoint == 0x7F) {
            appendHexEscape(out, "\\x", codePoint, 2);
        } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
            // C1 controls: some terminals take U+009B as the start of an escape sequence.
            appendHexEscape(out, "\\u", codePoint, 4);
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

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
    // A sink removed during this walk still gets the line, and one added during it starts with the
    // next.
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
    // Compares with levelName, so the match is case-sensitive and both directions share one set of
    // names. out is untouched on failure.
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
    // The sink holds this, so it must be removed before the object goes, as the destructor does.
    sinkId_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
    // Nested captures must end in reverse order: if the outer one ended first, its saved threshold
    // would apply while the inner one is still collecting.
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
    // Matches whole lines, not parts of them, and contains relies on this too: "load" does not
    // match "load failed".
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [text](const LogLine& line) { return line.text == text; }));
}

}  // namespace engine
