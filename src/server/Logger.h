// The server's log: one line per event on stderr (or a sink the tests give),
// filtered by level. Request lines are debug; a normal run logs no warning.
// Nothing secret (tokens, keys, passwords) is ever passed in here.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace qgs {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

bool ParseLogLevel(std::string_view name, LogLevel& out);

class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit Logger(LogLevel level = LogLevel::Info, Sink sink = {});

    void SetLevel(LogLevel level);
    bool Enabled(LogLevel level) const;
    void Write(LogLevel level, std::string_view text);
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

private:
    mutable std::mutex mutex_;
    LogLevel level_;
    Sink sink_;
};

// Outside text made safe for one log line: control bytes escaped, cut at max.
std::string LogSafe(std::string_view text, std::size_t max = 200);

}  // namespace qgs
