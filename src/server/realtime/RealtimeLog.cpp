/*
 * Filters lines by level and passes them to the sink, or to stderr when there is none. Refused
 * adds a rate limit whose counters are mutable, so it works through a const log but needs calls to
 * come from one thread.
 */
#include "server/realtime/RealtimeLog.h"

#include <cstdio>

namespace qgs {

void RealtimeLog::Write(RealtimeLogLevel level, std::string_view text) const {
    if (!Enabled(level)) return;
    if (sink_) {
        sink_(level, text);
        return;
    }
    // Without a sink, debug and info lines are dropped.
    if (level >= RealtimeLogLevel::Warning)
        std::fprintf(stderr, "%s %.*s\n",
                     level == RealtimeLogLevel::Warning ? "warning:" : "error:",
                     static_cast<int>(text.size()), text.data());
}

void RealtimeLog::Refused(std::string_view sessionId, std::string_view why) const {
    if (!Enabled(RealtimeLogLevel::Info)) return;
    constexpr int kPerSecond = 20;
    const auto now = std::chrono::steady_clock::now();
    // The first refusal after a full second opens a new window and reports what the last one
    // skipped: of 50 in one window, 20 are logged and 30 counted.
    if (now - window_ >= std::chrono::seconds(1)) {
        if (skipped_ > 0)
            Info("realtime: " + std::to_string(skipped_) + " more refusals not logged");
        window_ = now;
        inWindow_ = 0;
        skipped_ = 0;
    }
    if (++inWindow_ > kPerSecond) {
        ++skipped_;
        return;
    }
    Info("realtime: refused from socket " + std::string(sessionId) + ": " + Safe(why));
}

std::string RealtimeLog::Safe(std::string_view text, std::size_t max) {
    std::string out;
    for (unsigned char c : text) {
        // The limit is checked before each byte and an escape adds four characters, so the result
        // can slightly exceed max even before the dots.
        if (out.size() >= max) {
            out += "...";
            break;
        }
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

}  // namespace qgs
