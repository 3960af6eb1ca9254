// Building a recipe for a match: its button and place beside the board,
// its scaled costs and the effect calls of its level.
#include "app/common/ConstantsApp.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeButton.h"
#include "app/recipes/RecipeSpine.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

// An effect without a handler is dropped here, so the result can be shorter than the sets; the
// others keep their order. A set without tiles still gives a call, with its tile left at the
// default.
std::vector<RecipeEffectCall> BindRecipeEffects(const RecipeEffectSets& sets) {
    std::vector<RecipeEffectCall> calls;
    for (const RecipeEffectSet& set : sets) {
        if (!RecipeEffectHasHandler(set.Effect())) continue;
        RecipeEffectCall call;
        call.effect = set.Effect();
        call.tiles = set.TileTypes();
        // The group's first tile is the one the effect works on.
        if (!call.tiles.empty()) call.tile = call.tiles.front();
        calls.push_back(std::move(call));
    }
    return calls;
}

// The only failure is a missing record, which gives null. The context's defaults must be filled
// before build, because build already asks the context for the mode, the tuning and the aspect
// ratio.
std::shared_ptr<Recipe> Recipe::Create(RecipeContextPtr context, const RecipeParts& parts) {
    if (!parts.record) {
        eng::Log::error("[Recipe](Recipe) No recipe record for id " +
                        std::to_string(parts.data.ID));
        return nullptr;
    }
    std::shared_ptr<Recipe> recipe(new Recipe());
    recipe->context_ = context ? std::move(context) : std::make_shared<RecipeContext>();
    // Every hook callable from here on; a context of no match's (made here
    // or left unfilled) gets the no-ops.
    recipe->context_->fillDefaults(nullptr);
    recipe->build(parts);
    return recipe;
}

// The button holds a plain pointer to its recipe and can outlive it. Detaching clears that
// pointer, so the button's own null checks take over.
Recipe::~Recipe() {
    if (app::RecipeButton* button = RecipeButton()) button->detachRecipe(this);
}

// Null when build had no world to make a button in, so each user of it checks first.
app::RecipeButton* Recipe::RecipeButton() const {
    return button_.get();
}
void Recipe::SetButtonState(RecipeState state) {
    if (app::RecipeButton* button = RecipeButton()) button->SetState(state);
}
RecipeSpine* Recipe::Spine() const {
    return spine_.get();
}

// The order matters: the plain fields come first because the button is set up from them, and the
// button comes before the costs so that even a recipe without tile types has one to show as
// Disabled.
void Recipe::build(const RecipeParts& parts) {
    record_ = parts.record;
    data_ = parts.data;
    slot_ = parts.slot;
    owner_ = parts.owner;
    spine_ = parts.spine;
    boardFx_ = parts.boardFxTemplate;
    numSinglePlayerUses_ = parts.singlePlayerUses;
    disableInput_ = false;

    // The button.
    eng::GameObject* object = nullptr;
    // A template wins over the plain button. Without a world no button is made and the recipe is
    // built all the same.
    if (parts.world && parts.buttonTemplate)
        object = eng::instantiate(*parts.world, *parts.buttonTemplate, parts.canvas);
    else if (parts.world) {
        object = parts.world->createUIObject("RecipeButton", parts.canvas);
        object->rectTransform()->setSizeDelta({220, 220});
    }
    if (object) {
        app::RecipeButton* button = object->getComponent<app::RecipeButton>();
        if (!button) {
            // The plain button gets its behaviour here; only a template
            // that lacks it is a fault of the template.
            if (parts.buttonTemplate)
                eng::Log::warning("[Recipe](Recipe) The button template has no RecipeButton");
            button = object->addComponent<app::RecipeButton>();
        }
        button_ = button;
    }
    const std::vector<TileType>& types = TileTypes();
    if (types.empty()) {
        eng::Log::error("Recipe tile types missing. Recipe must have at least 1 tile cost.");
        // Without a cost the recipe would be full from the start: it stays
        // Disabled for the whole match.
        broken_ = true;
    }
    app::RecipeButton* button = RecipeButton();
    // A recipe without an owner counts as the opponent's.
    const bool local = owner_ && owner_->IsLocal();
    if (button) {
        // Init has to come before placeButton and SetState: both depend on the owner's side and
        // the recipe pointer it stores.
        button->Init(types.empty() ? TileType::TileBlank : types.front(), data_.Tier(), local,
                     data_.ID, slot_, this);
        const int tier = data_.Tier();
        // Tiers 1 and 2 have their own sprite, and any other value takes the third. An empty name
        // falls back to the context's default sprite.
        std::string icon = tier == 2   ? record_->tier2Sprite
                           : tier == 1 ? record_->tier1Sprite
                                       : record_->tier3Sprite;
        if (icon.empty()) icon = context_->defaultRecipeSprite;
        button->SetImageSprite(icon);
        placeButton(parts.canvas);
        // In single-player a recipe with uses left starts Ready, with no tiles to collect first.
        const bool usable = context_->singlePlayer() && numSinglePlayerUses_ > 0;
        button->SetState(usable ? RecipeState::Ready : RecipeState::NotReady);
    }
    if (broken_) {
        // Disabled has no look of its own, so the frame keeps the one set just above. Returning
        // here leaves the costs, click actions and effects unset.
        if (button) button->SetState(RecipeState::Disabled);
        return;
    }

    // The total is scaled from the record's own total, not added up from the scaled costs of the
    // tile types.
    const float m = costMultiplier();
    SetTileActivationCosts(record_->ActivationCosts(), m);
    totalTilesNeeded_ = RoundHalfEven(static_cast<double>(m * record_->TotalActivationCost()));
    AddOnClickActions();
    recipeEffects_ = BindRecipeEffects(record_->GetEffectSets(data_.Level));
    // Comes last, when the costs and effect calls are in place.
    Reset();
}

// Lays the slots out in a row. On a 1080-wide canvas with a 220-wide button, the local player's
// slot 0 in a two-player match sits at 330 - 540 = -210 and later slots go right. The opponent's,
// and those of single-player, start at 210 and go left. The y stays as the template set it.
void Recipe::placeButton(eng::GameObject* canvas) {
    app::RecipeButton* button = RecipeButton();
    eng::RectTransform* rect = button ? button->rectTransform() : nullptr;
    if (!rect) return;
    const eng::RectTransform* area = canvas ? canvas->rectTransform() : nullptr;
    const float W = area ? area->size().x : 0;
    const float w = rect->size().x;
    const float y = rect->anchoredPosition().y;
    const bool local = owner_ && owner_->IsLocal();
    const bool rightwards = local && !context_->singlePlayer();
    const float x0 = rightwards ? 1.5f * w - 0.5f * W : 0.5f * W - 1.5f * w;
    const float sign = rightwards ? 1.0f : -1.0f;
    // Without an aspect hook 9:16 is assumed. A ratio within the tablet range, bounds included,
    // takes the tablet spacing and resets the button's scale to 1.
    const float aspect = context_->match.aspectRatio ? context_->match.aspectRatio() : 0.5625f;
    float spacing = RecipeButtonOffset;
    if (aspect >= ConstantsApp::AspectRatioTabletMin &&
        aspect <= ConstantsApp::AspectRatioTableMax) {
        spacing = RecipeButtonOffsetTablet;
        button->transform().setLocalScale(eng::Vec3{1, 1, 1});
    }
    button->SetPosition(x0 + sign * spacing * static_cast<float>(slot_), y);
}

// Goes by the recipe's level; any level other than 2 or 3 leaves the costs as recorded.
float Recipe::costMultiplier() const {
    const RemoteGameplayData& tuning = context_->tuning();
    if (data_.Level == 3) return tuning.ActivationCostMultiplierTier3();
    if (data_.Level == 2) return tuning.ActivationCostMultiplierTier2();
    return 1;
}

}  // namespace app
