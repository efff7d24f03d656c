#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's debug log. Lines below the threshold are dropped; every sink sees the text exactly as logged.
// A sink may be called from any code on the main thread and must not log itself.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void write(LogLevel level, std::string_view text);
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    static void setThreshold(LogLevel level);
    static LogLevel threshold();

    // Returns an id for removeSink. With no sink installed lines go to standard error.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // Parses "debug", "info", "warning" or "error"; false on anything else.
    static bool parseLevel(std::string_view name, LogLevel& out);
};

// Text from outside the program (file contents, file names, environment values) made safe for one log
// line: control characters (C0, DEL, C1), backslashes and bytes that are not UTF-8 come out as \n, \t, \r,
// \\ or \xNN, so such text can neither start a forged line nor send a sequence to the terminal. Printable
// UTF-8, emoji included, stays as it is.
std::string escapeForLog(std::string_view text);

// Collects every line logged during its lifetime (all levels, whatever the threshold). For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sinkId_;
    LogLevel previousThreshold_;
};

}  // namespace engine
