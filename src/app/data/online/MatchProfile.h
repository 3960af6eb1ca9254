// This phone's match profile as the opening handshake sends it, built from
// the save at that moment: the avatar look, the truck assigned to the
// current kingdom with its level, that truck's recipes in list order with
// their levels, the server user id and the name given.
#pragma once

#include <string>

#include "app/data/online/AccountData.h"

namespace app {

namespace Save {
class PlayerData;
}

struct MatchProfile {
    static AccountPlayerData Look(const Save::PlayerData& save);
    // Look, truck and recipes stay at their defaults without a save.
    static AccountData FromSave(const std::string& name, const std::string& userId);
    // The current kingdom's truck and its recipes; nothing without a truck.
    static void KingdomTruck(Save::PlayerData& save, AccountData& data);
};

}  // namespace app
