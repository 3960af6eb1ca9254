/*
 * Numbers outgoing frames, keeps them until they are acknowledged, and puts arriving ones back in
 * order. Stamp adds the number and stores the frame for Resend; Receive reads the other phone's
 * number and acknowledgement, drops what was acknowledged from the store and hands out the frames
 * that are next in line. Both directions share one 64-bit layout, the stream in the upper bits and
 * a count from 1 in the lower 20, so comparing two numbers of the same stream compares their
 * order.
 */
#include "app/network/MatchFrames.h"

#include <random>

#include "app/data/online/MatchMessages.h"
#include "engine/json/record.h"

namespace app {

namespace {

constexpr const char* kSeqKey = "seq";
constexpr const char* kAckKey = "ack";

std::uint32_t drawStreamBase() {
    // Not the match's seeded random: drawing from it would change the boards.
    std::random_device device;
    std::uint32_t base = 0;
    // Zero is drawn again because it means "no stream yet" in inStream_ and "draw one" in
    // RestartOutgoing.
    while (base == 0)
        base = device() & 0x7fffffffu;
    return base;
}

// Reads a non-negative integer member; 0 when missing or of another type.
std::uint64_t frameNumber(const eng::Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return 0;
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    // A negative number reads as 0, the same as a missing member, so the callers have one value to
    // test for "not numbered".
    const std::int64_t v = it->get<std::int64_t>();
    return v > 0 ? static_cast<std::uint64_t>(v) : 0;
}

}  // namespace

bool MatchFrames::Numbered(std::int32_t opCode) {
    switch (opCode) {
        case OpCode::MATCH_END:
        case OpCode::MATCH_FORCE_END:
        case OpCode::MOVE_START:
        case OpCode::MOVE_TIMEOUT:
        case OpCode::MOVE_SWAP:
        case OpCode::MOVE_RECIPE:
        case OpCode::TURN_READY:
            return true;
        default:
            return false;
    }
}

MatchFrames::MatchFrames(std::uint32_t streamBase) {
    RestartOutgoing(streamBase);
}

// Forgets unacknowledged frames of the replaced stream, so Resend no longer offers them. The
// incoming side, inStream_, nextIn_ and held_, is left as it was.
void MatchFrames::RestartOutgoing(std::uint32_t streamBase) {
    std::uint32_t base = streamBase ? streamBase : drawStreamBase();
    // A restart never reuses the stream it replaces.
    while (base == outStream_)
        base = drawStreamBase();
    outStream_ = base & 0x7fffffffu;
    nextOut_ = 1;
    sent_.clear();
}

std::string MatchFrames::stamp(const std::string& json, std::uint64_t seq) const {
    eng::Json object = eng::Json::object();
    if (!json.empty()) {
        auto parsed = eng::parseJson(json);
        // Text that is not an object has no place for the members and comes back unchanged, which
        // Stamp recognises by comparing the texts.
        if (!parsed || !parsed.value->is_object()) return json;
        object = std::move(*parsed.value);
    }
    object[kSeqKey] = seq;
    // Acknowledges the last number taken in order, not the highest seen. With inStream_ 5 and
    // nextIn_ 4 the value is 5 * 1048576 + 3 = 5242883; before the first frame is taken no "ack"
    // is written.
    const std::uint64_t ack =
        inStream_ && nextIn_ > 1 ? (std::uint64_t{inStream_} << kCountBits) | (nextIn_ - 1) : 0;
    if (ack) object[kAckKey] = ack;
    return eng::dumpJson(object);
}

std::string MatchFrames::Stamp(std::int32_t opCode, const std::string& json, double now) {
    // The count must stay within its 20 bits, or it would spill into the stream bits; after
    // 1048575 frames the payload goes out unnumbered.
    if (!Numbered(opCode) || nextOut_ > kCountMask) return json;
    const std::uint64_t seq = outBase() | nextOut_;
    std::string text = stamp(json, seq);
    if (text == json) return json;  // not an object: it goes as it is
    ++nextOut_;
    // The unstamped payload is kept, so that Resend can stamp it again with the same number and
    // the acknowledgement current at that time.
    sent_.push_back({seq, opCode, json, now});
    lastSend_ = now;
    return text;
}

void MatchFrames::acknowledged(std::uint64_t ack) {
    // An acknowledgement of a replaced stream says nothing about the frames now waiting. Within
    // the stream it covers every number up to its own: with 1, 2 and 3 waiting, an acknowledgement
    // of 2 leaves only 3.
    if ((ack >> kCountBits) != outStream_) return;
    while (!sent_.empty() && sent_.front().seq <= ack)
        sent_.pop_front();
}

MatchFrames::Arrival MatchFrames::Receive(std::int32_t opCode, const std::string& json,
                                          std::vector<Frame>& ready) {
    if (!Numbered(opCode) || json.empty()) return Arrival::Unnumbered;
    auto parsed = eng::parseJson(json);
    if (!parsed || !parsed.value->is_object()) return Arrival::Unnumbered;
    eng::Json& object = *parsed.value;
    const std::uint64_t seq = frameNumber(object, kSeqKey);
    if (seq == 0) return Arrival::Unnumbered;
    acknowledged(frameNumber(object, kAckKey));
    object.erase(kSeqKey);
    object.erase(kAckKey);
    // A payload that was empty before Stamp travels as an object holding only the numbering, and
    // is turned back into empty text here.
    Frame frame{opCode, object.empty() ? std::string() : eng::dumpJson(object)};

    const auto stream = static_cast<std::uint32_t>(seq >> kCountBits);
    const std::uint64_t count = seq & kCountMask;
    // Only count 1 switches streams. If frame 2 of a new stream overtakes frame 1, it is held
    // under its own stream number; frame 1 then switches the stream, is taken, and release hands
    // out frame 2 after it.
    if (stream != inStream_ && count == 1) {
        // The other phone started a new stream: what was held of the old one
        // is stale.
        inStream_ = stream;
        nextIn_ = 1;
        for (auto it = held_.begin(); it != held_.end();)
            it = (it->first >> kCountBits) == stream ? std::next(it) : held_.erase(it);
    }
    if (stream == inStream_ && count < nextIn_) return Arrival::Repeated;
    if (stream == inStream_ && count == nextIn_) {
        ready.push_back(std::move(frame));
        ++nextIn_;
        release(ready);
        return Arrival::Taken;
    }
    if (held_.count(seq)) return Arrival::Repeated;
    // Making room drops the highest number, the one likely to be needed last. It was never
    // acknowledged, so the sender may still send it again.
    if (held_.size() >= kMaxHeld) held_.erase(std::prev(held_.end()));
    held_.emplace(seq, std::move(frame));
    return Arrival::Held;
}

void MatchFrames::release(std::vector<Frame>& ready) {
    for (;;) {
        // Follows the numbers without a gap: after 3 is taken with 4, 5 and 7 held, 4 and 5 are
        // handed out and 7 stays until 6 arrives.
        auto it = held_.find((std::uint64_t{inStream_} << kCountBits) | nextIn_);
        if (it == held_.end()) return;
        ready.push_back(std::move(it->second));
        held_.erase(it);
        ++nextIn_;
    }
}

std::vector<std::pair<std::int32_t, std::string>> MatchFrames::Resend(double now) {
    std::vector<std::pair<std::int32_t, std::string>> out;
    // Age counts from the first send, so repeating a frame does not prolong its life. Frames are
    // stored in sending order, which makes the front one the oldest.
    while (!sent_.empty() && now - sent_.front().firstSent > kGiveUpAfter)
        sent_.pop_front();
    // Any new numbered frame also moves lastSend_. With frames sent at 10 and 12 and no
    // acknowledgement, both are due again at 15, not at 13.
    if (sent_.empty() || now - lastSend_ < kResendAfter) return out;
    for (const Sent& s : sent_)
        out.emplace_back(s.opCode, stamp(s.json, s.seq));
    lastSend_ = now;
    return out;
}

}  // namespace app
