/*
 * Filters log text by level and hands what passes to the sink, or writes it to stderr as one line
 * with a UTC time stamp. One mutex covers both the level and the output, so lines from several
 * threads do not mix and the level can change while others write. LogSafe stands apart: Write does
 * not call it, so callers escape outside text before passing it in.
 */
#include "server/Logger.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qgs {

bool ParseLogLevel(std::string_view name, LogLevel& out) {
    if (name == "debug")
        out = LogLevel::Debug;
    else if (name == "info")
        out = LogLevel::Info;
    else if (name == "warning" || name == "warn")
        out = LogLevel::Warning;
    else if (name == "error")
        out = LogLevel::Error;
    else if (name == "none")
        out = LogLevel::None;
    else
        return false;
    return true;
}

Logger::Logger(LogLevel level, Sink sink) : level_(level), sink_(std::move(sink)) {}

void Logger::SetLevel(LogLevel level) {
    std::lock_guard lock(mutex_);
    level_ = level;
}

bool Logger::Enabled(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return level >= level_ && level != LogLevel::None;
}

void Logger::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // None is the highest level, so a threshold of None drops everything. The second test drops a
    // message sent at None itself, whose value 4 would index past the four names below.
    if (level < level_ || level == LogLevel::None) return;
    if (sink_) {
        // The sink runs with the mutex held and the mutex is not recursive, so a sink must not
        // call back into this Logger.
        sink_(level, text);
        return;
    }
    static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::fprintf(stderr, "%s %s %.*s\n", stamp, kNames[static_cast<int>(level)],
                 static_cast<int>(text.size()), text.data());
}

std::string LogSafe(std::string_view text, std::size_t max) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < max; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A newline becomes the four characters \x0a. The limit is tested before each byte, so an
        // escape that has begun is finished whole.
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > max) out += "...";
    return out;
}

}  // namespace qgs
