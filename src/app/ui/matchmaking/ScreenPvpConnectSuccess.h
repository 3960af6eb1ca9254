// The versus screen, shown for two seconds once a match is set: both names,
// both portraits (the opponent's is the picture the search screen's reel
// landed on), then the move to the gameplay scene (MATCHMAKING_TO_GAMEPLAY).
// Each portrait's frame shows that player's avatar in its look: the local
// one from the player record, the other's from its match profile; a
// player's Facebook picture (the other phone's looked up by its server
// account) takes the chef's place.
#pragma once

#include <string>

#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
class PictureHandle;
class SkeletonAnimation;
}  // namespace eng

namespace app {

class PlayerSpine;
struct AccountPlayerData;

class ScreenPvpConnectSuccess : public pw::Screen {
public:
    static constexpr const char* TIMER_KEY_GAMEPLAY = "to-gameplay";
    static constexpr float TIMER_DURATION_GAMEPLAY = 2.0f;
    // Read and cleared at the first frame.
    static inline std::string OpponentProfileSprite;

    eng::Label* localPlayerText = nullptr;
    eng::Label* otherPlayerText = nullptr;
    eng::Image* playerPortrait = nullptr;
    eng::Image* otherPortrait = nullptr;
    eng::GameObject* playerAvatarParent = nullptr;
    eng::GameObject* otherAvatarParent = nullptr;
    // The two halves of the backdrop: each comes in, then idles.
    eng::SkeletonAnimation* topBackgroundGraphic = nullptr;
    eng::SkeletonAnimation* bottomBackgroundGraphic = nullptr;
    eng::GameObject* playerTruckParent = nullptr;
    eng::GameObject* opponentTruckParent = nullptr;
    // The two name frames slide in from the sides.
    eng::GameObject* playerFrame = nullptr;
    eng::GameObject* opponentFrame = nullptr;
    static constexpr float kFrameSlide = 850;
    static constexpr float kFrameSlideSeconds = 0.7f;

    void start() override;
    void update() override;
    void onDestroy() override;
    PlayerSpine* playerAvatar() const { return playerAvatar_; }
    PlayerSpine* otherAvatar() const { return otherAvatar_; }
    void GoToGameplay();
    void CancelTimers();
    void PrimeToClose() { CancelTimers(); }
    // The opponent's Facebook picture, in place of its chef.
    void ShowOpponentPicture(const eng::PictureHandle& picture);

    static void registerType();

private:
    PlayerSpine* makeAvatar(eng::GameObject* parent, eng::Image* portrait,
                            const AccountPlayerData& look, bool mirrored);

    void fetchOpponentPicture(const std::string& userId);
    void placeTrucks();
    void playBackground();

    bool gone_ = false;
    float frameTime_ = -1;
    float playerFrameX_ = 0, opponentFrameX_ = 0;
    PlayerSpine* playerAvatar_ = nullptr;
    PlayerSpine* otherAvatar_ = nullptr;
};

}  // namespace app
