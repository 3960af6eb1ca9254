// The matchmaker's pool of waiting tickets. A new ticket is matched at once
// against the waiting ones, oldest first: a group forms from tickets whose
// queries each accept every other member's properties, of different users,
// once its size suits every member's counts. Holds no sockets and
// sends nothing; the caller tells the matched members.
#pragma once

#include "server/realtime/MatchmakerQuery.h"
#include "server/realtime/Wire.h"

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qgs {

struct Ticket {
    std::string id;
    Presence owner;
    MatchmakerQuery query;
    TicketProperties properties;
    int minCount = 2;
    int maxCount = 2;
};

class Matchmaker {
public:
    // The matched group, the new ticket last, or nullopt when it waits.
    std::optional<std::vector<Ticket>> Add(Ticket ticket);
    // False when the socket holds no such ticket.
    bool Remove(std::string_view sessionId, std::string_view ticketId);
    void RemoveSession(std::string_view sessionId);

    std::size_t TicketsOfUser(std::string_view userId) const;
    std::size_t Waiting() const { return waiting_.size(); }

private:
    static bool Accepts(const Ticket& a, const Ticket& b);
    std::list<Ticket> waiting_;
};

}  // namespace qgs
