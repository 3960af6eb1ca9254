// The numbered lock-step frames across a link that loses or repeats them:
// every frame is taken exactly once and in order, whichever one is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/online/MatchMessages.h"
#include "app/network/MatchFrames.h"

namespace {

using app::MatchFrames;
namespace Op = app::OpCode;

struct Payload {
    std::int32_t op;
    std::string json;
    bool operator==(const Payload& o) const { return op == o.op && json == o.json; }
};

// One player's turn and the match end as one phone sends them.
const std::vector<Payload> kTurn = {
    {Op::TURN_READY, ""},
    {Op::MOVE_START, ""},
    {Op::MOVE_SWAP, R"({"fromIndex":{"x":1,"y":2},"toIndex":{"x":2,"y":2},"inputType":16})"},
    {Op::MOVE_START, ""},
    {Op::MOVE_RECIPE, R"({"slot":1})"},
    {Op::MOVE_TIMEOUT, ""},
    {Op::MOVE_START, ""},
    {Op::MOVE_SWAP, R"({"fromIndex":{"x":1,"y":2},"toIndex":{"x":2,"y":2},"inputType":16})"},
    {Op::MATCH_END, ""},
};

// A sender and a receiver with a wire in between that the test can cut.
struct Link {
    MatchFrames sender{11};
    MatchFrames receiver{22};
    std::vector<Payload> taken;
    double now = 100;

    MatchFrames::Arrival deliver(std::int32_t op, const std::string& text) {
        std::vector<MatchFrames::Frame> ready;
        const MatchFrames::Arrival arrival = receiver.Receive(op, text, ready);
        for (const MatchFrames::Frame& f : ready)
            taken.push_back({f.opCode, f.json});
        return arrival;
    }
    // Sends every frame of `frames`; those whose index is in `lost` vanish.
    void send(const std::vector<Payload>& frames, std::vector<std::size_t> lost = {},
              int copies = 1) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            now += 0.5;
            const std::string text = sender.Stamp(frames[i].op, frames[i].json, now);
            if (std::find(lost.begin(), lost.end(), i) != lost.end()) continue;
            for (int c = 0; c < copies; ++c)
                deliver(frames[i].op, text);
        }
    }
    // Lets the resend time pass and delivers what is sent again.
    void resend() {
        now += MatchFrames::kResendAfter + 0.1;
        for (const auto& [op, text] : sender.Resend(now))
            deliver(op, text);
    }
};

TEST(MatchFramesTest, EachLostFrameComesAgainAndTheOrderHolds) {
    for (std::size_t lost = 0; lost < kTurn.size(); ++lost) {
        SCOPED_TRACE("frame " + std::to_string(lost) + " (op code " +
                     std::to_string(kTurn[lost].op) + ") lost");
        Link link;
        link.send(kTurn, {lost});
        EXPECT_EQ(link.taken.size(), lost) << "nothing after the gap is taken early";
        link.resend();
        EXPECT_EQ(link.taken, kTurn);
        EXPECT_EQ(link.receiver.HeldBack(), 0u);
    }
}

TEST(MatchFramesTest, SeveralLossesAndTheirResendsLostToo) {
    Link link;
    link.send(kTurn, {0, 4, 8});
    link.now += MatchFrames::kResendAfter + 0.1;
    // The first resend is lost whole; the second arrives.
    EXPECT_FALSE(link.sender.Resend(link.now).empty());
    link.resend();
    EXPECT_EQ(link.taken, kTurn);
}

TEST(MatchFramesTest, RepeatedFramesAreTakenOnce) {
    Link link;
    link.send(kTurn, {}, 2);
    EXPECT_EQ(link.taken, kTurn);
    // Sent again unasked (no acknowledgement came): nothing is taken twice.
    link.resend();
    EXPECT_EQ(link.taken, kTurn);
}

TEST(MatchFramesTest, AnAcknowledgementEndsTheResends) {
    Link link;
    link.send(kTurn);
    EXPECT_EQ(link.sender.Unacknowledged(), kTurn.size());
    // The receiver's next frame carries what it has taken.
    const std::string answer = link.receiver.Stamp(Op::TURN_READY, "", link.now);
    std::vector<MatchFrames::Frame> ready;
    EXPECT_EQ(link.sender.Receive(Op::TURN_READY, answer, ready), MatchFrames::Arrival::Taken);
    EXPECT_EQ(link.sender.Unacknowledged(), 0u);
    EXPECT_TRUE(link.sender.Resend(link.now + 10).empty());
}

TEST(MatchFramesTest, ResendsWaitWhileFramesStillGoOutAndStopAfterTheTimeOut) {
    Link link;
    link.send({kTurn[0]});
    EXPECT_TRUE(link.sender.Resend(link.now + 1).empty()) << "too soon";
    EXPECT_EQ(link.sender.Resend(link.now + MatchFrames::kResendAfter).size(), 1u);
    EXPECT_TRUE(link.sender.Resend(link.now + MatchFrames::kGiveUpAfter + 1).empty());
    EXPECT_EQ(link.sender.Unacknowledged(), 0u);
}

TEST(MatchFramesTest, ANewStreamNeverTakesLateFramesOfTheOldOne) {
    Link link;
    link.send({kTurn[0], kTurn[1]});
    // A late copy of the old stream's last frame, held back by the relay.
    const std::string late = link.sender.Stamp(Op::MATCH_END, "", link.now);
    link.sender.RestartOutgoing(33);  // the rematch
    // The new stream's first frame is lost; its second waits for it.
    const std::string first = link.sender.Stamp(Op::TURN_READY, "", link.now);
    const std::string second = link.sender.Stamp(Op::MOVE_START, "", link.now);
    EXPECT_EQ(link.deliver(Op::MOVE_START, second), MatchFrames::Arrival::Held);
    EXPECT_EQ(link.deliver(Op::TURN_READY, first), MatchFrames::Arrival::Taken);
    EXPECT_EQ(link.deliver(Op::MATCH_END, late), MatchFrames::Arrival::Held);
    const std::vector<Payload> expected = {kTurn[0], kTurn[1], kTurn[0], kTurn[1]};
    EXPECT_EQ(link.taken, expected);
    EXPECT_EQ(link.sender.NextSeq() >> 20, 33u);
}

TEST(MatchFramesTest, OtherFramesAndUnnumberedOnesPassAsTheyAre) {
    MatchFrames frames(5);
    const std::string emote = R"({"id":3,"type":1})";
    EXPECT_EQ(frames.Stamp(Op::FOODMOJI, emote, 0), emote);
    EXPECT_EQ(frames.Stamp(Op::CLIENT_DATA, "{}", 0), "{}");
    EXPECT_EQ(frames.Unacknowledged(), 0u);
    std::vector<MatchFrames::Frame> ready;
    EXPECT_EQ(frames.Receive(Op::MOVE_START, "", ready), MatchFrames::Arrival::Unnumbered);
    EXPECT_EQ(frames.Receive(Op::MOVE_RECIPE, R"({"slot":1})", ready),
              MatchFrames::Arrival::Unnumbered);
    EXPECT_EQ(frames.Receive(Op::MOVE_SWAP, "not json", ready), MatchFrames::Arrival::Unnumbered);
    EXPECT_EQ(frames.Receive(Op::MOVE_SWAP, R"({"seq":"x"})", ready),
              MatchFrames::Arrival::Unnumbered);
    EXPECT_TRUE(ready.empty());
}

TEST(MatchFramesTest, AStampedPayloadKeepsItsRecordFirst) {
    MatchFrames frames(7);
    const std::string text = frames.Stamp(Op::MOVE_RECIPE, R"({"slot":2})", 0);
    EXPECT_EQ(text.rfind(R"({"slot":2,"seq":)", 0), 0u) << text;
    EXPECT_EQ(frames.Stamp(Op::TURN_READY, "", 0).rfind(R"({"seq":)", 0), 0u);
}

}  // namespace
