// The full-screen intro while a campaign level loads (SINGLE_PLAYER_PLAY_FROM_MENU
// from the level confirm, SINGLE_PLAYER_PLAY_FROM_GAMEPLAY from a finished
// level): the city's four flag colours sweeping in, the title with the city
// and zone, a loading tip and a back button. It prepares what the level's
// match needs (the level, its move limit, the local player, and a match
// that is never online), asks the shell to load the level after 3.5 s of
// game time, and once the shell reports the level loaded sweeps out and
// raises OnSinglePlayerTransitionOut, on which the shell starts the match.
//
// Back leaves for the hub only while the load has not been asked for: once
// the gameplay scene is on its way the button and the back key do nothing.
// A level whose move limit is not positive plays the default limit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/match/Player.h"
#include "engine/event.h"
#include "engine/math.h"
#include "pw/screens/Screen.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace app {

namespace Grid {
class LevelData;
}

class ScreenSinglePlayerTransition : public pw::Screen {
public:
    static constexpr int kDefaultMoveLimit = 30;
    static constexpr float TIMER_DURATION_GAMEPLAY = 3.5f;
    static constexpr const char* TIMER_KEY_GAMEPLAY = "to-gameplay";
    static constexpr const char* LOAD_TIP_PREFIX = "loading_tip_";
    static constexpr std::array<const char*, 16> LOAD_TIP_STRINGS = {
        "1",  "5",  "6",  "10", "13", "15", "16", "17",
        "19", "20", "21", "22", "23", "24", "25", "27"};
    static constexpr float kInSeconds = 0.8f;
    static constexpr float kOutSeconds = 0.5f;

    static inline PlayerPtr LocalPlayer;
    static inline int MoveLimit = kDefaultMoveLimit;
    static inline bool TransitionFromGameplay = false;
    // Cleared when the screen is destroyed.
    static inline eng::Event<> OnSinglePlayerTransitionOut;

    eng::Label* kingdomText = nullptr;
    eng::Label* loadingTipText = nullptr;
    eng::Button* backButton = nullptr;
    eng::Image* cityMap = nullptr;                      // the city's region map, under the title
    std::array<eng::Image*, 4> flags{};                 // the transition's four colour bands
    std::array<std::vector<eng::Color>, 4> flagColors;  // by city id

    // The intro's look by city (the shell's table): 4 for an unknown city.
    static int TransitionNumber(int cityId);
    // The level's move limit; the default for none or one not above 0.
    static int MoveLimitOf(const Grid::LevelData& level);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void OnClickClose() override { OnClickBack(); }

    void OnClickBack();
    void GoToGameplay();
    void TransitionOut();

    bool LoadAsked() const { return loadAsked_; }
    const std::string& Tip() const { return tip_; }
    int Number() const { return number_; }

    static void registerType();

private:
    enum class Phase { In, Idle, Out, Done };
    void setTip();
    void placeFlags(float p, float dir);

    Phase phase_ = Phase::In;
    float phaseTime_ = 0;
    float waited_ = 0;
    bool loadAsked_ = false;
    bool left_ = false;
    int number_ = 4;
    std::string tip_;
    eng::Vec2 titleHome_{}, backHome_{};
};

}  // namespace app
