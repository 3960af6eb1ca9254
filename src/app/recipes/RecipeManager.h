// The gameplay scene's recipe controller, one per match. It loads the
// firing-animation templates of the recipes that can appear in the match
// from their asset packages ("AssetBundles/<path>"), creates each player's
// recipes with their buttons and shared animation objects, flies a trail
// from every popped tile to the recipe that can still use it, shows the
// recipe texts during a firing and switches the local buttons off while a
// recipe runs.
//
// Scene parts left unset (canvases, background skeleton, tint, labels,
// templates) are made with plain defaults on creation. A recipe whose
// package or template is missing gets the stand-in animation, so a match
// never waits on one. The gameplay roots call Initialize on their first
// frame, before the players create their recipes.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/grid/view/BoardTrails.h"
#include "app/match/MatchRecipes.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeHooks.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/template.h"
#include "engine/component.h"
#include "engine/curve.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace app {

class RecipeSpine;
class VisualGrid;

class RecipeManager : public eng::Component, public BoardTrails, public MatchRecipes {
public:
    static constexpr const char* kStandInTemplateName = "FPORecipeSpine";
    static constexpr const char* kPackageFolder = "AssetBundles";
    enum TrailColour { Yellow = 0, Orange, Red, Green, Pink, kTrailColourCount };

    static RecipeManager* Instance() { return instance_; }

    // Scene parts (made in awake when left null).
    eng::GameObject* recipeCanvas = nullptr;
    eng::GameObject* recipeAnimationCanvas = nullptr;
    eng::GameObject* bottomGridCanvas = nullptr;
    std::shared_ptr<const eng::Template> recipePrefab;  // null: a plain button
    eng::SkeletonAnimation* recipeBGSkeletonAnim = nullptr;
    eng::Image* screenTintImage = nullptr;
    std::shared_ptr<const eng::Template> recipeSpinePrefab;  // null: the stand-in
    std::shared_ptr<const eng::Template> specialBoardFXSpinePrefab;
    std::array<std::shared_ptr<const eng::Template>, kTrailColourCount> trailTemplates;
    float trailPathDuration = 0.6f;
    eng::AnimationCurve trailPathAnimCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::Label* nameLabel = nullptr;
    eng::Label* effectTextLabel = nullptr;
    eng::AnimationCurve scaleTextUpCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve scaleTextDownCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    std::string vegFont = "Fonts/veg", meatFont = "Fonts/meat", grainFont = "Fonts/grain",
                dairyFont = "Fonts/dairy", candyFont = "Fonts/candy", normalFont = "Fonts/normal";
    std::string defaultFPORecipeSprite = "recipes/fpo_recipe";
    // The static record of a recipe id (the database's by default).
    std::function<const RecipeData*(int)> recipeLookup;
    // The turn cycle's hand-over waiting for the last trail.
    std::function<void()> onActiveTrailsFinish;

    ~RecipeManager() override;
    void awake() override;
    void onDestroy() override;

    // Loads the match's animation templates and hooks the recipe events.
    virtual void Initialize();
    bool initialized() const { return initialized_; }

    // The hooks every recipe of this match shares; set them before
    // Initialize (empty ones get the defaults there).
    RecipeContext& Context() { return *context_; }
    const RecipeContextPtr& ContextPtr() const { return context_; }

    void LoadRecipeTemplate(const AccountRecipeData& data);
    RecipePtr CreateRecipe(RecipeOwner* owner, const AccountRecipeData& data, int slot,
                           int singlePlayerUses);
    // CreateRecipe for the player, put in its slot.
    void Equip(Player& player, const AccountRecipeData& data, int slot, int uses) override;

    void CreateTileRecipeTrail(TileType type, eng::Vec3 worldStart) override;
    bool HasActiveTrails() const override { return !activeTrails_.empty(); }
    void setOnActiveTrailsFinish(std::function<void()> done) override {
        onActiveTrailsFinish = std::move(done);
    }
    std::size_t ActiveTrailCount() const { return activeTrails_.size(); }
    int trailsStarted() const { return trailsStarted_; }

    void ShowRecipeText(const std::string& text, TileType type);
    void ShowRecipeEffectText(const std::string& text);
    const std::string& GetFontMaterialByType(TileType type) const;
    const std::string& NameLabelFont() const { return nameLabelFont_; }
    const std::string& EffectLabelFont() const { return effectLabelFont_; }

    void DisableRecipeButtons();
    void EnableRecipeButtons();
    void BeginTutorialStep();
    void CompleteTutorialStep();

    eng::GameObject* BottomGridCanvas() const { return bottomGridCanvas; }
    const std::string& NormalFont() const { return normalFont; }
    const std::string& DefaultFPORecipeSprite() const { return defaultFPORecipeSprite; }
    const std::vector<RecipePtr>& LocalPlayerRecipes() const { return localPlayerRecipes_; }
    const std::vector<RecipePtr>& RemotePlayerRecipes() const { return remotePlayerRecipes_; }
    // The loaded template of a recipe id, or null.
    std::shared_ptr<const eng::Template> UniqueRecipePrefab(int id) const;
    RecipeSpine* UniqueRecipeInstance(int id) const;
    const std::vector<std::shared_ptr<eng::AssetPackage>>& RecipeAssetBundles() const {
        return recipeAssetBundles_;
    }

private:
    void ensureParts();
    std::vector<AccountRecipeData> recipesToLoad() const;
    const RecipeData* record(int id) const;
    RecipeSpine* animationFor(int id);
    void setTutorialOrder(int canvasOrder);
    eng::Routine TweenTileRecipeTrail(eng::Ref<eng::GameObject> trail, eng::Vec3 start,
                                      eng::Vec3 end);
    eng::Routine TweenRecipeText(float delay, float stay, eng::Label* label);
    void runText(eng::Label* label, float delay, float stay);

    static inline RecipeManager* instance_ = nullptr;

    RecipeContextPtr context_ = std::make_shared<RecipeContext>();
    int trailsStarted_ = 0;
    std::map<int, std::shared_ptr<const eng::Template>> uniqueRecipePrefabs_;
    std::map<int, eng::Ref<RecipeSpine>> uniqueRecipeInstances_;
    std::vector<std::shared_ptr<eng::AssetPackage>> recipeAssetBundles_;
    std::vector<RecipePtr> localPlayerRecipes_;
    std::vector<RecipePtr> remotePlayerRecipes_;
    std::vector<eng::Ref<eng::GameObject>> activeTrails_;
    std::map<const eng::Label*, eng::RoutineHandle> textRoutines_;
    std::string nameLabelFont_, effectLabelFont_;
    bool fpoRecipeAlreadyLoaded_ = false;
    int fpoRecipeIndex_ = 0;
    bool initialized_ = false;
};

}  // namespace app
