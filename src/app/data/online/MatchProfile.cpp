/*
 * Builds the local player's match profile: name and user id from the caller, then the look, then
 * the kingdom's truck with its recipes from the save. What the save can't supply keeps the
 * defaults of AccountData, so a profile comes back even without a save. The picture is not filled
 * in here.
 */
#include "app/data/online/MatchProfile.h"

#include "app/data/Database.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"

namespace app {

// Copies field by field, so a new look field needs a line here as well as in visitFields, or it
// keeps its default.
AccountPlayerData MatchProfile::Look(const Save::PlayerData& save) {
    AccountPlayerData look;
    look.FlagIsMale = save.FlagIsMale();
    look.AvatarSkinColorID = save.AvatarSkinColorID();
    look.AvatarHairColorID = save.AvatarHairColorID();
    look.AvatarHairStyleID = save.AvatarHairStyleID();
    look.AvatarBrowStyleID = save.AvatarBrowStyleID();
    look.AvatarSecondaryHairStyleID = save.AvatarSecondaryHairStyleID();
    look.AvatarFacialHairStyleID = save.AvatarFacialHairStyleID();
    look.AvatarEyeColorID = save.AvatarEyeColorID();
    look.AvatarMouthStyleID = save.AvatarMouthStyleID();
    look.AvatarFaceAccessoryID = save.AvatarFaceAccessoryID();
    look.AvatarShirtStyleID = save.AvatarShirtStyleID();
    look.AvatarShirtColorID = save.AvatarShirtColorID();
    look.AvatarPantStyleID = save.AvatarPantStyleID();
    look.AvatarPantColorID = save.AvatarPantColorID();
    look.AvatarShoeStyleID = save.AvatarShoeStyleID();
    look.OutfitID = save.OutfitID();
    return look;
}

AccountData MatchProfile::FromSave(const std::string& name, const std::string& userId) {
    AccountData data;
    data.Name = name;
    data.UserID = userId;
    Save::PlayerData* save = Database::PlayerData();
    if (!save) return data;
    data.PlayerData = Look(*save);
    KingdomTruck(*save, data);
    return data;
}

// Appends to data.Recipes, so it expects an empty list. Without a truck the profile keeps truck id
// 0 at level 1 and no recipes.
void MatchProfile::KingdomTruck(Save::PlayerData& save, AccountData& data) {
    const KingdomSaveData* kingdom = save.GetKingdom();
    const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
    if (!truck) return;
    data.Truck = AccountTruckData::FromLevel(truck->ID(), truck->Level());
    for (int id : truck->RecipeIDs()) {
        const RecipeData* recipe = Database::Recipes().get(id);
        const RecipeSaveData* saved = recipe ? recipe->SaveData() : nullptr;
        // A recipe without data or a save record goes in at level 1 instead of being skipped: a
        // fired recipe is named by its slot, and a gap would move the later ones up.
        data.Recipes.emplace_back(id, saved ? saved->Level() : 1);
    }
}

}  // namespace app
