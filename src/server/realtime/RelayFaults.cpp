/*
 * Passes relayed texts on to their receivers while losing, doubling or delaying some at random.
 * Without a delay setting a text goes out inside Relay itself; with one it joins its session's
 * line, which Next works off with one timer wait per frame. The generator is seeded from the
 * settings, so the same calls in the same order draw the same faults.
 */
#include "server/realtime/RelayFaults.h"

#include <algorithm>

namespace qgs {

RelayFaults::~RelayFaults() {
    for (auto& [session, line] : lines_) {
        line->frames.clear();
        line->timer.cancel();
    }
}

bool RelayFaults::Chance(double percent) {
    if (percent <= 0) return false;
    return std::uniform_real_distribution<double>(0, 100)(random_) < percent;
}

RelayFaults::Fault RelayFaults::Relay(const std::string& sessionId,
                                      std::shared_ptr<const std::string> text,
                                      const Deliver& deliver) {
    if (Chance(settings_.dropPercent)) {
        ++dropped_;
        return Fault::Dropped;
    }
    const int copies = Chance(settings_.duplicatePercent) ? 2 : 1;
    if (copies == 2) ++duplicated_;
    const Fault fault = copies == 2 ? Fault::Duplicated : Fault::None;
    if (settings_.delayMaxMs <= 0) {
        for (int i = 0; i < copies; ++i)
            deliver(sessionId, text);
        return fault;
    }
    // The distribution needs low <= high: a minimum of 50 with a maximum of 20 becomes a fixed 20
    // ms.
    const int low = std::min(settings_.delayMinMs, settings_.delayMaxMs);
    const int wait = std::uniform_int_distribution<int>(low, settings_.delayMaxMs)(random_);
    auto& line = lines_[sessionId];
    if (!line) line = std::make_shared<Line>(io_);
    line->deliver = deliver;
    line->frames.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(wait),
                            std::move(text), copies});
    if (!line->waiting) Next(sessionId, line);
    return fault;
}

void RelayFaults::Next(const std::string& sessionId, const std::shared_ptr<Line>& line) {
    if (line->frames.empty()) {
        line->waiting = false;
        return;
    }
    line->waiting = true;
    // A send time already past fires at once: two frames queued together with waits of 80 and 20
    // ms both leave at about 80, in order.
    line->timer.expires_at(line->frames.front().out);
    // The line owns the timer, so a handler that owned the line would form a cycle. The destructor
    // frees the lines, so a failed lock also keeps the handler off a destroyed object.
    std::weak_ptr<Line> weak = line;
    line->timer.async_wait([this, sessionId, weak](const boost::system::error_code& ec) {
        auto held = weak.lock();
        if (ec || !held || held->frames.empty()) return;
        Held frame = std::move(held->frames.front());
        held->frames.pop_front();
        for (int i = 0; i < frame.copies; ++i)
            held->deliver(sessionId, frame.text);
        Next(sessionId, held);
    });
}

}  // namespace qgs
