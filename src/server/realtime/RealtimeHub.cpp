/*
 * Connects each socket's session to the matchmaker and the matches by session id. Accept registers
 * a session, Received takes one envelope apart and calls the handler its key names, and answers go
 * back through Reply or Refuse. Messages for other sockets go through Deliver, which looks the
 * session up at that moment. The hub holds sessions weakly and learns of their end through Closed,
 * which must run for the socket count, the tickets and the matches to be released. Once Shutdown
 * has set stopped_, new sockets are refused and incoming messages are ignored.
 */
#include "server/realtime/RealtimeHub.h"

#include "server/realtime/Session.h"
#include "server/realtime/TicketRequest.h"

#include <boost/beast/http/write.hpp>

#include <sodium.h>

#include <algorithm>

namespace qgs {

using nlohmann::json;
namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

constexpr int kMaxJsonDepth = 16;

// Envelope messages the protocol has that this server does not serve.
constexpr std::string_view kUnsupported[] = {"channel_join",
                                             "channel_leave",
                                             "channel_message_send",
                                             "channel_message_update",
                                             "channel_message_remove",
                                             "match_create",
                                             "rpc",
                                             "status_follow",
                                             "status_unfollow",
                                             "status_update",
                                             "party_create",
                                             "party_join",
                                             "party_leave",
                                             "party_promote",
                                             "party_accept",
                                             "party_remove",
                                             "party_close",
                                             "party_join_request_list",
                                             "party_matchmaker_add",
                                             "party_matchmaker_remove",
                                             "party_data_send",
                                             "party_update"};

// Lets both spellings of a request reach the same handler: matchmakerAdd becomes matchmaker_add,
// and a name already in snake case is unchanged. A leading capital gives a leading underscore, so
// Ping becomes _ping and is not recognized.
std::string SnakeCase(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            out.push_back('_');
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The cid is the client's own mark for pairing an answer with its request; an empty one is left
// out of the envelope.
std::string WithCid(std::string_view cid, const char* key, json body) {
    json envelope = json::object();
    if (!cid.empty()) envelope["cid"] = std::string(cid);
    envelope[key] = std::move(body);
    return envelope.dump();
}

}  // namespace

// Members are built in the order the class declares them, so settings_ must stay ahead of log_ and
// matches_, which read it here. The callback holds a bare this, which is sound because matches_ is
// a member and goes away with the hub.
RealtimeHub::RealtimeHub(boost::asio::io_context& io, RealtimeSettings settings)
    : io_(io),
      settings_(std::move(settings)),
      log_(settings_),
      matches_(
          io, settings_,
          [this](const std::string& s, std::shared_ptr<const std::string> t) {
              Deliver(s, std::move(t));
          },
          log_) {
    // sodium_init returns 1 when the library was already started, so only a negative result is a
    // failure.
    if (sodium_init() < 0) log_.Warning("realtime: the random generator did not start");
}

void RealtimeHub::Accept(beast::tcp_stream stream, http::request<http::string_body> upgrade,
                         Identity who) {
    if (stopped_ || sockets_.load() >= settings_.maxSockets) {
        log_.Warning(stopped_ ? "realtime: socket refused, the server is stopping"
                              : "realtime: socket refused, " +
                                    std::to_string(settings_.maxSockets) + " sockets are open");
        Refuse(std::move(stream));
        return;
    }
    // The session id is new for each socket, so one user with two sockets has two presences that
    // share a user id.
    Presence presence{std::move(who.userId), NewUuid(), std::move(who.username)};
    // shared_from_this needs the hub itself to be owned by a shared_ptr, so a hub cannot be a
    // plain local or member object.
    auto session = std::make_shared<Session>(shared_from_this(), std::move(stream), presence);
    // The map keeps a weak pointer, so this entry does not keep the session alive. The entry and
    // the count are added together here and taken back together in Closed.
    sessions_[presence.sessionId] = session;
    ++sockets_;
    session->Start(std::move(upgrade));
}

void RealtimeHub::Refuse(beast::tcp_stream stream) {
    struct Refusal {
        beast::tcp_stream stream;
        http::response<http::string_body> response;
    };
    // The stream and the response must outlive the asynchronous write. The handler's copy of the
    // shared pointer keeps both until the write has finished or failed.
    auto refusal = std::make_shared<Refusal>(Refusal{std::move(stream), {}});
    refusal->response.result(http::status::service_unavailable);
    refusal->response.version(11);
    refusal->response.set(http::field::content_type, "application/json");
    refusal->response.keep_alive(false);
    refusal->response.body() =
        R"({"error":"The server takes no more sockets.","code":14,"message":"The server takes no more sockets."})";
    // This sets the Content-Length from the body, so it has to come after the body is filled in.
    refusal->response.prepare_payload();
    // Without a deadline, a client that does not read could hold the refused connection open.
    refusal->stream.expires_after(std::chrono::seconds(5));
    http::async_write(
        refusal->stream, refusal->response, [refusal](beast::error_code, std::size_t) {
            beast::error_code ignored;
            refusal->stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        });
}

void RealtimeHub::Opened(const std::shared_ptr<Session>& session) {
    log_.Debug("realtime: socket " + session->presence().sessionId + " open for user " +
               session->presence().userId);
}

// Only the first call for a session gets past the erase, so a repeated call cannot lower the count
// twice. Dropping the tickets here keeps a later ticket from being matched with a socket that is
// gone.
void RealtimeHub::Closed(Session& session) {
    const std::string id = session.presence().sessionId;
    if (sessions_.erase(id) == 0) return;
    --sockets_;
    matchmaker_.RemoveSession(id);
    matches_.SessionClosed(id);
    log_.Debug("realtime: socket " + id + " closed");
}

// A session that is unknown or already destroyed is skipped silently, since a peer may leave
// between the making of a message and its delivery. The text is shared and constant, so passing it
// on copies no characters.
void RealtimeHub::Deliver(const std::string& sessionId, std::shared_ptr<const std::string> text) {
    auto it = sessions_.find(sessionId);
    if (it == sessions_.end()) return;
    if (auto session = it->second.lock()) session->Send(std::move(text));
}

void RealtimeHub::Refuse(Session& session, std::string_view cid, WireError code,
                         std::string_view why) {
    log_.Refused(session.presence().sessionId, why);
    session.Send(std::make_shared<const std::string>(ErrorEnvelope(cid, code, why)));
}

// An empty text means there is nothing to answer, so a handler's result can be passed here
// unchecked.
void RealtimeHub::Reply(Session& session, std::string text) {
    if (!text.empty()) session.Send(std::make_shared<const std::string>(std::move(text)));
}

void RealtimeHub::Received(Session& session, std::string_view text) {
    if (stopped_) return;
    // The depth is checked on the raw text, before the parser builds any values from it.
    if (!NestingWithin(text, kMaxJsonDepth)) {
        Refuse(session, {}, WireError::UnrecognizedPayload, "The message nests too deeply.");
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    json envelope = json::parse(text, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        Refuse(session, {}, WireError::UnrecognizedPayload, "The message is not a JSON object.");
        return;
    }
    // The cid is read before the request so that the refusals further down can carry it. Refusals
    // of the cid itself go out without one.
    std::string cid;
    if (auto c = envelope.find("cid"); c != envelope.end()) {
        if (!c->is_string()) {
            Refuse(session, {}, WireError::BadInput, "The cid is not a string.");
            return;
        }
        cid = c->get<std::string>();
        if (cid.size() > 64) {
            Refuse(session, {}, WireError::BadInput, "The cid is too long.");
            return;
        }
    }
    std::string kind;
    const json* body = nullptr;
    // Exactly one key besides cid is allowed. In an envelope with cid, ping and rpc, ping is taken
    // as the request and rpc then causes the refusal. body points into envelope, which must stay
    // unchanged while the request is handled.
    for (auto it = envelope.begin(); it != envelope.end(); ++it) {
        if (it.key() == "cid") continue;
        if (body) {
            Refuse(session, cid, WireError::UnrecognizedPayload,
                   "The message holds more than one request.");
            return;
        }
        kind = SnakeCase(it.key());
        body = &it.value();
    }
    if (!body) {
        Refuse(session, cid, WireError::MissingPayload, "The message holds no request.");
        return;
    }
    if (!body->is_object()) {
        Refuse(session, cid, WireError::BadInput, "The request is not an object.");
        return;
    }
    // The level is checked first to avoid building the line for nothing. The kind is the client's
    // text, so it is escaped and cut before it is logged.
    if (log_.Enabled(RealtimeLogLevel::Debug))
        log_.Debug("realtime: " + session.presence().sessionId + " " + RealtimeLog::Safe(kind, 40));

    const Presence& who = session.presence();
    if (kind == "ping") {
        Reply(session, WithCid(cid, "pong", json::object()));
    } else if (kind == "pong") {
        // An answer to a ping; nothing to do.
    } else if (kind == "matchmaker_add") {
        MatchmakerAdd(session, cid, *body);
    } else if (kind == "matchmaker_remove") {
        MatchmakerRemove(session, cid, *body);
    } else if (kind == "match_join") {
        Reply(session, matches_.Join(who, cid, *body));
    } else if (kind == "match_leave") {
        Reply(session, matches_.Leave(who, cid, *body));
    } else if (kind == "match_data_send") {
        Reply(session, matches_.Send(who, cid, *body));
    } else if (std::find(std::begin(kUnsupported), std::end(kUnsupported), kind) !=
               std::end(kUnsupported)) {
        // The kind equals an entry of the list here, so it can be repeated in the answer; an
        // unknown name is not sent back.
        Refuse(session, cid, WireError::UnrecognizedPayload,
               "This server does not serve " + kind + ".");
    } else {
        Refuse(session, cid, WireError::UnrecognizedPayload, "Unrecognized message.");
    }
}

void RealtimeHub::MatchmakerAdd(Session& session, std::string_view cid, const json& request) {
    Ticket ticket;
    ticket.owner = session.presence();
    std::string why;
    if (!ReadTicket(request, settings_.maxMatchSize, ticket, why))
        return Refuse(session, cid, WireError::BadInput, why);
    // The limit counts the user's waiting tickets over all their sockets. With a limit of 3, a
    // user with three waiting is refused the fourth.
    if (matchmaker_.TicketsOfUser(ticket.owner.userId) >= settings_.maxTicketsPerUser)
        return Refuse(
            session, cid, WireError::BadInput,
            "This user holds " + std::to_string(settings_.maxTicketsPerUser) + " tickets already.");
    // The check comes before the ticket enters the pool, so a full server refuses even a ticket
    // that would only have waited.
    if (matches_.Full()) {
        log_.Warning("realtime: matchmaking refused, " + std::to_string(settings_.maxMatches) +
                     " matches are open");
        Refuse(session, cid, WireError::RuntimeException,
               "The server holds as many matches as it can.");
        return;
    }
    ticket.id = NewUuid();
    // The ticket id is sent before Add runs, because Add may complete a group at once and the
    // client must know the id before a matched message names it. Add also takes the ticket over,
    // so the id could not be read from it afterwards.
    Reply(session, WithCid(cid, "matchmaker_ticket", json{{"ticket", ticket.id}}));

    auto group = matchmaker_.Add(std::move(ticket));
    if (!group) return;
    std::vector<Presence> users;
    json described = json::array();
    // The descriptions are built in group order, so described[i] belongs to the ticket at
    // group[i]; the self field below relies on this.
    for (const Ticket& t : *group) {
        users.push_back(t.owner);
        json user = {{"presence", PresenceJson(t.owner)}};
        if (!t.properties.strings.empty()) user["string_properties"] = t.properties.strings;
        if (!t.properties.numbers.empty()) user["numeric_properties"] = t.properties.numbers;
        described.push_back(std::move(user));
    }
    const std::string token = matches_.Prepare(users);
    // All members get the same token and user list, while ticket and self differ for each. The new
    // ticket is last in the group, so its owner is told last.
    for (std::size_t i = 0; i < group->size(); ++i) {
        json matched = {{"ticket", (*group)[i].id},
                        {"token", token},
                        {"users", described},
                        {"self", described[i]}};
        Deliver((*group)[i].owner.sessionId,
                std::make_shared<const std::string>(
                    json{{"matchmaker_matched", std::move(matched)}}.dump()));
    }
    log_.Debug("realtime: matched " + std::to_string(group->size()) + " tickets");
}

void RealtimeHub::MatchmakerRemove(Session& session, std::string_view cid, const json& request) {
    const json* ticket = Member(request, "ticket");
    if (!ticket || !ticket->is_string() || ticket->get_ref<const std::string&>().empty()) {
        Refuse(session, cid, WireError::BadInput, "A matchmaker removal needs a ticket.");
        return;
    }
    // A ticket matched or gone already counts as removed: the client may have
    // sent the removal while its matched notification was on the way.
    matchmaker_.Remove(session.presence().sessionId, ticket->get_ref<const std::string&>());
    // Success is answered by an envelope with nothing but the cid, or by {} when the request had
    // none.
    json envelope = json::object();
    if (!cid.empty()) envelope["cid"] = std::string(cid);
    Reply(session, envelope.dump());
}

void RealtimeHub::Shutdown() {
    if (stopped_) return;
    // Set before anything is closed, so that messages arriving during the shutdown are ignored. A
    // second call returns above.
    stopped_ = true;
    // Closed erases from sessions_, so closing while walking the map could invalidate the
    // iterator. The strong pointers also keep the sessions alive until the loop over them is done.
    std::vector<std::shared_ptr<Session>> open;
    for (auto& [id, weak] : sessions_)
        if (auto s = weak.lock()) open.push_back(std::move(s));
    matches_.Clear();
    for (auto& s : open)
        s->Close();
    log_.Info("realtime: stopped, " + std::to_string(open.size()) + " sockets closed");
}

}  // namespace qgs
