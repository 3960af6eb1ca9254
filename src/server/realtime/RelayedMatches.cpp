/*
 * Keeps matches between paired users and passes data from one member to the others. Prepare stores
 * a match under an id and a token; Join finds it by either, and Admit moves it from Prepared to
 * Waiting to Running; Leave, SessionClosed or the match's timer lead to End. Three maps must stay
 * in step: matches_ owns the matches, tokens_ leads from token to id, and bySession_ lists the
 * matches a socket is in. RemoveMember changes just the member list, so its callers update
 * bySession_ and decide whether to call End.
 */
#include "server/realtime/RelayedMatches.h"

#include <algorithm>

namespace qgs {

using nlohmann::json;

namespace {

std::string Reply(std::string_view cid, const char* key, json body) {
    json envelope = json::object();
    if (!cid.empty()) envelope["cid"] = std::string(cid);
    envelope[key] = std::move(body);
    return envelope.dump();
}

std::string EmptyReply(std::string_view cid) {
    json envelope = json::object();
    if (!cid.empty()) envelope["cid"] = std::string(cid);
    return envelope.dump();
}

// Null when the field is missing or not a string; otherwise the pointer reaches into the request
// and is good only while that lives.
const std::string* Text(const json& request, std::string_view name) {
    const json* field = Member(request, name);
    return field && field->is_string() ? &field->get_ref<const std::string&>() : nullptr;
}

}  // namespace

// The io context, settings and log are kept by reference and must outlive this object.
RelayedMatches::RelayedMatches(boost::asio::io_context& io, const RealtimeSettings& settings,
                               Deliver deliver, const RealtimeLog& log)
    : io_(io),
      settings_(settings),
      deliver_(std::move(deliver)),
      faults_(io, settings.faults),
      log_(log) {}

RelayedMatches::~RelayedMatches() {
    Clear();
}

// The match is not counted in open_ yet; the first join does that. A user listed twice is one
// entry in invited, so the count that Admit compares against is of distinct users.
std::string RelayedMatches::Prepare(const std::vector<Presence>& users) {
    auto match = std::make_unique<Match>(io_);
    match->id = NewUuid() + ".";
    match->token = NewOpaqueToken();
    for (const Presence& user : users)
        match->invited[user.userId] = user.username;
    Arm(*match, settings_.matchedTokenLifetime);
    tokens_[match->token] = match->id;
    std::string token = match->token;
    matches_[match->id] = std::move(match);
    return token;
}

void RelayedMatches::Arm(Match& match, std::chrono::milliseconds after) {
    // Setting a new expiry cancels the wait still pending, so when Admit arms the timer again the
    // peer time-out replaces the token lifetime.
    match.timer.expires_after(after);
    // The handler can run after this object or the match is gone, so it checks alive_ before
    // touching this, and carries a copy of the id rather than a reference to the match.
    std::weak_ptr<bool> alive = alive_;
    match.timer.async_wait([this, alive, id = match.id](const boost::system::error_code& ec) {
        if (ec || alive.expired()) return;
        OnTimer(id);
    });
}

void RelayedMatches::OnTimer(const std::string& matchId) {
    auto it = matches_.find(matchId);
    if (it == matches_.end()) return;
    Match& match = *it->second;
    if (match.phase == Phase::Prepared) {
        log_.Debug("realtime: matched token for " + matchId + " expired unused");
        End(matchId);
        return;
    }
    // Cancelling cannot recall a wait that has already completed, so a match that has just become
    // Running may still get here and must be left alone.
    if (match.phase != Phase::Waiting) return;
    log_.Info("realtime: match " + matchId + " ended, its peer never joined");
    json data = {{"match_id", matchId}, {"op_code", std::to_string(kServerMatchEndOpCode)}};
    auto text = std::make_shared<const std::string>(json{{"match_data", data}}.dump());
    // Must come before End, which destroys the match along with the member list walked here.
    Broadcast(match, {}, text);
    End(matchId);
}

std::string RelayedMatches::Refuse(const Presence& who, std::string_view cid, WireError code,
                                   std::string_view message) const {
    log_.Refused(who.sessionId, message);
    return ErrorEnvelope(cid, code, message);
}

std::string RelayedMatches::Join(const Presence& who, std::string_view cid, const json& request) {
    const std::string* token = Text(request, "token");
    const std::string* id = Text(request, "match_id");
    Match* match = nullptr;
    if (token && !token->empty()) {
        // A non-empty token decides alone: if it is unknown, a match_id in the same request is not
        // tried. The token stays valid until End, so the peers can join with the same one.
        auto t = tokens_.find(*token);
        // at() relies on tokens_ and matches_ being filled and erased together; a token left
        // behind would make it throw.
        if (t != tokens_.end()) match = matches_.at(t->second).get();
    } else if (id && !id->empty()) {
        auto m = matches_.find(*id);
        // A prepared match does not exist yet: only its token opens it.
        if (m != matches_.end() && m->second->phase != Phase::Prepared) match = m->second.get();
    } else {
        return Refuse(who, cid, WireError::BadInput, "A match join needs a match_id or a token.");
    }
    if (!match) return Refuse(who, cid, WireError::MatchNotFound, "Match not found.");
    if (!match->invited.count(who.userId))
        return Refuse(who, cid, WireError::MatchJoinRejected, "Match join rejected.");
    return Admit(*match, who, cid);
}

std::string RelayedMatches::Admit(Match& match, const Presence& who, std::string_view cid) {
    // Compares sessions, not users: a repeated join from the same socket changes nothing and sends
    // no event, it just gets the reply again.
    bool already = std::any_of(match.members.begin(), match.members.end(),
                               [&](const Presence& p) { return p.sessionId == who.sessionId; });
    if (!already) {
        // A user back on a new socket takes the place of its old one.
        std::vector<std::string> stale;
        for (const Presence& p : match.members)
            if (p.userId == who.userId) stale.push_back(p.sessionId);
        // The ids were copied out first because RemoveMember erases from the list they came from.
        // The match is not ended if this empties it, since the user is added again below.
        for (const std::string& s : stale) {
            RemoveMember(match, s);
            bySession_[s].erase(match.id);
            if (bySession_[s].empty()) bySession_.erase(s);
        }
        // The first join opens the match: it counts as open from here, and its timer now measures
        // the wait for the peers.
        if (match.phase == Phase::Prepared) {
            match.phase = Phase::Waiting;
            ++open_;
            Arm(match, settings_.peerJoinTimeout);
        }
        json joined = {{"match_id", match.id}, {"joins", json::array({PresenceJson(who)})}};
        // Sent before the newcomer is added, to the members already there; the newcomer learns of
        // them from the reply instead.
        Broadcast(
            match, who.sessionId,
            std::make_shared<const std::string>(json{{"match_presence_event", joined}}.dump()));
        match.members.push_back(who);
        match.everJoined.insert(who.userId);
        bySession_[who.sessionId].insert(match.id);
        // Counts who has ever joined, not who is present. With A, B and C invited, if A and B
        // join, B leaves and C joins, the match is Running with two members.
        if (match.phase == Phase::Waiting && match.everJoined.size() == match.invited.size()) {
            match.phase = Phase::Running;
            match.timer.cancel();
        }
    }
    json body = json::object();
    body["match_id"] = match.id;
    json others = json::array();
    // The requester is left out of both presences and size: the second of two players gets size 1,
    // the first gets neither field.
    for (const Presence& p : match.members)
        if (p.sessionId != who.sessionId) others.push_back(PresenceJson(p));
    if (!others.empty()) {
        body["size"] = others.size();
        body["presences"] = std::move(others);
    }
    body["self"] = PresenceJson(who);
    return Reply(cid, "match", std::move(body));
}

std::string RelayedMatches::Leave(const Presence& who, std::string_view cid, const json& request) {
    const std::string* id = Text(request, "match_id");
    if (!id || id->empty())
        return Refuse(who, cid, WireError::BadInput, "A match leave needs a match_id.");
    // An unknown match, or one the socket is not in, gets the same empty reply as a real leave, so
    // a client may repeat it.
    auto m = matches_.find(*id);
    if (m != matches_.end()) {
        RemoveMember(*m->second, who.sessionId);
        if (auto s = bySession_.find(who.sessionId); s != bySession_.end()) {
            s->second.erase(*id);
            if (s->second.empty()) bySession_.erase(s);
        }
        // A Prepared match has no members either; without the phase check, a leave naming its id
        // would end it before its token was used.
        if (m->second->phase != Phase::Prepared && m->second->members.empty()) End(*id);
    }
    return EmptyReply(cid);
}

std::string RelayedMatches::Send(const Presence& who, std::string_view cid, const json& request) {
    const std::string* id = Text(request, "match_id");
    if (!id || id->empty())
        return Refuse(who, cid, WireError::BadInput, "Match data needs a match_id.");
    // A missing op_code counts as 0.
    std::int64_t opCode = 0;
    if (const json* op = Member(request, "op_code")) {
        auto value = ReadInt64(*op);
        if (!value) return Refuse(who, cid, WireError::BadInput, "The op_code is not an integer.");
        opCode = *value;
    }
    if (opCode == kServerMatchEndOpCode)
        return Refuse(who, cid, WireError::BadInput, "Op code 9000 is sent by the server only.");
    std::string payload;
    if (const json* data = Member(request, "data")) {
        if (!data->is_string())
            return Refuse(who, cid, WireError::BadInput, "The data is not base64.");
        const auto& text = data->get_ref<const std::string&>();
        // A cheap bound before decoding. With a limit of 1000 it allows 333 * 4 + 4 = 1336
        // characters, just what 1000 bytes need. With 999 it also allows 1336, which can hold 1002
        // bytes, so the decoded size is checked again below.
        if (text.size() > settings_.maxPayloadBytes / 3 * 4 + 4)
            return Refuse(who, cid, WireError::BadInput, "The match data is too large.");
        auto decoded = Base64Decode(text);
        if (!decoded) return Refuse(who, cid, WireError::BadInput, "The data is not base64.");
        if (decoded->size() > settings_.maxPayloadBytes)
            return Refuse(who, cid, WireError::BadInput, "The match data is too large.");
        payload = std::move(*decoded);
    }
    auto m = matches_.find(*id);
    if (m == matches_.end() || m->second->phase == Phase::Prepared)
        return Refuse(who, cid, WireError::MatchNotFound, "Match not found.");
    Match& match = *m->second;
    // Membership belongs to the socket: an invited user sending from a session that has not joined
    // is refused.
    auto self = std::find_if(match.members.begin(), match.members.end(),
                             [&](const Presence& p) { return p.sessionId == who.sessionId; });
    if (self == match.members.end())
        return Refuse(who, cid, WireError::BadInput, "Not a member of this match.");

    std::set<std::string> only;  // sessions to deliver to; empty: every other member
    if (const json* list = Member(request, "presences")) {
        if (!list->is_array())
            return Refuse(who, cid, WireError::BadInput, "The presences are not a list.");
        for (const json& p : *list) {
            const std::string* session = Text(p, "session_id");
            if (!session)
                return Refuse(who, cid, WireError::BadInput, "A presence has no session_id.");
            // Ids that are not members match nobody below, and the sender is skipped even when
            // listed, so a list of just the sender reaches no one.
            only.insert(*session);
        }
    }
    json body = json::object();
    body["match_id"] = match.id;
    // Taken from the stored member, so a request cannot pass itself off as someone else.
    body["presence"] = PresenceJson(*self);
    body["op_code"] = std::to_string(opCode);
    if (!payload.empty()) body["data"] = Base64Encode(payload);
    if (const json* reliable = Member(request, "reliable");
        reliable && reliable->is_boolean() && reliable->get<bool>())
        body["reliable"] = true;
    // Serialized once; the receivers share the same text.
    auto text = std::make_shared<const std::string>(json{{"match_data", std::move(body)}}.dump());
    for (const Presence& p : match.members) {
        if (p.sessionId == who.sessionId) continue;
        if (!only.empty() && !only.count(p.sessionId)) continue;
        // Counted per receiver and before faults, with the whole envelope's size: one send in a
        // match of three adds 2 messages, even if a test fault then drops one.
        ++match.relayed;
        match.relayedBytes += text->size();
        if (settings_.faults.Any()) {
            // Named with the op code, so a soak's outcome can be read against
            // what was lost or doubled.
            const RelayFaults::Fault fault = faults_.Relay(p.sessionId, text, deliver_);
            if (fault != RelayFaults::Fault::None)
                log_.Info(std::string("test fault: ") +
                          (fault == RelayFaults::Fault::Dropped ? "dropped" : "duplicated") +
                          " op code " + std::to_string(opCode) + " to " + p.userId);
        } else
            deliver_(p.sessionId, text);
    }
    return {};
}

void RelayedMatches::RemoveMember(Match& match, const std::string& sessionId) {
    auto it = std::find_if(match.members.begin(), match.members.end(),
                           [&](const Presence& p) { return p.sessionId == sessionId; });
    if (it == match.members.end()) return;
    // Copied because the erase invalidates the iterator, and the leave event still needs the
    // presence. It goes to those who remain, not to the one removed.
    Presence gone = *it;
    match.members.erase(it);
    json left = {{"match_id", match.id}, {"leaves", json::array({PresenceJson(gone)})}};
    Broadcast(match, {},
              std::make_shared<const std::string>(json{{"match_presence_event", left}}.dump()));
}

// Goes straight to deliver_, past the test faults, so presence events and the end message can
// overtake match data held back there.
void RelayedMatches::Broadcast(const Match& match, const std::string& exceptSession,
                               std::shared_ptr<const std::string> text) {
    for (const Presence& p : match.members)
        if (p.sessionId != exceptSession) deliver_(p.sessionId, text);
}

void RelayedMatches::End(const std::string& matchId) {
    auto it = matches_.find(matchId);
    if (it == matches_.end()) return;
    Match& match = *it->second;
    // Takes the match out of the index of each member still in it, dropping entries left empty.
    for (const Presence& p : match.members) {
        auto s = bySession_.find(p.sessionId);
        if (s == bySession_.end()) continue;
        s->second.erase(matchId);
        if (s->second.empty()) bySession_.erase(s);
    }
    // A Prepared match was never added to open_; taking one off for it would make the unsigned
    // count wrong, or wrap it at zero.
    if (match.phase != Phase::Prepared) {
        --open_;
        log_.Info("realtime: match " + matchId + " closed after relaying " +
                  std::to_string(match.relayed) + " messages, " +
                  std::to_string(match.relayedBytes) + " bytes");
    }
    // The token is read from the match, so this comes before the erase that destroys it.
    // References a caller holds to the match dangle afterwards.
    tokens_.erase(match.token);
    match.timer.cancel();
    matches_.erase(it);
}

void RelayedMatches::SessionClosed(const std::string& sessionId) {
    auto s = bySession_.find(sessionId);
    if (s == bySession_.end()) return;
    // Moved out and unlinked first, so End can edit bySession_ without disturbing this walk.
    std::set<std::string> ids = std::move(s->second);
    bySession_.erase(s);
    for (const std::string& id : ids) {
        auto m = matches_.find(id);
        if (m == matches_.end()) continue;
        RemoveMember(*m->second, sessionId);
        // No phase check is needed as in Leave: bySession_ lists just matches that Admit has
        // already opened.
        if (m->second->members.empty()) End(id);
    }
}

// Tells the members nothing. A timer handler that still runs afterwards finds no match under its
// id and returns.
void RelayedMatches::Clear() {
    for (auto& [id, match] : matches_)
        match->timer.cancel();
    matches_.clear();
    tokens_.clear();
    bySession_.clear();
    open_ = 0;
}

}  // namespace qgs
