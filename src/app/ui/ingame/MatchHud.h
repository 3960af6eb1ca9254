// The match HUD laid over the gameplay scene's match canvas: the likes
// meter at the top (two-player kinds), the move-timer bar above the board,
// the menu button in the top-left corner, the emote button and bubbles,
// the online reconnecting banner (two-player kinds) and the screen pulse
// over everything. Each part is handed to the
// controller that drives it; the controllers keep working without it (the
// tests build them bare).
//
// Positions are in the 1080 x 1920 portrait screen, from the edges so that
// taller and shorter screens keep the corners.
#pragma once

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app {

class LikeMeter;
class TurnTimer;

struct MatchHudParts {
    eng::GameObject* root = nullptr;
    eng::GameObject* likeMeter = nullptr;
    eng::GameObject* timerBar = nullptr;
    eng::GameObject* menuButton = nullptr;
    eng::GameObject* emotes = nullptr;
    eng::GameObject* reconnecting = nullptr;
    eng::GameObject* pulse = nullptr;
};

MatchHudParts BuildMatchHud(eng::World& world, eng::GameObject* matchCanvas, LikeMeter* meter,
                            TurnTimer* timer);

}  // namespace app
