// The scene shown until the game's own start-up takes over: a button that
// counts taps and recolours the background, to try a backend by hand.
#pragma once

#include "engine/component.h"

namespace eng {
class GameObject;
class Image;
class Label;
class World;
}  // namespace eng

namespace qg {

class TapCounter : public eng::Component {
public:
    void bind(eng::Label* count, eng::Image* background);
    void tap();
    int taps() const { return taps_; }

private:
    eng::Label* count_ = nullptr;
    eng::Image* background_ = nullptr;
    int taps_ = 0;
};

// Canvas/{Background, Count, TapButton/Label} and an EventSystem root, both
// persistent; the canvas sorts above the game's own interface.
eng::GameObject* buildDemoScene(eng::World& world);

}  // namespace qg
