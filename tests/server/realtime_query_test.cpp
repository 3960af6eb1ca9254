/*
 * Checks the query language and the pairing of tickets directly, with no sockets or threads.
 * Parsed queries are matched against another ticket's properties, and the matchmaker uses such
 * queries to decide which waiting tickets form a group. Adding a ticket returns the group it
 * completes, or nothing while it has to wait.
 */
#include "server/realtime/Matchmaker.h"
#include "server/realtime/MatchmakerQuery.h"

#include <gtest/gtest.h>

namespace qgs {
namespace {

TicketProperties Kingdom(double kingdom, std::string build = "1.0.17-135") {
    TicketProperties p;
    p.numbers["kingdom"] = kingdom;
    p.strings["version-long"] = std::move(build);
    return p;
}

struct QueryCase {
    const char* query;
    TicketProperties other;
    bool matches;
};

TEST(MatchmakerQuery, TermsAgainstProperties) {
    // A term with + must hold, and one with - must not. Of the bare terms at least one must hold:
    // "1 or 2" accepts kingdom 2 and refuses 5. A required property that is absent counts as a
    // mismatch. The range >=2 with <4 accepts 3 and refuses 4.
    const QueryCase cases[] = {
        {"+properties.kingdom:3 +properties.version-long:1.0.17-135", Kingdom(3), true},
        {"+properties.kingdom:3 +properties.version-long:1.0.17-135", Kingdom(4), false},
        {"+properties.kingdom:3 +properties.version-long:1.0.17-135", Kingdom(3, "1.0.18-140"),
         false},
        {"+properties.kingdom:3", TicketProperties{}, false},
        {"+properties.version-long:\"1.0.17-135\"", Kingdom(0), true},
        {"+properties.version-long:1.0.17\\-135", Kingdom(0), true},
        {"-properties.kingdom:3", Kingdom(3), false},
        {"-properties.kingdom:3", Kingdom(2), true},
        {"properties.kingdom:1 properties.kingdom:2", Kingdom(2), true},
        {"properties.kingdom:1 properties.kingdom:2", Kingdom(5), false},
        {"+properties.kingdom:>=2 +properties.kingdom:<4", Kingdom(3), true},
        {"+properties.kingdom:>=2 +properties.kingdom:<4", Kingdom(4), false},
        {"*", TicketProperties{}, true},
    };
    for (const auto& c : cases) {
        std::string error;
        auto query = MatchmakerQuery::Parse(c.query, error);
        ASSERT_TRUE(query) << c.query << ": " << error;
        EXPECT_EQ(query->Matches(c.other), c.matches) << c.query;
    }
}

TEST(MatchmakerQuery, UnreadableQueriesAreRefused) {
    for (const char* text :
         {"", "kingdom:3", "+properties.kingdom", "+properties.:3", "+properties.kingdom:\"3",
          "+properties.kingdom:>abc", "+properties.kingdom:"}) {
        std::string error;
        EXPECT_FALSE(MatchmakerQuery::Parse(text, error)) << text;
        // A refusal must also explain itself, so an empty message is a failure.
        EXPECT_FALSE(error.empty()) << text;
    }
}

Ticket MakeTicket(std::string session, std::string user, double kingdom) {
    std::string error;
    Ticket t;
    // The id is built before the session string is moved into the owner; afterwards its content
    // could not be relied on.
    t.id = "t-" + session;
    t.owner = Presence{std::move(user), std::move(session), "n"};
    // The cast to int gives "1", where to_string on the double would give "1.000000".
    t.query =
        *MatchmakerQuery::Parse("+properties.kingdom:" + std::to_string(static_cast<int>(kingdom)) +
                                    " +properties.version-long:1.0.17-135",
                                error);
    t.properties = Kingdom(kingdom);
    return t;
}

TEST(Matchmaker, PairsMatchingTicketsOldestFirstAndKeepsOthersWaiting) {
    Matchmaker mm;
    EXPECT_FALSE(mm.Add(MakeTicket("s1", "u1", 1)));
    EXPECT_FALSE(mm.Add(MakeTicket("s2", "u2", 2)));  // another kingdom
    auto first = mm.Add(MakeTicket("s3", "u3", 1));
    ASSERT_TRUE(first);
    // The group is ordered by age: u1 was waiting before u3 arrived. u2 was passed over because of
    // its kingdom.
    EXPECT_EQ((*first)[0].owner.userId, "u1");
    EXPECT_EQ(mm.Waiting(), 1u);  // u2 still waits
    auto group = mm.Add(MakeTicket("s4", "u4", 2));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[0].owner.userId, "u2");
    EXPECT_EQ(mm.Waiting(), 0u);
}

TEST(Matchmaker, NeverPairsAUserWithItself) {
    Matchmaker mm;
    EXPECT_FALSE(mm.Add(MakeTicket("s1", "u1", 1)));
    auto sameSocket = MakeTicket("s1", "u1", 1);
    // MakeTicket derives the id from the session, so a second ticket on s1 needs its own.
    sameSocket.id = "t-again";
    EXPECT_FALSE(mm.Add(std::move(sameSocket)));
    EXPECT_FALSE(mm.Add(MakeTicket("s2", "u1", 1)));  // the same user on another socket
    EXPECT_EQ(mm.TicketsOfUser("u1"), 3u);
    mm.RemoveSession("s1");
    // Removing s1 takes both of its tickets and leaves the one from s2, which u3 can then pair
    // with.
    EXPECT_EQ(mm.Waiting(), 1u);
    EXPECT_TRUE(mm.Add(MakeTicket("s3", "u3", 1)));
}

TEST(Matchmaker, RemoveTakesOnlyTheOwnersTicket) {
    Matchmaker mm;
    mm.Add(MakeTicket("s1", "u1", 1));
    // The ticket id is right but the session is not its owner, so nothing may be removed.
    EXPECT_FALSE(mm.Remove("s2", "t-s1"));
    EXPECT_TRUE(mm.Remove("s1", "t-s1"));
    EXPECT_EQ(mm.Waiting(), 0u);
}

}  // namespace
}  // namespace qgs
