// Two phones' sockets joined by a relay in the test's own hands: what one
// end sends waits until pump() hands it to the other end, with the
// sender's presence, the way the server relays a match. Each hub's posted
// work waits in its own queue until pump() runs it, as the action queue
// would on the main thread.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/network/MatchTransport.h"
#include "app/network/NetworkHub.h"

namespace hub_test {

class LoopbackRelay {
public:
    struct Sent {
        int from;
        std::int64_t opCode;
        std::string data;
    };

    class End : public app::MatchTransport {
    public:
        void setMatchEvents(Events e) override { events = std::move(e); }
        void sendMatchState(const std::string& matchId, std::int64_t op,
                            const std::string& data) override {
            relay->queue(index, matchId, op, data);
        }
        void leaveMatch(const std::string&, std::function<void()> done) override {
            ++leaves;
            done();
        }
        void stopMatchmaking(std::function<void()> done) override { done(); }
        void disconnect() override { ++disconnects; }

        LoopbackRelay* relay = nullptr;
        int index = 0;
        Events events;
        int leaves = 0;
        int disconnects = 0;
    };

    static constexpr const char* kMatchId = "match-1";

    LoopbackRelay() {
        for (int i = 0; i < 2; ++i) {
            ends[i].relay = this;
            ends[i].index = i;
        }
    }

    // Hub i as phone "user-i" on this relay.
    void attach(int i, app::NetworkHub& hub) {
        hubs[i] = &hub;
        hub.localUserId = [i] { return userId(i); };
        hub.localUserName = [i] { return "Player " + std::to_string(i); };
        hub.post = [this, i](std::function<void()> action) {
            posted[i].push_back(std::move(action));
        };
        hub.setTransport(&ends[i]);
    }
    static std::string userId(int i) { return "user-" + std::to_string(i); }
    static platform::UserPresence presence(int i) {
        return {userId(i), "session-" + std::to_string(i), "name-" + std::to_string(i)};
    }
    // The match as the server reports it to phone i at its join.
    static platform::Match joined(int i, std::vector<int> already) {
        platform::Match m;
        m.matchId = kMatchId;
        m.size = static_cast<int>(already.size()) + 1;
        m.self = presence(i);
        for (int j : already)
            m.presences.push_back(presence(j));
        return m;
    }
    // Phone 0 joins first (host), phone 1 second; the handshake runs.
    void handshake() {
        hubs[0]->HandleMatchJoined(joined(0, {}));
        hubs[1]->HandleMatchJoined(joined(1, {0}));
        pump();
    }

    void queue(int from, const std::string& matchId, std::int64_t op, const std::string& data) {
        log.push_back({from, op, data});
        if (dropping || (lose && lose(from, op))) return;
        wire.push_back({from, matchId, op, data});
    }
    // The server's own message to phone i (9000).
    void fromServer(int to, std::int64_t op) {
        platform::MatchState m;
        m.matchId = kMatchId;
        m.opCode = op;
        ends[to].events.matchState(m);
    }
    // A forged message reaching phone `to`.
    void inject(int to, const platform::UserPresence& sender, std::int64_t op,
                const std::string& data) {
        platform::MatchState m;
        m.matchId = kMatchId;
        m.opCode = op;
        m.data = data;
        m.sender = sender;
        ends[to].events.matchState(m);
    }
    void leave(int who) {
        platform::MatchPresenceEvent e;
        e.matchId = kMatchId;
        e.leaves.push_back(presence(who));
        ends[1 - who].events.matchPresence(e);
    }
    // Delivers and runs everything until both sides are quiet (bounded).
    void pump(int rounds = 100) {
        for (int r = 0; r < rounds; ++r) {
            bool any = false;
            while (!wire.empty()) {
                Frame f = wire.front();
                wire.pop_front();
                platform::MatchState m;
                m.matchId = f.matchId;
                m.opCode = f.op;
                m.data = f.data;
                m.sender = presence(f.from);
                if (ends[1 - f.from].events.matchState) ends[1 - f.from].events.matchState(m);
                any = true;
            }
            for (int i = 0; i < 2; ++i)
                while (!posted[i].empty()) {
                    auto action = std::move(posted[i].front());
                    posted[i].pop_front();
                    action();
                    any = true;
                }
            if (!any) return;
        }
    }
    std::vector<std::int64_t> sentBy(int i) const {
        std::vector<std::int64_t> ops;
        for (const Sent& s : log)
            if (s.from == i) ops.push_back(s.opCode);
        return ops;
    }

    End ends[2];
    app::NetworkHub* hubs[2] = {nullptr, nullptr};
    std::deque<std::function<void()>> posted[2];
    std::vector<Sent> log;
    bool dropping = false;
    // Frames lost on their way when it says so.
    std::function<bool(int from, std::int64_t op)> lose;

private:
    struct Frame {
        int from;
        std::string matchId;
        std::int64_t op;
        std::string data;
    };
    std::deque<Frame> wire;
};

}  // namespace hub_test
