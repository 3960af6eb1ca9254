#include "server/realtime/RelayFaults.h"

#include <algorithm>

namespace qgs {

RelayFaults::~RelayFaults() {
    for (auto& weak : held_)
        if (auto timer = weak.lock()) timer->cancel();
}

bool RelayFaults::Chance(double percent) {
    if (percent <= 0) return false;
    return std::uniform_real_distribution<double>(0, 100)(random_) < percent;
}

void RelayFaults::Relay(const std::string& sessionId, std::shared_ptr<const std::string> text,
                        const Deliver& deliver) {
    if (Chance(settings_.dropPercent)) {
        ++dropped_;
        return;
    }
    const int copies = Chance(settings_.duplicatePercent) ? 2 : 1;
    if (copies == 2) ++duplicated_;
    if (settings_.delayMaxMs <= 0) {
        for (int i = 0; i < copies; ++i) deliver(sessionId, text);
        return;
    }
    const int low = std::min(settings_.delayMinMs, settings_.delayMaxMs);
    const int wait = std::uniform_int_distribution<int>(low, settings_.delayMaxMs)(random_);
    const auto now = std::chrono::steady_clock::now();
    auto& last = lastOut_[sessionId];
    const auto out = std::max(last, now + std::chrono::milliseconds(wait));
    last = out;
    auto timer = std::make_shared<boost::asio::steady_timer>(io_, out);
    std::erase_if(held_, [](const std::weak_ptr<boost::asio::steady_timer>& t) { return t.expired(); });
    held_.push_back(timer);
    timer->async_wait([timer, sessionId, text, deliver, copies](const boost::system::error_code& ec) {
        if (ec) return;
        for (int i = 0; i < copies; ++i) deliver(sessionId, text);
    });
}

}  // namespace qgs
