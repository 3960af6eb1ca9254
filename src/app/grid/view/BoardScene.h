// What the board view, the recipes and the stage ask of the gameplay scene
// around the board: a screen shake of one transform and the end-of-match
// stinger. The gameplay root implements it and hands itself to the view
// with the board (VisualGrid::SetScene); a board without a scene (tests,
// the replay tool) neither shakes nor plays the stinger.
#pragma once

namespace eng {
class Transform;
}

namespace app {

class BoardScene {
public:
    virtual ~BoardScene() = default;
    // Shakes the target for duration seconds; a null target stops a shake.
    virtual void Screenshake(eng::Transform* target, float duration, float magnitude,
                             float dampingSpeed) = 0;
    virtual void PlayEndStinger() = 0;
};

}  // namespace app
