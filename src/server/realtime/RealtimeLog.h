// The realtime side's log lines, handed to the sink the server gives in its
// settings. Texts from outside are made safe before they reach a line.
#pragma once

#include "server/realtime/RealtimeServer.h"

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

    // Control bytes escaped, cut at `max`.
    static std::string Safe(std::string_view text, std::size_t max = 120);

private:
    RealtimeLogLevel level_;
    std::function<void(RealtimeLogLevel, std::string_view)> sink_;
};

}  // namespace qgs
