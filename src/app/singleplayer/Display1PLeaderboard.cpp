/*
 * Shows the player and their friends by campaign level in a sliding panel, with a button that
 * links Facebook or sends an invitation. The data arrives in a chain of requests, each started by
 * the answer to the one before: session, friends, leaderboard records, user details, then pictures
 * one by one. Each answer may come after the panel is gone, so the callbacks hold a Ref and test
 * it before they touch the panel. The rows, ownerIds_ and facebookIds_ share one index, which ties
 * a later answer to its row. The slide runs separately in update.
 */
#include "app/singleplayer/Display1PLeaderboard.h"

#include <algorithm>
#include <map>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/save/GameData.h"
#include "app/network/FacebookAccount.h"
#include "app/network/FacebookPictures.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GameServer.h"
#include "app/network/SessionCall.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/facebook/Facebook.h"
#include "platform/gameserver/Leaderboards.h"

namespace app {

namespace {

// The score is shown as the level reached, put into the translated text.
std::string friendsLevelText(const std::string& score) {
    return I18n::GetStringFormat("leaderboard_top_level", {score});
}

// The player's row: the server's name for the player, else "You" (offline
// there is none).
std::string playerName() {
    if (!GameServer::Username().empty()) return GameServer::Username();
    if (!GameServer::PublicName.empty()) return GameServer::PublicName;
    return I18n::GetString("game_likes_you");
}

}  // namespace

void Display1PLeaderboard::start() {
    if (eng::GameObject* panel = leaderboardRect)
        if (eng::RectTransform* rect = panel->rectTransform()) {
            // The panel is put in its closed place directly, without a slide.
            target_ = closedY;
            rect->setAnchoredPosition({rect->anchoredPosition().x, closedY});
        }
    // The rows stay hidden until there is something to show; if a request on the way to the
    // records fails, they remain so and only the log tells why.
    for (Row& row : rows)
        if (row.container) row.container->setActive(false);
    if (FacebookAccount::IsLoggedIn()) {
        if (facebookButtonText) facebookButtonText->setText(I18n::GetString("button_invite"));
        FetchLeaderboard();
        return;
    }
    // Without a Facebook login nothing is requested: the player stands alone at level 0, and the
    // button offers to link the account.
    showRow(0, true, playerName(), "0");
    if (inviteContainer) inviteContainer->setActive(true);
    if (facebookButtonText) facebookButtonText->setText(I18n::GetString("settings_link_facebook"));
}

void Display1PLeaderboard::showRow(std::size_t i, bool own, const std::string& name,
                                   const std::string& score) {
    // The template's rows are all there is room for.
    if (i >= rows.size()) return;
    Row& row = rows[i];
    if (row.container) row.container->setActive(true);
    // The first indicator sprite marks the player's own row, the second everyone else's. With too
    // few sprites the marker keeps the one it has.
    const std::size_t look = own ? 0 : 1;
    if (row.marker && look < playerIndicatorSprites.size())
        row.marker->setSprite(playerIndicatorSprites[look]);
    if (row.name) row.name->setText(name);
    if (row.score) row.score->setText(friendsLevelText(score));
    if (row.picture && !Database::DefaultProfilePicture().empty())
        row.picture->setSprite(Database::DefaultProfilePicture());
}

int Display1PLeaderboard::ShownRows() const {
    int n = 0;
    // Counts by each container's own active flag, so the result doesn't depend on whether the
    // panel around the rows is active.
    for (const Row& row : rows)
        n += row.container && row.container->activeSelf() ? 1 : 0;
    return n;
}

void Display1PLeaderboard::FetchLeaderboard() {
    eng::Ref<Display1PLeaderboard> self(this);
    withSession(
        [self](platform::GameServerClient& client, const platform::GameSession& session) {
            // If the panel went away while the session was being obtained, the friends aren't
            // requested at all.
            if (!self.get()) return;
            client.listFriends(session, [self, session](platform::UsersResult friends) {
                if (Display1PLeaderboard* panel = self.get()) panel->OnFriends(session, friends);
            });
        },
        [self](const std::string& why) {
            if (self.get()) eng::Log::info("[Display1PLeaderboard] Not read: " + why);
        });
}

void Display1PLeaderboard::OnFriends(const platform::GameSession& session,
                                     const platform::UsersResult& friends) {
    if (!friends.ok) {
        eng::Log::info("[Display1PLeaderboard] Friends not read: " + friends.error);
        return;
    }
    std::vector<std::string> ids;
    for (const platform::UserInfo& user : friends.users)
        ids.push_back(user.id);
    // The player's own id joins the friends' ids, so that the player's record comes back in the
    // same list.
    ids.push_back(session.userId);
    auto* boards = world().service<platform::LeaderboardClient>();
    if (!boards) {
        eng::Log::info("[Display1PLeaderboard] No leaderboard to read");
        return;
    }
    eng::Ref<Display1PLeaderboard> self(this);
    // The session is copied into the callback because OnRecords needs it again, for the player's
    // id and for the user request.
    boards->listLeaderboardRecords(session, kBoardId, ids, kRecordLimit,
                                   [self, session](platform::LeaderboardListResult result) {
                                       if (Display1PLeaderboard* panel = self.get())
                                           panel->OnRecords(session, result);
                                   });
}

void Display1PLeaderboard::OnRecords(const platform::GameSession& session,
                                     const platform::LeaderboardListResult& result) {
    const std::string& playerId = session.userId;
    if (!result.ok) {
        eng::Log::info("[Display1PLeaderboard] " + std::string(kBoardId) +
                       " not read: " + result.error);
        return;
    }
    std::vector<platform::LeaderboardRecord> records = result.ownerRecords;
    // The last record received takes the top row: A, B, C is shown as C, B, A.
    std::reverse(records.begin(), records.end());
    // Emptied before refilling, so that entry i belongs to row i of this answer and not of an
    // earlier one.
    ownerIds_.clear();
    usernames_.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const platform::LeaderboardRecord& record = records[i];
        eng::Log::info("[Display1PLeaderboard] Record for '" + record.username + "' score '" +
                       std::to_string(record.score) + "'");
        // With 3 rows and 5 records, the last two are logged but neither shown nor looked up
        // later.
        if (i >= rows.size()) continue;  // no row left for it
        ownerIds_.push_back(record.ownerId);
        usernames_.push_back(record.username);
        showRow(i, record.ownerId == playerId, record.username, std::to_string(record.score));
    }
    // No record yet: the player at level 0, named as the server knows it.
    if (records.empty()) showRow(0, true, playerName(), "0");
    // Fewer than two records means that there is at most one person on the board, so the
    // invitation is shown.
    if (inviteContainer) inviteContainer->setActive(records.size() < 2);
    eng::Log::info("[Display1PLeaderboard] " + std::to_string(ShownRows()) + " rows");
    platform::GameServerClient* client = GameServer::Client();
    // With no records there are no owners to look up, and the row filled above keeps its name.
    if (ownerIds_.empty() || !client) return;
    eng::Ref<Display1PLeaderboard> self(this);
    client->getUsers(session, ownerIds_, [self](platform::UsersResult users) {
        if (Display1PLeaderboard* panel = self.get()) panel->OnUsers(users);
    });
}

// Rows go by their display names where the users have one, and show the
// Facebook pictures of those with a Facebook id.
void Display1PLeaderboard::OnUsers(const platform::UsersResult& users) {
    // On failure the rows keep the usernames that came with the records.
    if (!users.ok) return;
    // Looked up by id, so the order of the answer doesn't matter and an absent user just leaves
    // the row as it is. The pointers refer into the answer and are good only during this call.
    std::map<std::string, const platform::UserInfo*> byId;
    for (const platform::UserInfo& user : users.users)
        byId[user.id] = &user;
    // One slot for each owner, all empty at first; an empty id means that the row has no Facebook
    // picture to fetch.
    facebookIds_.assign(ownerIds_.size(), std::string());
    for (std::size_t i = 0; i < ownerIds_.size() && i < rows.size(); ++i) {
        auto it = byId.find(ownerIds_[i]);
        if (it == byId.end()) continue;
        const platform::UserInfo& user = *it->second;
        if (rows[i].name)
            rows[i].name->setText(user.displayName.empty() ? user.username : user.displayName);
        facebookIds_[i] = user.facebookId;
    }
    // Starts the picture chain, which goes on by itself from the first row.
    SetPlayerProfile(0);
}

// Fetches one picture at a time, skipping rows without a Facebook id, and calls itself for the
// next row when the answer is in. With ids only in rows 1 and 3, a start at 0 fetches row 1, then
// row 3, then stops.
void Display1PLeaderboard::SetPlayerProfile(std::size_t row) {
    while (row < facebookIds_.size() && facebookIds_[row].empty())
        ++row;
    if (row >= facebookIds_.size()) return;
    eng::Ref<Display1PLeaderboard> self(this);
    FacebookPictures::Fetch(world(), facebookIds_[row], [self, row](eng::PictureHandle picture) {
        Display1PLeaderboard* panel = self.get();
        if (!panel) return;
        if (picture && row < panel->rows.size() && panel->rows[row].picture) {
            panel->rows[row].picture->setSprite(picture.name());
            eng::Log::info("[Display1PLeaderboard] Row " + std::to_string(row) +
                           " shows its Facebook picture");
        }
        // Outside the check on the picture, so that one failed fetch doesn't end the chain for the
        // rows below.
        panel->SetPlayerProfile(row + 1);
    });
}

void Display1PLeaderboard::OnClickOpenLeaderboard() {
    // The open button is hidden while the panel is open and returns as soon as closing starts,
    // before the slide has ended.
    if (openButton) openButton->setActive(false);
    slideTo(openY);
}

void Display1PLeaderboard::OnClickCloseLeaderboard() {
    if (openButton) openButton->setActive(true);
    slideTo(closedY);
}

void Display1PLeaderboard::slideTo(float y) {
    eng::RectTransform* rect = leaderboardRect ? leaderboardRect->rectTransform() : nullptr;
    if (!rect) return;
    // Starting from the present position lets a slide be reversed halfway without a jump.
    slideFrom_ = rect->anchoredPosition().y;
    target_ = y;
    slideTime_ = 0;
    sliding_ = true;
}

void Display1PLeaderboard::update() {
    if (!sliding_) return;
    eng::RectTransform* rect = leaderboardRect ? leaderboardRect->rectTransform() : nullptr;
    // Without a panel to move the slide is given up, so update goes back to its early return.
    if (!rect) {
        sliding_ = false;
        return;
    }
    slideTime_ += world().time().deltaTime;
    const float p = std::clamp(slideTime_ / kSlideSeconds, 0.0f, 1.0f);
    // Out fast, a touch past, back.
    const float q = p - 1;
    // Gives 0 at p = 0 and 1 at p = 1. Halfway, q is -0.5 and the result 1 + 0.25 * 0.2 = 1.05, so
    // a slide from 0 to 100 stands at 105 there and then settles back.
    const float eased = 1 + q * q * (2.4f * q + 1.4f);
    rect->setAnchoredPosition(
        {rect->anchoredPosition().x, slideFrom_ + (target_ - slideFrom_) * eased});
    if (p < 1) return;
    // Sets the exact target, so that no rounding from the curve remains.
    rect->setAnchoredPosition({rect->anchoredPosition().x, target_});
    sliding_ = false;
}

// One button with two uses: without a login or an SDK it starts the login, otherwise it sends the
// invitation. A login doesn't go on to an invitation by itself; that takes another tap.
void Display1PLeaderboard::SendInvite() {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    if (!FacebookAccount::IsLoggedIn() || !sdk) {
        // Subscribed once, through the panel: they go with it.
        if (!facebookSubscribed_) {
            // Set before subscribing, so that repeated taps don't add handlers again and each
            // event is handled once.
            facebookSubscribed_ = true;
            subscribe(FacebookAccount::LoggedIn, [this] { FacebookLoggedInEventHandler(); });
            subscribe(FacebookAccount::Cancelled, [this] { FacebookLoginFailed(); });
            subscribe(FacebookAccount::Error,
                      [this](const std::string&) { FacebookLoginFailed(); });
        }
        // The account's events can also come from a login started elsewhere; this flag limits the
        // handlers to answers this panel is waiting for. It is set before Login, in case the
        // answer comes during that call.
        facebookWaiting_ = true;
        FacebookAccount::Login();
        return;
    }
    eng::Ref<Display1PLeaderboard> self(this);
    sdk->showAppRequest(kInviteMessage, [self](platform::FacebookAppRequestResult result) {
        eng::Log::info("[Display1PLeaderboard] Invitation answer: " + result.raw);
        if (!result.ok) return;
        // The request id overwrites the first slot of the list; a list without slots stays as it
        // is, and nothing is marked for saving.
        if (GameData* game = Database::GameData(); game && !game->InviteIds().empty()) {
            game->InviteIds()[0] = result.requestId;
            game->setIsDirty(true);
        }
        eng::Log::info("[Display1PLeaderboard] Invitation sent: " + result.requestId);
        // The id is recorded even if the panel has gone, but the save at this point needs the
        // panel to reach the world's database.
        if (Display1PLeaderboard* panel = self.get())
            if (Database* database = panel->world().service<Database>()) database->Save(false);
    });
}

void Display1PLeaderboard::FacebookLoggedInEventHandler() {
    if (!facebookWaiting_) return;
    // Cleared at once, so that one login attempt leads to one prompt.
    facebookWaiting_ = false;
    if (facebookButtonText) facebookButtonText->setText(I18n::GetString("button_invite"));
    // The message goes in before the flow is dispatched, so that it is in place when the prompt
    // opens.
    ScreenPromptContinue::PromptMessage = I18n::GetString("settings_prompt_facebook_linked");
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

// Handles both a cancelled login and an error. The button's text is left alone, so it still offers
// to link the account.
void Display1PLeaderboard::FacebookLoginFailed() {
    if (!facebookWaiting_) return;
    facebookWaiting_ = false;
    ScreenPromptContinue::PromptMessage = I18n::GetString("init_facebook_login_error");
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void Display1PLeaderboard::registerType() {
    eng::ComponentRegistry::add<Display1PLeaderboard>(
        "Display1PLeaderboard",
        [](Display1PLeaderboard& panel, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "leaderboardRect", panel.leaderboardRect);
            bindRef(ctx, f, "inviteContainer", panel.inviteContainer);
            bindRef(ctx, f, "facebookButtonText", panel.facebookButtonText);
            bindRef(ctx, f, "openButton", panel.openButton);
            // The present value serves as the default, so a template can leave out the sprites and
            // both slide positions.
            panel.playerIndicatorSprites =
                f.value("playerIndicatorSprites", panel.playerIndicatorSprites);
            panel.openY = f.value("openY", panel.openY);
            panel.closedY = f.value("closedY", panel.closedY);
            // Each row: its container and the container's Marker, Name, Score.
            const std::vector<std::string> paths = f.value("rows", std::vector<std::string>{});
            // The number of paths in the template sets how many rows the board can show. The list
            // gets its full size before its members are bound, because growing it later could move
            // them.
            panel.rows.resize(paths.size());
            for (std::size_t i = 0; i < paths.size(); ++i) {
                Row& row = panel.rows[i];
                ctx.bind(paths[i], row.container);
                ctx.bind(paths[i] + "/Marker", row.marker);
                ctx.bind(paths[i] + "/Picture", row.picture);
                ctx.bind(paths[i] + "/Name", row.name);
                ctx.bind(paths[i] + "/Score", row.score);
            }
            Display1PLeaderboard* self = &panel;
            wireClick(ctx, f, "openButton", [self] { self->OnClickOpenLeaderboard(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickCloseLeaderboard(); });
            wireClick(ctx, f, "facebookButton", [self] { self->SendInvite(); });
        });
}

}  // namespace app
