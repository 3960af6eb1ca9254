// The realtime side's log lines, handed to the sink the server gives in its
// settings. Texts from outside are made safe before they reach a line.
#pragma once

#include "server/realtime/RealtimeServer.h"

#include <chrono>
#include <string>
#include <string_view>

namespace qgs {

class RealtimeLog {
public:
    explicit RealtimeLog(const RealtimeSettings& settings)
        : level_(settings.logLevel), sink_(settings.log) {}

    bool Enabled(RealtimeLogLevel level) const { return level >= level_; }
    void Write(RealtimeLogLevel level, std::string_view text) const;
    void Debug(std::string_view text) const { Write(RealtimeLogLevel::Debug, text); }
    void Info(std::string_view text) const { Write(RealtimeLogLevel::Info, text); }
    void Warning(std::string_view text) const { Write(RealtimeLogLevel::Warning, text); }

    // One info line for input refused from a socket; at most a few a second,
    // so a client sending garbage cannot flood the log.
    void Refused(std::string_view sessionId, std::string_view why) const;

    // Control bytes escaped, cut at `max`.
    static std::string Safe(std::string_view text, std::size_t max = 120);

private:
    RealtimeLogLevel level_;
    std::function<void(RealtimeLogLevel, std::string_view)> sink_;
    mutable std::chrono::steady_clock::time_point window_{};
    mutable int inWindow_ = 0;
    mutable int skipped_ = 0;
};

}  // namespace qgs
