// The kingdom leaderboard's two reads from the game server and the
// Facebook invitation of its friends tab.
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/save/GameData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GameServer.h"
#include "app/network/SessionCall.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/leaderboard/LeaderboardLists.h"
#include "app/ui/leaderboard/ScreenLeaderboard.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/facebook/Facebook.h"
#include "platform/gameserver/Leaderboards.h"

namespace app {

namespace {

constexpr int kLeaderboardGlobalLimit = 50;
constexpr int kLeaderboardFriendsLimit = 10;
constexpr const char* kLeaderboardInviteMessage = "Come play this great game!";

// Without player data this names kingdom 0's board. Each fetch takes the id once as it starts, so
// the request goes to the board of the kingdom that is current at that moment.
std::string kingdomBoardId() {
    const Save::PlayerData* player = Database::PlayerData();
    return "kingdom-" + std::to_string(player ? player->KingdomID() : 0);
}

// Scores are 64-bit on the server and stars are int here, so an out-of-range score sticks at the
// nearest limit: 3000000000 gives 2147483647, where a bare cast would turn it negative.
int recordStars(std::int64_t score) {
    return static_cast<int>(std::clamp<std::int64_t>(
        score, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Two answers are awaited in turn, the session and then the records. Whatever goes wrong on the
// way ends in CompleteGlobal(true), so while the screen lives the global tab is built even without
// a server; a screen that has gone just ends the chain.
void ScreenLeaderboard::FetchLeaderboard() {
    // The callbacks can outlive the screen, so they hold this reference and ask it again each
    // time; a captured this would dangle once the object is destroyed.
    eng::Ref<ScreenLeaderboard> self(this);
    const std::string board = kingdomBoardId();
    withSession(
        [self, board](platform::GameServerClient&, const platform::GameSession& session) {
            ScreenLeaderboard* screen = self.get();
            if (!screen) return;
            auto* boards = screen->world().service<platform::LeaderboardClient>();
            if (!boards) {
                eng::Log::error("[ScreenLeaderboard] No leaderboard client: " + board +
                                " is not read");
                screen->CompleteGlobal(true);
                return;
            }
            boards->listLeaderboardRecords(session, board, {}, kLeaderboardGlobalLimit,
                                           [self](platform::LeaderboardListResult result) {
                                               if (ScreenLeaderboard* screen = self.get())
                                                   screen->onGlobalRecords(result);
                                           });
        },
        [self, board](const std::string& why) {
            ScreenLeaderboard* screen = self.get();
            if (!screen) return;
            eng::Log::info("[ScreenLeaderboard] " + board + " not read: " + why);
            screen->CompleteGlobal(true);
        });
}

void ScreenLeaderboard::onGlobalRecords(const platform::LeaderboardListResult& result) {
    if (!result.ok) {
        eng::Log::error("[ScreenLeaderboard] " + kingdomBoardId() + " not read: " + result.error);
        CompleteGlobal(true);
        return;
    }
    for (const platform::LeaderboardRecord& record : result.records) {
        eng::Log::info("Record for '" + record.username + "' score '" +
                       std::to_string(record.score) + "'");
        // The player is recognised by username, as no session reaches this method. The empty test
        // matters: before a name is known, a record with an empty username would otherwise equal
        // it and be marked as the player's.
        const bool mine =
            !GameServer::Username().empty() && record.username == GameServer::Username();
        // The server's record stands for the player; a second one is not added.
        if (mine && LeaderboardLists::HasPlayer(globalLeaderboard)) continue;
        globalLeaderboard.emplace_back(mine ? GameServer::PublicName : record.username,
                                       recordStars(record.score), mine, std::string());
    }
    CompleteGlobal(false);
}

// Both the failed and the successful read end here, and the flag changes nothing in the result.
// The order matters: bots and the player's row go in first, then the sort, so that
// PopulateLeaderboard is handed the finished list.
void ScreenLeaderboard::CompleteGlobal(bool failed) {
    (void)failed;
    if (globalBuilt_) return;
    KingdomSaveData* save = kingdomSave();
    const int stars = save ? save->Stars() : 0;
    LeaderboardLists::FillWithBotsGlobal(globalLeaderboard, LeaderboardLists::ManifestBots(),
                                         stars);
    std::string name, picture;
    playerName(name, picture);
    // Also after a failure part-way: the player's row comes once.
    LeaderboardLists::AddPlayerOnce(globalLeaderboard, name, stars, picture);
    LeaderboardLists::SortByScore(globalLeaderboard);
    PopulateLeaderboard(true);
}

// A chain of up to four requests: session, friends, their records, their display names. Each
// callback asks for the screen again, since it may go between any two answers. A failure before
// the names goes through fail and still builds the tab, from padding and the player's own row.
void ScreenLeaderboard::FetchLocalLeaderboard() {
    eng::Ref<ScreenLeaderboard> self(this);
    const std::string board = kingdomBoardId();
    // Captured by value down the chain, with its own copy of the reference and the board id,
    // because this function may have returned by the time an answer comes.
    auto fail = [self, board](const std::string& why) {
        ScreenLeaderboard* screen = self.get();
        if (!screen) return;
        eng::Log::info("[ScreenLeaderboard] Friends on " + board + " not read: " + why);
        screen->CompleteLocal(true);
    };
    withSession(
        [self, board, fail](platform::GameServerClient& client,
                            const platform::GameSession& session) {
            if (!self.get()) return;
            client.listFriends(session, [self, board, fail,
                                         session](platform::UsersResult friends) {
                ScreenLeaderboard* screen = self.get();
                if (!screen) return;
                if (!friends.ok) return fail(friends.error);
                std::vector<std::string> ids;
                for (const platform::UserInfo& user : friends.users)
                    ids.push_back(user.id);
                ids.push_back(session.userId);
                auto* boards = screen->world().service<platform::LeaderboardClient>();
                if (!boards) return fail("no leaderboard client");
                boards->listLeaderboardRecords(
                    session, board, ids, kLeaderboardFriendsLimit,
                    [self, fail, session](platform::LeaderboardListResult result) {
                        ScreenLeaderboard* screen = self.get();
                        if (!screen) return;
                        if (!result.ok) return fail(result.error);
                        std::vector<std::string> owners;
                        for (const platform::LeaderboardRecord& record : result.ownerRecords) {
                            eng::Log::info("Local Record for '" + record.username + "' score '" +
                                           std::to_string(record.score) + "'");
                            const bool mine = record.ownerId == session.userId;
                            if (mine && LeaderboardLists::HasPlayer(screen->localLeaderboard))
                                continue;
                            screen->localLeaderboard.emplace_back(
                                mine ? GameServer::PublicName : record.username,
                                recordStars(record.score), mine, std::string());
                            // Pushed in step with the cell above, and a skipped duplicate adds to
                            // neither, so owners[i] belongs to localLeaderboard[i] as long as the
                            // list was empty when the loop began. The name lookup below depends on
                            // this pairing.
                            owners.push_back(record.ownerId);
                        }
                        platform::GameServerClient* client = GameServer::Client();
                        if (owners.empty() || !client) return screen->CompleteLocal(false);
                        // Friends are shown by their display names where they have one.
                        client->getUsers(
                            session, owners, [self, owners](platform::UsersResult users) {
                                ScreenLeaderboard* screen = self.get();
                                if (!screen) return;
                                std::map<std::string, std::string> names;
                                if (users.ok)
                                    for (const auto& user : users.users)
                                        if (!user.displayName.empty())
                                            names[user.id] = user.displayName;
                                auto& list = screen->localLeaderboard;
                                // Has to run before CompleteLocal, which sorts the list and so
                                // breaks the match of indices. For owners {a, b} with a display
                                // name for b only, row 0 keeps its username and row 1 is renamed.
                                // The player's row keeps its public name.
                                for (std::size_t i = 0; i < owners.size() && i < list.size(); ++i)
                                    if (auto it = names.find(owners[i]);
                                        it != names.end() && !list[i].IsPlayer())
                                        list[i].setPlayerName(it->second);
                                screen->CompleteLocal(!users.ok);
                            });
                    });
            });
        },
        fail);
}

void ScreenLeaderboard::CompleteLocal(bool failed) {
    (void)failed;
    if (localBuilt_) return;
    LeaderboardLists::FillWithBotsLocal(localLeaderboard);
    std::string name, picture;
    playerName(name, picture);
    KingdomSaveData* save = kingdomSave();
    LeaderboardLists::AddPlayerOnce(localLeaderboard, name, save ? save->Stars() : 0, picture);
    LeaderboardLists::SortByScore(localLeaderboard);
    PopulateLeaderboard(false);
}

// --- the invitation ---

void ScreenLeaderboard::SendFBInvite() {
    PlayButtonClickSFX();
    platform::Facebook* sdk = FacebookSDK::Sdk();
    // Without a login this press only starts one. The handlers below answer with a prompt and send
    // no invitation, so the player has to press again once linked.
    if (!FacebookAccount::IsLoggedIn() || !sdk) {
        // Subscribed on the first such press only; repeated presses would otherwise stack
        // handlers.
        if (!fbSubscribed_) {
            fbSubscribed_ = true;
            subscribe(FacebookAccount::LoggedIn, [this] { FacebookLoggedInEventHandler(); });
            subscribe(FacebookAccount::Cancelled, [this] { FacebookLoginFailed(); });
            subscribe(FacebookAccount::Error,
                      [this](const std::string&) { FacebookLoginFailed(); });
        }
        // Raised before Login(), so an outcome reported during the call still counts. It also
        // keeps the handlers silent for logins that this screen did not ask for.
        fbWaiting_ = true;
        FacebookAccount::Login();
        return;
    }
    eng::Ref<ScreenLeaderboard> self(this);
    sdk->showAppRequest(
        kLeaderboardInviteMessage, [self](platform::FacebookAppRequestResult result) {
            eng::Log::info("[ScreenLeaderboard] Invitation answer: " + result.raw);
            if (!result.ok) return;
            // The newest request id replaces the one in the first slot, and an empty list is left
            // empty. This is game data, so it is updated even when the screen has gone; only the
            // save needs the screen, to reach its world.
            if (GameData* game = Database::GameData(); game && !game->InviteIds().empty()) {
                game->InviteIds()[0] = result.requestId;
                game->setIsDirty(true);
            }
            eng::Log::info("[ScreenLeaderboard] Invitation sent: " + result.requestId);
            if (ScreenLeaderboard* screen = self.get())
                if (Database* database = screen->world().service<Database>()) database->Save(false);
        });
}

// Lowered before the prompt opens, so one press gives at most one prompt however many login events
// follow.
void ScreenLeaderboard::FacebookLoggedInEventHandler() {
    if (!fbWaiting_) return;
    fbWaiting_ = false;
    ScreenPromptContinue::PromptMessage = I18n::GetString("settings_prompt_facebook_linked");
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

// Cancelling and failing share this handler and its message.
void ScreenLeaderboard::FacebookLoginFailed() {
    if (!fbWaiting_) return;
    fbWaiting_ = false;
    ScreenPromptContinue::PromptMessage = I18n::GetString("init_facebook_login_error");
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

}  // namespace app
