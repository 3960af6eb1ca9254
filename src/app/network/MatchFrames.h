// Keeps the in-match frames of one phone exactly once and in order across a
// relay that may lose or repeat them. The two boards run lock-step on these
// frames (moves, move starts and time-outs, recipes, ready signals, the
// match end): one lost or doubled makes the boards differ.
//
// Each such frame carries two optional members in its JSON object: "seq",
// its number in the sender's stream, and "ack", the last number the sender
// has taken in order from the other phone. Readers of the records ignore
// both, and a frame without them is taken as it comes. A sender keeps what
// it sent until the other phone acknowledges it and sends it again, with the
// same number, while no acknowledgement comes; a receiver takes each number
// once, holds back a frame that arrives after a gap until the gap is filled,
// and drops repeats.
//
// A stream starts afresh (new match, rematch, a rebuilt match) under a new
// random base in the upper bits of "seq", so late frames of an old stream
// are never taken as new ones. Pure bookkeeping: the hub passes the time in.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace app {

class MatchFrames {
public:
    struct Frame {
        std::int32_t opCode = 0;
        // The payload as the sender wrote it, without "seq" and "ack".
        std::string json;
    };

    // What became of an arrived frame.
    enum class Arrival { Unnumbered, Taken, Held, Repeated };

    // Frames sent again this long after the last send with no acknowledgement.
    static constexpr double kResendAfter = 3.0;
    // A frame older than this is no longer sent again: by then the other
    // phone has been taken as gone.
    static constexpr double kGiveUpAfter = 45.0;
    // Frames held back after a gap, at most.
    static constexpr std::size_t kMaxHeld = 256;

    // The frames that travel numbered.
    static bool Numbered(std::int32_t opCode);

    explicit MatchFrames(std::uint32_t streamBase = 0);

    // A fresh outgoing stream (a new match or a rebuilt one); `streamBase`
    // 0 draws one.
    void RestartOutgoing(std::uint32_t streamBase = 0);
    // The payload to send for a numbered frame, kept for sending again.
    std::string Stamp(std::int32_t opCode, const std::string& json, double now);

    // Reads the numbering of an arrived frame; the frames it releases, in
    // order, are appended to `ready`.
    Arrival Receive(std::int32_t opCode, const std::string& json, std::vector<Frame>& ready);

    // The payloads to send again now (op code and stamped text), if due.
    std::vector<std::pair<std::int32_t, std::string>> Resend(double now);

    std::size_t Unacknowledged() const { return sent_.size(); }
    std::size_t HeldBack() const { return held_.size(); }
    std::uint64_t NextSeq() const { return outBase() | nextOut_; }

private:
    struct Sent {
        std::uint64_t seq = 0;
        std::int32_t opCode = 0;
        std::string json;
        double firstSent = 0;
    };
    static constexpr int kCountBits = 20;
    static constexpr std::uint64_t kCountMask = (std::uint64_t{1} << kCountBits) - 1;

    std::uint64_t outBase() const { return std::uint64_t{outStream_} << kCountBits; }
    std::string stamp(const std::string& json, std::uint64_t seq) const;
    void acknowledged(std::uint64_t ack);
    void release(std::vector<Frame>& ready);

    std::uint32_t outStream_ = 0;
    std::uint64_t nextOut_ = 1;
    std::deque<Sent> sent_;
    double lastSend_ = 0;

    // The other phone's stream being taken (0: none yet) and its next number.
    std::uint32_t inStream_ = 0;
    std::uint64_t nextIn_ = 1;
    std::map<std::uint64_t, Frame> held_;
};

}  // namespace app
