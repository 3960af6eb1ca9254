// Faults a test may ask the relay to inject into match data, so soaks see a
// rough network: each frame held back for a random time, sometimes sent
// twice, sometimes not at all. Order per receiver is kept (a socket never
// reorders), so a held-back frame holds back the ones behind it. Off unless
// the settings' "realtime": {"test": {...}} turns a switch on; a normal run
// has none. Runs on the relay's io_context thread only.
#pragma once

#include <boost/asio/io_context.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <boost/asio/steady_timer.hpp>

namespace qgs {

struct RelayFaultSettings {
    int delayMinMs = 0;
    int delayMaxMs = 0;
    double duplicatePercent = 0;
    double dropPercent = 0;
    std::uint32_t seed = 1;
    bool Any() const { return delayMaxMs > 0 || duplicatePercent > 0 || dropPercent > 0; }
};

class RelayFaults {
public:
    using Deliver =
        std::function<void(const std::string& sessionId, std::shared_ptr<const std::string>)>;

    RelayFaults(boost::asio::io_context& io, const RelayFaultSettings& settings)
        : io_(io), settings_(settings), random_(settings.seed) {}
    ~RelayFaults();

    enum class Fault { None, Dropped, Duplicated };
    // Delivers `text` to the session through `deliver`, faults applied;
    // says which fault it met (the relay logs it with the op code).
    Fault Relay(const std::string& sessionId, std::shared_ptr<const std::string> text,
                const Deliver& deliver);

    std::uint64_t Dropped() const { return dropped_; }
    std::uint64_t Duplicated() const { return duplicated_; }

private:
    bool Chance(double percent);

    boost::asio::io_context& io_;
    RelayFaultSettings settings_;
    std::mt19937 random_;
    struct Held {
        std::chrono::steady_clock::time_point out;
        std::shared_ptr<const std::string> text;
        int copies = 1;
    };
    // Each receiver's frames wait in one line behind one timer, so equal
    // send times cannot swap them.
    struct Line {
        explicit Line(boost::asio::io_context& io) : timer(io) {}
        boost::asio::steady_timer timer;
        std::deque<Held> frames;
        Deliver deliver;
        bool waiting = false;
    };
    void Next(const std::string& sessionId, const std::shared_ptr<Line>& line);
    std::map<std::string, std::shared_ptr<Line>> lines_;
    std::uint64_t dropped_ = 0;
    std::uint64_t duplicated_ = 0;
};

}  // namespace qgs
