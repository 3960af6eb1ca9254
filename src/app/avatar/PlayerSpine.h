// The player's avatar on the figure rig: the component on the root of the
// "PlayerAvatar" template. It is dressed from a match profile's look,
// idles, cheers or claps, and serves on the battle stage: food lands on its
// tray while the player's matches fly food to it, then it serves the front
// customer, whose bite empties the tray.
//
// Without a rig (the results stage before the art is loaded, tests) every
// operation still records its state and the animation it asked for, so the
// serving flags the turn cycle waits on never hang on missing art: the serve
// then completes in the same call.
#pragma once

#include <functional>
#include <string>

#include "app/avatar/AvatarSpine.h"
#include "app/data/TileType.h"
#include "app/data/online/AccountData.h"

namespace app {

class CustomerSpine;

class PlayerSpine : public AvatarSpine {
public:
    static constexpr const char* kIdle = "customer_idle_1";
    static constexpr const char* kWinCheer = "cheer_2";
    static constexpr const char* kLoseClap = "clap_1";
    static constexpr const char* kBlink = "blink";
    static constexpr const char* kHoldIn = "player_food_hold_in";
    static constexpr const char* kHoldIdle = "player_food_hold_idle";
    static constexpr const char* kServe = "player_food_serve";
    static constexpr const char* kBiteEvent = "bite_tile";
    static constexpr int kPlateSize = 4;

    void SetCustomSkin(const AccountPlayerData& look);
    void SetupSkin(bool ignoreOutfit) override;
    void PlayPlayerIdle();
    void PlayWinCheer();
    void PlayLoseClap();
    void playBlink(bool play);

    // --- serving ---
    void PrepServeStart() { flagCanAddFood_ = true; }
    void PlayServeCustomerStart();
    void PlayServeCustomer(CustomerSpine* customer, std::function<void()> done, float speed);
    bool SetFoodAttachment(TileType type);
    void ClearFoodAttachments();
    bool FlagServing() const { return flagServing_; }
    int NumFoodOnPlate() const { return numFoodOnPlate_; }
    bool CanAddFood() const { return flagCanAddFood_; }

    const AccountPlayerData& look() const { return look_; }
    const std::string& animation() const { return animation_; }

    // Lets templates name the component "PlayerSpine" (once is enough).
    static void registerType();

private:
    void play(const char* name, bool loop);
    void onServeDone();

    AccountPlayerData look_;
    std::string animation_;
    bool flagServing_ = false;
    bool flagCanAddFood_ = false;
    int numFoodOnPlate_ = 0;
    TileType lastTileType_ = TileType::TileBlank;
};

}  // namespace app
