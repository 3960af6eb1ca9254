/*
 * Tickets wait in one list in arrival order, and Add builds groups from it greedily. An arrival
 * either leaves at once with the tickets picked or joins the back. A ticket given out in a group
 * is no longer in the list.
 */
#include "server/realtime/Matchmaker.h"

#include <algorithm>

namespace qgs {

bool Matchmaker::Accepts(const Ticket& a, const Ticket& b) {
    // One player on two sockets would meet itself: both sides would carry the
    // same user id, which the game's turn order cannot tell apart.
    return a.owner.userId != b.owner.userId && a.query.Matches(b.properties) &&
           b.query.Matches(a.properties);
}

std::optional<std::vector<Ticket>> Matchmaker::Add(Ticket ticket) {
    std::vector<std::list<Ticket>::iterator> group;
    // low and high bound the sizes that suit every ticket picked so far. With a new ticket of 2 to
    // 4 and a waiting one of 3 to 4, low rises to 3, so two are too few and the search goes on.
    int low = ticket.minCount, high = ticket.maxCount;
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (!Accepts(ticket, *it)) continue;
        if (it->minCount > high || it->maxCount < low) continue;
        bool fits = std::all_of(group.begin(), group.end(),
                                [&](const auto& member) { return Accepts(*member, *it); });
        if (!fits) continue;
        group.push_back(it);
        low = std::max(low, it->minCount);
        high = std::min(high, it->maxCount);
        if (static_cast<int>(group.size()) + 1 >= low) break;
    }
    // The group holds only iterators, so a failed search leaves the waiting tickets as they were.
    if (static_cast<int>(group.size()) + 1 < low || static_cast<int>(group.size()) + 1 > high) {
        waiting_.push_back(std::move(ticket));
        return std::nullopt;
    }
    std::vector<Ticket> matched;
    matched.reserve(group.size() + 1);
    for (auto it : group) {
        matched.push_back(std::move(*it));
        // Erasing from a std::list keeps the group's other iterators valid, and the ticket is
        // moved out before its node goes.
        waiting_.erase(it);
    }
    matched.push_back(std::move(ticket));
    return matched;
}

bool Matchmaker::Remove(std::string_view sessionId, std::string_view ticketId) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Ticket& t) {
        return t.id == ticketId && t.owner.sessionId == sessionId;
    });
    if (it == waiting_.end()) return false;
    waiting_.erase(it);
    return true;
}

void Matchmaker::RemoveSession(std::string_view sessionId) {
    waiting_.remove_if([&](const Ticket& t) { return t.owner.sessionId == sessionId; });
}

std::size_t Matchmaker::TicketsOfUser(std::string_view userId) const {
    return static_cast<std::size_t>(
        std::count_if(waiting_.begin(), waiting_.end(),
                      [&](const Ticket& t) { return t.owner.userId == userId; }));
}

}  // namespace qgs
