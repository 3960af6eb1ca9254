// A player's match profile, exchanged by the two phones at the start of an
// online match: name, user id, avatar look, truck (id and level, the tier
// derived from the level), the equipped recipes in slot order and the
// profile picture. The JSON keys are the member names the other phone sends;
// the picture stays in memory (a received profile has none: a path from the
// other phone is never loaded).
#pragma once

#include <string>
#include <vector>

#include "app/data/online/AccountRecipeData.h"
#include "app/data/save/TruckSaveData.h"

namespace app {

// The profile's avatar look.
struct AccountPlayerData {
    int OutfitID = -1;  // -1: no outfit worn
    bool FlagIsMale = false;
    int AvatarSkinColorID = 0;
    int AvatarHairColorID = 0;
    int AvatarHairStyleID = 0;
    int AvatarBrowStyleID = 0;
    int AvatarSecondaryHairStyleID = 0;
    int AvatarFacialHairStyleID = 0;
    std::string AvatarEyeColorID{};
    int AvatarMouthStyleID = 0;
    int AvatarFaceAccessoryID = 0;
    int AvatarShirtStyleID = 0;
    int AvatarShirtColorID = 0;
    int AvatarPantStyleID = 0;
    int AvatarPantColorID = 0;
    int AvatarShoeStyleID = 0;

    template <class V>
    void visitFields(V&& v) {
        v("flagIsMale", FlagIsMale);
        v("avatarSkinColorID", AvatarSkinColorID);
        v("avatarHairColorID", AvatarHairColorID);
        v("avatarHairStyleID", AvatarHairStyleID);
        v("avatarBrowStyleID", AvatarBrowStyleID);
        v("avatarSecondaryHairStyleID", AvatarSecondaryHairStyleID);
        v("avatarFacialHairStyleID", AvatarFacialHairStyleID);
        v("avatarEyeColorID", AvatarEyeColorID);
        v("avatarMouthStyleID", AvatarMouthStyleID);
        v("avatarFaceAccessoryID", AvatarFaceAccessoryID);
        v("avatarShirtStyleID", AvatarShirtStyleID);
        v("avatarShirtColorID", AvatarShirtColorID);
        v("avatarPantStyleID", AvatarPantStyleID);
        v("avatarPantColorID", AvatarPantColorID);
        v("avatarShoeStyleID", AvatarShoeStyleID);
        v("outfitID", OutfitID);
    }
};

struct AccountTruckData {
    int ID = 0;
    int Tier = 1;
    int Level = 1;

    static AccountTruckData FromLevel(int id, int level) {
        return {id, TruckSaveData::CalculateTier(level), level};
    }

    template <class V>
    void visitFields(V&& v) {
        v("id", ID);
        v("level", Level);
    }
    // The tier is not sent: a received profile derives it from the level.
    void DeriveTier() { Tier = TruckSaveData::CalculateTier(Level); }
};

struct AccountData {
    AccountPlayerData PlayerData;
    AccountTruckData Truck;
    std::string Name{};
    std::string UserID{};
    std::vector<AccountRecipeData> Recipes{};
    std::string ProfilePicture{};

    template <class V>
    void visitFields(V&& v) {
        v("name", Name);
        v("userID", UserID);
        v("playerData", PlayerData);
        v("truck", Truck);
        v("recipes", Recipes);
    }
};

}  // namespace app
