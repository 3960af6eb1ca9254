// The local player's own row on the kingdom leaderboard after a two-player
// match: an overlay that stands in for the player's real row while it
// counts the kingdom's stars up from the total before the match (one star
// per pulse of its star, a claim sound each), then slides to where the
// player's row will show, raises CountUpFinished and, when the screen has
// scrolled the list there, vanishes in a poof and destroys itself. A match
// that earned no star shows the old total and goes straight to the slide.
// Everything runs on the row's own frames, so it stops when it is destroyed.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/event.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace app {

class UserLeaderboardRow : public eng::Component {
public:
    // Written by the two-player end screen when it opens; read by the row's
    // intro when the leaderboard opens after that match.
    static inline int PreviousStarsValue = 0;

    static constexpr float kRowHeight = 190.0f;
    static constexpr float kStartDelay = 0.75f;  // before the first star
    static constexpr float kStarPulse = 0.3f;    // one pass of the star's pulse
    static constexpr float kMoveTime = 0.75f;
    static constexpr float kPoofTime = 0.4f;

    enum class Phase { Placed, Waiting, Counting, Moving, Holding, Poof };

    // The count-up and the slide have ended; the screen scrolls its list.
    eng::Event<> CountUpFinished;

    eng::Label* starsText = nullptr;
    eng::Label* nameText = nullptr;
    eng::Image* profileImage = nullptr;
    eng::GameObject* starCountAnimation = nullptr;  // the pulsing star
    eng::GameObject* poofAnimation = nullptr;       // the puff it leaves in
    eng::CanvasGroup* leaderboardRowCanvasGroup = nullptr;
    eng::AnimationCurve easeInCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);

    void start() override;
    void update() override;

    // Sets the row with its top `pStartY` below its parent's top and starts
    // the count; the slide then ends with its top `pEndY` below.
    void BeginTweenIn(float pStartY, float pEndY);
    void PlayAnimationOut();
    // Top inset of the row in its parent.
    void SetTopInset(float y);

    Phase phase() const { return phase_; }
    int CurrentStars() const { return currentStars; }
    int NumStarsEarned() const { return numStarsEarned; }

    static void registerType();

private:
    void showStars();
    void pulseStar(float t);
    void startMove();

    Phase phase_ = Phase::Placed;
    float elapsed_ = 0;
    int numStarsEarned = 0;
    int currentStars = 0;
    float startY = 0;
    float endY = 0;
};

}  // namespace app
