// How a player is made: from a match profile, from a rejoin snapshot, or as
// a computer opponent with a random profile; and its part of a snapshot.
#include <algorithm>
#include <vector>

#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/match/Player.h"
#include "pw/random/Random.h"

namespace app {

namespace {

constexpr int kMaxComputerTruckId = 13;

// Draws from the default session, the same one the computer opponent's own rolls use.
int between(int min, int max) {
    return pw::Random::randomInt(min, max, pw::Random::kDefaultSession);
}

// The tier of the recipe that comes with the local player's truck in the
// current kingdom; 1 when any part is missing.
int localDefaultRecipeTier() {
    Save::PlayerData* save = Database::PlayerData();
    const KingdomSaveData* kingdom = save ? save->GetKingdom() : nullptr;
    if (!kingdom) return 1;
    const TruckData* truck = Database::Trucks().get(kingdom->AssignedTruckID());
    const RecipeData* recipe = truck ? Database::Recipes().get(truck->DefaultRecipeID()) : nullptr;
    const RecipeSaveData* saved = recipe ? recipe->SaveData() : nullptr;
    return saved ? saved->Tier() : 1;
}

// Taken from the world of the local player's current kingdom, so the opponent's truck level
// follows that player's progress. Without a save, a kingdom or its world record it is 1.
int computerTruckLevel() {
    Save::PlayerData* save = Database::PlayerData();
    const KingdomSaveData* kingdom = save ? save->GetKingdom() : nullptr;
    const WorldData* world = kingdom ? kingdom->ManifestData() : nullptr;
    return world ? world->AITruckLevel() : 1;
}

AccountPlayerData randomLook() {
    AccountPlayerData look;
    // Decides the outfit on the last line: with c = 7 OutfitID is -1, with c = 5 a second draw
    // between 4 and 10 picks one.
    const int c = between(0, 9);
    look.FlagIsMale = pw::Random::randomObject(std::vector<bool>{true, false});
    look.AvatarSkinColorID = between(1, 4);
    look.AvatarHairColorID = between(1, 4);
    look.AvatarHairStyleID = between(1, 5);
    look.AvatarSecondaryHairStyleID = between(0, 4);
    look.AvatarFacialHairStyleID = between(0, 3);
    look.AvatarEyeColorID = pw::Random::randomObject(
        std::vector<std::string>{"blue", "lightblue", "brown", "lightbrown", "green"});
    look.AvatarMouthStyleID = between(1, 3);
    look.AvatarFaceAccessoryID = between(3, 5);
    // Depends on FlagIsMale, so the flag has to be drawn before this line. The two ranges do not
    // overlap: 1 to 8 when it is true, 9 to 16 when it is false.
    look.AvatarShirtStyleID = look.FlagIsMale ? between(1, 8) : between(9, 16);
    look.AvatarShirtColorID = between(0, 4);
    look.AvatarPantStyleID = between(1, 11);
    look.AvatarPantColorID = between(16, 23);
    look.AvatarShoeStyleID = between(1, 27);
    look.OutfitID = c > 5 ? -1 : between(4, 10);
    return look;
}

}  // namespace

// The name, id and picture are kept as given; truck, recipes and look are drawn at random.
// Initialize then handles the result like any other match profile.
Player::Player(const std::string& name, const std::string& userId,
               const std::string& profilePicture, bool isLocal, PlayerControlType control)
    : score_(this) {
    Initialize(RandomComputerProfile(name, userId, profilePicture), isLocal, control);
}

Player::Player(const app::AccountData& data, bool isLocal, PlayerControlType control)
    : score_(this) {
    Initialize(data, isLocal, control);
}

Player::Player(const Network::PlayerData& data, bool isLocal, PlayerControlType control)
    : score_(this) {
    InitializeFromReconnect(data, isLocal, control);
}

Player::~Player() = default;

// One drawn number, level, is both the tier given to the recipes and how many there are. At level
// 3 the opponent has its truck's default recipe and two random ones, all at 3.
app::AccountData Player::RandomComputerProfile(const std::string& name, const std::string& userId,
                                               const std::string& profilePicture) {
    std::vector<int> candidates;
    for (const auto& [id, truck] : Database::Trucks())
        if (id <= kMaxComputerTruckId) candidates.push_back(id);
    // Without a candidate the id is 0. If no truck has that id, the first recipe also gets id 0.
    const int truckId = candidates.empty() ? 0 : pw::Random::randomObject(candidates);
    const int truckLevel = computerTruckLevel();

    // The clamp keeps the lower bound within 1 to 3, so it cannot pass the upper one. A local tier
    // of 2 gives a draw between 2 and 3; a tier of 5 is cut to 3 and gives 3.
    const int level = between(std::clamp(localDefaultRecipeTier(), 1, 3), 3);
    std::vector<AccountRecipeData> recipes;
    const TruckData* truck = Database::Trucks().get(truckId);
    recipes.emplace_back(truck ? truck->DefaultRecipeID() : 0, level);
    std::vector<int> recipeIds;
    for (const auto& [id, record] : Database::Recipes())
        recipeIds.push_back(id);
    // Starts at 1 because the truck's default recipe already holds the first place. Picks are not
    // checked against earlier ones, so the same recipe can come up twice.
    for (int i = 1; i < level; ++i)
        recipes.emplace_back(recipeIds.empty() ? 0 : pw::Random::randomObject(recipeIds), level);

    app::AccountData data;
    data.Name = name;
    data.UserID = userId;
    data.ProfilePicture = profilePicture;
    data.PlayerData = randomLook();
    data.Truck = AccountTruckData::FromLevel(truckId, truckLevel);
    data.Recipes = std::move(recipes);
    return data;
}

// Leaves the player without recipes, tiles or seasonings. Only the profile is stored here;
// CreateRecipes later fills the slots from accountData_.Recipes.
void Player::Initialize(const app::AccountData& data, bool isLocal, PlayerControlType control) {
    accountData_ = data;
    score_ = app::Score(this);
    isLocal_ = isLocal;
    controlType_ = control;
    recipes_ = {};
    driven_ = {};
    tileInventory_.clear();
    seasonings_.clear();
    turnHasBeenReset_ = false;
}

// Restores a player in the middle of a match. Unlike Initialize it takes score and inventories
// from the snapshot, so PrepareForRejoinedMatch has to follow it; PrepareForMatch would clear them
// again.
void Player::InitializeFromReconnect(const Network::PlayerData& data, bool isLocal,
                                     PlayerControlType control) {
    isLocal_ = isLocal;
    accountData_ = data.accountData;
    accountData_.Truck.DeriveTier();
    controlType_ = control;
    // A fresh score comes first, so that the snapshot's total is not added to an older one. The
    // same amount then goes to the GetLikes objective, which is tracked apart from the total: a
    // score of 120 sets out with 120 in both.
    score_ = app::Score(this);
    score_.Add(data.score);
    score_.UpdateObjective(SinglePlayerObjectiveType::GetLikes, data.score);
    // The snapshot comes from the other phone: the chance goes through the
    // clamping setter like every other write.
    setCascadeChance(data.cascadeChance);
    tileInventory_ = data.tileInventory;
    seasonings_ = data.seasonInventory;
    SeasoningSpawnChance = data.seasoningSpawnChance;
    // Kept so that the turn count, and the cascade draws that depend on it,
    // stay in step with the other phone after a further rejoin.
    TurnsDone = std::max(0, data.turnsCompleted);
    // Slots are not part of the snapshot. CreateRecipes makes them anew from the restored profile.
    recipes_ = {};
    driven_ = {};
}

// The counterpart of InitializeFromReconnect, which reads back each field written here. A new
// field has to be added in both places. Whether the player is local and who controls it are left
// out, since the reader passes them in for its own side.
Network::PlayerData Player::ToNetworkData() const {
    Network::PlayerData data;
    data.score = score_.Total();
    data.tileInventory = tileInventory_;
    data.seasonInventory = seasonings_;
    data.accountData = accountData_;
    data.cascadeChance = cascadeChance_;
    data.seasoningSpawnChance = SeasoningSpawnChance;
    data.turnsCompleted = TurnsDone;
    return data;
}

}  // namespace app
