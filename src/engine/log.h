// Engine log: info, warning and error lines fanned out to sinks.
//
// The game logs its own exact texts through here, so tests attach a
// LogCapture and assert on them. The console sink prints to stderr and is
// filtered by the global level; captures see every line.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // Level at which the console sink starts printing.
    static void setConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();
    static bool parseLevel(std::string_view name, LogLevel& out);
};

// Collects every line written while it lives. Thread-safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view text) const;          // exact line
    bool containsPart(std::string_view fragment) const;  // substring of any line
    int count(std::string_view text) const;              // exact matches
    void clear();

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace eng
