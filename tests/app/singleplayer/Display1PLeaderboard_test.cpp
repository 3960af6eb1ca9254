// The campaign map's friends panel from the map's shipped template: alone
// at level 0 without Facebook; with it, the player's and the friends' places
// from the "1p-followers" records, no more rows than the panel has, names
// by their display names; its Facebook handlers go with the panel; it
// slides open and shut.
#include "app/singleplayer/Display1PLeaderboard.h"

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "app/common/I18n.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GameServer.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/facebook/InProcessGraphRequests.h"
#include "platform/gameserver/Leaderboards.h"
#include "support/png_bytes.h"

namespace {

using app::Display1PLeaderboard;

// Makes a record on the panel's own board with just the owner, the user name and the score set;
// the score is the level the row then shows.
platform::LeaderboardRecord friendsRecord(const std::string& owner, const std::string& name,
                                          std::int64_t score) {
    platform::LeaderboardRecord record;
    record.boardId = Display1PLeaderboard::kBoardId;
    record.ownerId = owner;
    record.username = name;
    record.score = score;
    return record;
}

class Display1PLeaderboardTest : public test::CampaignFixture {
protected:
    // City 0 is made the player's current one before any map opens. The session's "me" is the
    // owner id the tests use for the player's own record, which should end up with the player's
    // marker while other ids get the friends' one.
    Display1PLeaderboardTest() {
        city(0, 16, {4, 8, 12, 16});
        player().setLunchBreakCityID(0);
        session.userId = "me";
        session.username = "chef-me";
    }
    // Opens the whole map from its template and looks the panel up among its children, so the
    // panel is wired as it is in the game. The map is kept for the test that destroys it. EXPECT
    // does not stop a test, so callers must ASSERT that the result is not null before using it.
    Display1PLeaderboard* openPanel() {
        map = open<app::ScreenSinglePlayer>("SinglePlayer");
        EXPECT_NE(map, nullptr);
        if (!map) return nullptr;
        auto* panel = map->gameObject().getComponentInChildren<Display1PLeaderboard>();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // A label missing from the template reads "?", so a check fails on its text instead of reading
    // through null.
    static std::string text(const eng::Label* label) { return label ? label->text() : "?"; }
    // Formats the number through the same key the panel's score labels are compared with, so the
    // checks hold whatever the wording in the loaded table.
    static std::string level(const std::string& n) {
        return app::I18n::GetStringFormat("leaderboard_top_level", {n});
    }

    app::ScreenSinglePlayer* map = nullptr;
    platform::GameSession session;
};

TEST_F(Display1PLeaderboardTest, WithoutFacebookThePlayerIsAloneAtLevelZero) {
    // Set before the map opens, as the checks below read the panel as it first comes up, with no
    // records handed to it.
    services.facebook.setLoggedIn(false);
    Display1PLeaderboard* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // ASSERT rather than EXPECT: the checks below index the rows, and an empty list would be read
    // out of bounds.
    ASSERT_EQ(panel->rows.size(), 4u);
    EXPECT_EQ(panel->ShownRows(), 1);
    EXPECT_EQ(text(panel->rows[0].score), level("0"));
    EXPECT_EQ(panel->rows[0].marker->sprite(), panel->playerIndicatorSprites[0]);
    ASSERT_NE(panel->inviteContainer, nullptr);
    EXPECT_TRUE(panel->inviteContainer->activeSelf());
    EXPECT_EQ(text(panel->facebookButtonText), app::I18n::GetString("settings_link_facebook"));
}

TEST_F(Display1PLeaderboardTest, ARecordOfAFriendShowsBesideThePlayersByDisplayName) {
    Display1PLeaderboard* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    platform::LeaderboardListResult result;
    result.ok = true;
    // The server lists the best first; the panel shows them reversed.
    result.ownerRecords = {friendsRecord("friend", "chef-ana", 20),
                           friendsRecord("me", "chef-me", 4)};
    // The reply is handed over directly, with no request to a server. Reversed, the player's 4
    // lands on row 0 and the friend's 20 on row 1, so the lowest level comes first.
    panel->OnRecords(session, result);
    EXPECT_EQ(panel->ShownRows(), 2);
    EXPECT_EQ(text(panel->rows[0].score), level("4"));
    EXPECT_EQ(panel->rows[0].marker->sprite(), panel->playerIndicatorSprites[0]);
    EXPECT_EQ(text(panel->rows[1].name), "chef-ana");
    EXPECT_EQ(text(panel->rows[1].score), level("20"));
    EXPECT_EQ(panel->rows[1].marker->sprite(), panel->playerIndicatorSprites[1]);
    EXPECT_FALSE(panel->inviteContainer->activeSelf()) << "two records: no invitation";
    platform::UsersResult users;
    users.ok = true;
    // The friend is first here but on row 1 of the panel, so names have to be matched by user id
    // and not by position.
    users.users = {{"friend", "chef-ana", "Ana", "100000000000001"}, {"me", "chef-me", "", ""}};
    panel->OnUsers(users);
    EXPECT_EQ(text(panel->rows[1].name), "Ana");
    EXPECT_EQ(text(panel->rows[0].name), "chef-me") << "no display name: the user name";
}

TEST_F(Display1PLeaderboardTest, NoRecordShowsThePlayerAtLevelZero) {
    Display1PLeaderboard* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    platform::LeaderboardListResult result;
    // A good reply with an empty list is not a failure: the player still gets a row, at level 0,
    // and the invitation stays.
    result.ok = true;
    panel->OnRecords(session, result);
    EXPECT_EQ(panel->ShownRows(), 1);
    EXPECT_EQ(text(panel->rows[0].score), level("0"));
    EXPECT_TRUE(panel->inviteContainer->activeSelf());
}

// Rows of users with a Facebook id show their pictures, asked one at a time;
// a reply that is no picture leaves the row's default picture.
TEST_F(Display1PLeaderboardTest, FriendsWithAFacebookIdShowTheirPictures) {
    // Holds each request until the test answers it, so the checks can look at the panel between
    // two replies.
    platform::InProcessGraphRequests graph;
    world->setService<platform::GraphRequests>(&graph);
    app::FacebookSDK::setSdk(&services.facebook);
    services.facebook.setLoggedIn(true);
    Display1PLeaderboard* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    platform::LeaderboardListResult result;
    result.ok = true;
    // Reversed onto the rows: "me" at 0, "ana" at 1, "ben" at 2. Row 2's sprite is read before any
    // reply, to compare with after Ben's bad one.
    result.ownerRecords = {friendsRecord("ben", "chef-ben", 30),
                           friendsRecord("ana", "chef-ana", 20), friendsRecord("me", "chef-me", 4)};
    panel->OnRecords(session, result);
    ASSERT_NE(panel->rows[1].picture, nullptr);
    const std::string before = panel->rows[2].picture->sprite();
    platform::UsersResult users;
    users.ok = true;
    users.users = {{"ana", "chef-ana", "Ana", "100000000000001"},
                   {"ben", "chef-ben", "Ben", "100000000000002"},
                   {"me", "chef-me", "", ""}};
    panel->OnUsers(users);
    ASSERT_EQ(graph.pending().size(), 1u) << "one request at a time";
    EXPECT_EQ(graph.pending().front().request.path,
              "/100000000000001/picture?type=square&height=205&width=205");
    // A real 6 by 6 PNG, which the panel can decode. The sprite it gets is named after the
    // Facebook id, and the next request is already waiting when this call returns, with no frame
    // run between.
    graph.answer({true, test::pngBytes(6, 6), ""});
    EXPECT_EQ(panel->rows[1].picture->sprite(), "picture:facebook-100000000000001");
    ASSERT_EQ(graph.pending().size(), 1u) << "then the next user's";
    // rfind with position 0 matches only at the start of the path, so this checks whose picture is
    // asked for and leaves the size out.
    EXPECT_EQ(graph.pending().front().request.path.rfind("/100000000000002/", 0), 0u);
    // The reply is marked as good and only its body is wrong, so the panel has to judge the bytes
    // and not just the request's success.
    graph.answer({true, "<html>not a picture</html>", ""});
    EXPECT_EQ(panel->rows[2].picture->sprite(), before);
    EXPECT_TRUE(graph.pending().empty()) << "the player has no Facebook id";
    // The SDK was given this fixture's own Facebook service through a static call, and static
    // state outlasts the test, so it is cleared for the next one.
    app::FacebookSDK::resetForTests();
}

// The server may answer with more owner records than the panel has rows:
// they were written past the rows' list.
TEST_F(Display1PLeaderboardTest, MoreRecordsThanRowsFillTheRowsOnly) {
    Display1PLeaderboard* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    platform::LeaderboardListResult result;
    result.ok = true;
    // Scores run from 10 for "f0" to 16 for "f6", three records more than the four rows.
    for (int i = 0; i < 7; ++i)
        result.ownerRecords.push_back(
            friendsRecord("f" + std::to_string(i), "chef-" + std::to_string(i), 10 + i));
    panel->OnRecords(session, result);
    EXPECT_EQ(panel->ShownRows(), 4);
    // The reversal starts from the end of the whole list, not from its fourth record: rows 0 to 3
    // take "f6", "f5", "f4" and "f3", so the first shows 16.
    EXPECT_EQ(text(panel->rows[0].score), level("16"));
    platform::UsersResult users;
    users.ok = true;
    // All seven users come back, so "f0" to "f2" have no row and must be passed over, while "f3"
    // names the last row.
    for (int i = 0; i < 7; ++i)
        users.users.push_back({"f" + std::to_string(i), "", "Friend " + std::to_string(i), ""});
    panel->OnUsers(users);
    EXPECT_EQ(text(panel->rows[3].name), "Friend 3");
}

// The Facebook handlers outlived the panel and acted on it once gone.
TEST_F(Display1PLeaderboardTest, ItsFacebookHandlersGoWithThePanel) {
    services.facebook.setLoggedIn(false);
    Display1PLeaderboard* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Logged out, the button starts a log-in, and that is when the panel subscribes to the
    // account's events.
    panel->SendInvite();
    panel->SendInvite();  // subscribed once
    // The panel is a child of the map and goes with it at once. The flows are cleared afterwards
    // so that only what the two events below cause is counted.
    world->destroyImmediate(&map->gameObject());
    flows.clear();
    app::FacebookAccount::LoggedIn.raise();
    app::FacebookAccount::Error.raise("no network");
    seconds(1);
    EXPECT_EQ(count(app::FLOW::PROMPT_CONTINUE_OPEN), 0);
}

TEST_F(Display1PLeaderboardTest, ALogInThroughThePanelOffersTheInvitation) {
    services.facebook.setLoggedIn(false);
    Display1PLeaderboard* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Drops the flows raised by opening the map, so the count below belongs to the log-in.
    flows.clear();
    panel->SendInvite();
    seconds(1);
    // One prompt, and the button turns from linking the account to inviting, without the panel
    // being opened again.
    EXPECT_EQ(count(app::FLOW::PROMPT_CONTINUE_OPEN), 1);
    EXPECT_EQ(text(panel->facebookButtonText), app::I18n::GetString("button_invite"));
}

TEST_F(Display1PLeaderboardTest, ItSlidesOpenAndShut) {
    Display1PLeaderboard* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    eng::RectTransform* rect = panel->leaderboardRect->rectTransform();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, panel->closedY);
    panel->OnClickOpenLeaderboard();
    // Half a second is longer than the slide, so the panel must be at rest exactly on its end
    // position, not merely near it.
    seconds(0.5);
    EXPECT_FALSE(panel->Sliding());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, panel->openY);
    panel->OnClickCloseLeaderboard();
    seconds(0.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, panel->closedY);
}

}  // namespace
