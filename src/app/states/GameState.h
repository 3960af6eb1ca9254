// Base of every scene root. When a root is created it tells the application
// root which kind of scene is now current (Main::GameStateEnum, the former
// value kept in Main::PreviousGameStateEnum) and which kind of match it
// belongs to (Main::PlayerMode), both read through the overridable answers.
// The base answers Init and None.
#pragma once

#include "app/common/GameStateEnum.h"
#include "app/common/PlayerMode.h"
#include "engine/component.h"

namespace app {

class GameState : public eng::Component {
public:
    virtual app::GameStateEnum GameStateEnum() const { return app::GameStateEnum::Init; }
    virtual app::PlayerMode PlayerMode() const { return app::PlayerMode::None; }

    // Creation step: records this root's kinds on Main.
    void awake() override;
};

// The message of a second root of a kind that allows one at a time.
inline constexpr const char* kOnlyOneRootMessage =
    "Only one instance of this component can be instantiated at a time.";

}  // namespace app
