// The campaign map's friends panel: how far the player and the player's
// game-server friends have come in the campaign, read from the server's
// "1p-followers" board (a cleared level writes its place there), with a
// Facebook button that links the account or, once linked, invites friends.
// It slides up into view and back down on its buttons.
//
// Without Facebook it shows the player alone at level 0 and offers the
// link; with Facebook it reads the player's and the friends' records once,
// on its first frame. More records than rows show the first rows only.
// Each row shows its user's Facebook picture once the graph has answered
// (asked one user at a time), the default picture until then or without one.
// Every answer and Facebook handler is held through the panel, so a panel
// closed while a read or a log-in is under way is never touched.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class GameObject;
class Image;
class Label;
}  // namespace eng
namespace platform {
struct GameSession;
struct LeaderboardListResult;
struct UsersResult;
}  // namespace platform

namespace app {

class Display1PLeaderboard : public eng::Component {
public:
    static constexpr const char* kBoardId = "1p-followers";
    static constexpr int kRecordLimit = 4;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr const char* kInviteMessage = "Come play this great game!";

    struct Row {
        eng::GameObject* container = nullptr;
        eng::Image* marker = nullptr;
        eng::Image* picture = nullptr;
        eng::Label* name = nullptr;
        eng::Label* score = nullptr;
    };

    eng::GameObject* leaderboardRect = nullptr;  // the part that slides
    eng::GameObject* inviteContainer = nullptr;
    eng::GameObject* openButton = nullptr;  // the tab, hidden while open
    eng::Label* facebookButtonText = nullptr;
    std::vector<std::string> playerIndicatorSprites{"icons/icon_like", "icons/icon_heart"};
    std::vector<Row> rows;
    float openY = -660;
    float closedY = -1170;

    void start() override;
    void update() override;

    void OnClickOpenLeaderboard();
    void OnClickCloseLeaderboard();
    void SendInvite();
    void FetchLeaderboard();

    // The answers, in the order the fetch asks.
    void OnFriends(const platform::GameSession& session, const platform::UsersResult& friends);
    void OnRecords(const platform::GameSession& session,
                   const platform::LeaderboardListResult& result);
    void OnUsers(const platform::UsersResult& users);

    int ShownRows() const;
    // The Facebook ids still to ask a picture for, by row.
    const std::vector<std::string>& FacebookIds() const { return facebookIds_; }
    bool Open() const { return target_ == openY; }
    bool Sliding() const { return sliding_; }

    static void registerType();

private:
    void showRow(std::size_t i, bool own, const std::string& name, const std::string& score);
    void FacebookLoggedInEventHandler();
    void FacebookLoginFailed();
    void slideTo(float y);
    // Asks the graph for the picture of row `row` onwards, one at a time.
    void SetPlayerProfile(std::size_t row);

    std::vector<std::string> ownerIds_;     // of the shown rows, in order
    std::vector<std::string> usernames_;    // likewise
    std::vector<std::string> facebookIds_;  // likewise; "" for none
    bool facebookSubscribed_ = false;
    bool facebookWaiting_ = false;
    bool sliding_ = false;
    float slideFrom_ = 0;
    float target_ = 0;
    float slideTime_ = 0;
};

}  // namespace app
