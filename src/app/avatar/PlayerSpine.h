// The least the shell needs of the avatar on its rig: the component on the
// root of the "PlayerAvatar" template, which the results stage dresses and
// animates. It remembers the look and the looping animation it was asked
// for. The rig, its skins and its animations replace this.
#pragma once

#include <string>

#include "app/network/AccountData.h"
#include "engine/component.h"

namespace app {

class PlayerSpine : public eng::Component {
public:
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kWinCheer = "win_cheer";
    static constexpr const char* kLoseClap = "lose_clap";

    void SetCustomSkin(const AccountPlayerData& look) { look_ = look; }
    void PlayPlayerIdle() { animation_ = kIdle; }
    void PlayWinCheer() { animation_ = kWinCheer; }
    void PlayLoseClap() { animation_ = kLoseClap; }

    const AccountPlayerData& look() const { return look_; }
    const std::string& animation() const { return animation_; }

    // Lets templates name the component "PlayerSpine" (once is enough).
    static void registerType();

private:
    AccountPlayerData look_;
    std::string animation_;
};

}  // namespace app
