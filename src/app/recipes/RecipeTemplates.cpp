// Which firing animations a match needs and where they come from: one
// template per recipe, from the recipe's asset package, the stand-in when
// the package or the template is missing.
#include <algorithm>
#include <cctype>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/RecordPackage.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/recipes/RecipeDefaults.h"
#include "app/recipes/RecipeManager.h"
#include "app/recipes/RecipeSpine.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/world.h"

namespace app {

namespace {

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// When recipeLookup is set it replaces the database entirely, even if it finds nothing. Callers
// must handle a null result.
const RecipeData* RecipeManager::record(int id) const {
    if (recipeLookup) return recipeLookup(id);
    return Database::Recipes().get(id);
}

// The matchRecipes hook wins over everything else. Otherwise a two-player match joins both
// players' lists, and single player takes the current city's recipes for the zone in play.
// Duplicates may remain in the result, since LoadRecipeTemplate skips ids it already holds.
std::vector<AccountRecipeData> RecipeManager::recipesToLoad() const {
    if (context_->match.matchRecipes) return context_->match.matchRecipes();
    std::vector<AccountRecipeData> list;
    if (!context_->singlePlayer()) {
        // The local player's recipes, then the other player's.
        if (const PlayerManager* players = MatchContext::PlayersIn(world()))
            for (const PlayerPtr& player : {players->LocalPlayer(), players->OtherPlayer()})
                if (player)
                    list.insert(list.end(), player->AccountData().Recipes.begin(),
                                player->AccountData().Recipes.end());
        return list;
    }
    Save::PlayerData* player = Database::PlayerData();
    SinglePlayerCitySaveData* city = player ? player->GetCity() : nullptr;
    const SinglePlayerCityData* cityData = city ? city->ManifestData() : nullptr;
    // A missing save, city or manifest entry all end up here as a null cityData, giving an empty
    // list rather than a failure.
    if (!cityData) {
        eng::Log::warning("[RecipeManager](Initialize) No campaign city to take recipes from");
        return list;
    }
    return CityRecipesForZone(cityData->CityRecipes(), ConstantsApp::singlePlayerZoneId);
}

// Stores the template for one recipe id. Each failure logs and returns without an entry, so
// UniqueRecipePrefab later gives null for that id and animationFor falls back to
// recipeSpinePrefab.
void RecipeManager::LoadRecipeTemplate(const AccountRecipeData& data) {
    if (uniqueRecipePrefabs_.count(data.ID)) return;
    const RecipeData* recipe = record(data.ID);
    if (!recipe) {
        eng::Log::error("[RecipeManager](LoadRecipe) No recipe " + std::to_string(data.ID));
        return;
    }
    const std::string& name = recipe->AnimationAssetName();
    if (name == kStandInTemplateName && fpoRecipeAlreadyLoaded_) {
        uniqueRecipePrefabs_[data.ID] = uniqueRecipePrefabs_[fpoRecipeIndex_];
        return;
    }
    // The record's path goes through this check before the store sees it, and only the folder it
    // returns is opened. The lowercased path built below serves the log message alone.
    const RecordPackage::Checked checked =
        RecordPackage::Folder(recipe->AnimationAssetPath(), "recipe animation asset package");
    if (!checked) {
        eng::Log::error("[RecipeManager](LoadRecipe) Refused package path " +
                        std::string(kPackageFolder) + "/" + lower(recipe->AnimationAssetPath()));
        return;
    }
    const std::string& path = checked.folder;
    eng::AssetStore* store = world().service<eng::AssetStore>();
    // A world without an asset store is handled like a package that cannot be opened.
    std::shared_ptr<eng::AssetPackage> package = store ? store->openPackage(path) : nullptr;
    if (!package) {
        eng::Log::error("[RecipeManager](LoadRecipe) Cannot open asset package " + path);
        return;
    }
    // Recipes can share a package, so the list is searched by pointer to keep a single entry for
    // each one.
    if (std::find(recipeAssetBundles_.begin(), recipeAssetBundles_.end(), package) ==
        recipeAssetBundles_.end())
        recipeAssetBundles_.push_back(package);
    std::shared_ptr<const eng::Template> tmpl =
        package->contains(name) ? package->loadTemplate(name) : nullptr;
    if (!tmpl) {
        eng::Log::error("Loaded asset " + name + " is null from bundle path " + path);
        return;
    }
    uniqueRecipePrefabs_[data.ID] = tmpl;
    // This tests the name of the template that was loaded, not the name in the record.
    // fpoRecipeIndex_ holds a recipe id, the key under which the shared template can be found
    // again.
    if (tmpl->name == kStandInTemplateName) {
        fpoRecipeAlreadyLoaded_ = true;
        fpoRecipeIndex_ = data.ID;
    }
}

std::shared_ptr<const eng::Template> RecipeManager::UniqueRecipePrefab(int id) const {
    auto it = uniqueRecipePrefabs_.find(id);
    return it == uniqueRecipePrefabs_.end() ? nullptr : it->second;
}

RecipeSpine* RecipeManager::UniqueRecipeInstance(int id) const {
    auto it = uniqueRecipeInstances_.find(id);
    return it == uniqueRecipeInstances_.end() ? nullptr : it->second.get();
}

RecipeSpine* RecipeManager::animationFor(int id) {
    if (RecipeSpine* existing = UniqueRecipeInstance(id)) return existing;
    std::shared_ptr<const eng::Template> tmpl = UniqueRecipePrefab(id);
    if (!tmpl) tmpl = recipeSpinePrefab;
    eng::GameObject* object = eng::instantiate(world(), *tmpl, recipeAnimationCanvas);
    if (!object) {
        eng::Log::error("[RecipeManager](CreateRecipe) Cannot build the animation of recipe " +
                        std::to_string(id) + "; using the stand-in");
        object = eng::instantiate(world(), *StandInRecipeSpineTemplate(), recipeAnimationCanvas);
    }
    RecipeSpine* spine = object ? object->getComponent<RecipeSpine>() : nullptr;
    if (object && !spine) {
        eng::Log::warning("[RecipeManager](CreateRecipe) Template " + tmpl->name +
                          " has no RecipeSpine");
        // A component added here has only its default field values, such as the animation names
        // tier1 to tier3.
        spine = object->addComponent<RecipeSpine>();
    }
    if (!spine) return nullptr;
    // Drawn on the match canvas, under which it plays.
    if (!spine->gameObject().getComponent<eng::SkeletonGraphic>())
        spine->gameObject().addComponent<eng::SkeletonGraphic>()->setRaycastTarget(false);
    // Every spine receives the same background and tint, so they must be handed over before anyone
    // plays it. Later calls return the stored instance early and do not pass them again.
    spine->setRecipeBGSkeletonAnim(recipeBGSkeletonAnim);
    spine->setScreenTintImage(screenTintImage);
    uniqueRecipeInstances_[id] = spine;
    return spine;
}

}  // namespace app
