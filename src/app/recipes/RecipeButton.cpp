/*
 * Builds a recipe's button and shows the recipe's state on it. ensureParts first completes the
 * parts; Init then adds the fill bar and stores the owner's side, the slot, the timer name and the
 * recipe, which SetPosition and SetState rely on. The recipe is held by a plain pointer that can
 * turn null, and without it the button acts as in a two-player match on the opponent's turn.
 * SetState is where the look, the clickability and the refill offer change together.
 */
#include "app/recipes/RecipeButton.h"

#include <algorithm>

#include "app/common/ConstantsEvent.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeDefaults.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/world.h"
#include "pw/scheduling/Timer.h"

namespace app {

namespace {

eng::Color fillColour(RecipeButton::FillColour colour) {
    switch (colour) {
        case RecipeButton::Green:
            return {0.3f, 0.8f, 0.2f, 1};
        case RecipeButton::Red:
            return {0.9f, 0.15f, 0.1f, 1};
        case RecipeButton::Pink:
            return {1, 0.45f, 0.8f, 1};
        case RecipeButton::Yellow:
            return {1, 0.85f, 0.2f, 1};
        default:
            return {1, 0.55f, 0.1f, 1};
    }
}

// Picks the bar's template as well as its tint. A type outside the five foods shares Orange with
// grain.
RecipeButton::FillColour colourOf(TileType type) {
    switch (type) {
        case TileType::TileDairy:
            return RecipeButton::Yellow;
        case TileType::TileMeat:
            return RecipeButton::Red;
        case TileType::TileGrain:
            return RecipeButton::Orange;
        case TileType::TileVeg:
            return RecipeButton::Green;
        case TileType::TileCandy:
            return RecipeButton::Pink;
        default:
            return RecipeButton::Orange;
    }
}

// Null both when the child is missing and when it lacks the component; callers then make the part
// themselves.
template <class T>
T* partNamed(eng::GameObject* root, const char* name) {
    eng::GameObject* child = root->findChild(name);
    return child ? child->getComponent<T>() : nullptr;
}

// The parts made in code, laid out in the button's 220-unit square: a glow
// behind the frame while ready, the tier's frame, the icon on its plate, the
// diamond refill badge at the top-right corner and the charge bar across
// the frame's lower rim.
constexpr eng::Vec2 kGlowSize{300, 300};
constexpr eng::Color kGlowTint{1, 0.85f, 0.4f, 1};
constexpr float kFrameSide = 220;
constexpr eng::Vec2 kIconSize{140, 140};
constexpr eng::Vec2 kIconAt{0, 10};
constexpr eng::Vec2 kMarkerSize{72, 72};
// Centred at 80 and 72 wide, the badge reaches 80 + 36 = 116, six units past the frame's edge at
// 110.
constexpr eng::Vec2 kMarkerAt{80, 80};
constexpr eng::Vec2 kBarSize{176, 36};
// With a height of 36 the bar spans -104 to -68, just inside the frame's lower edge at -110.
constexpr eng::Vec2 kBarAt{0, -86};
// Leaves six units of the track visible on each side of the fill.
constexpr eng::Vec2 kFillSize{164, 24};

void place(eng::GameObject* part, eng::Vec2 size, eng::Vec2 at = {}) {
    eng::RectTransform& rect = part->ensureRectTransform();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
}

// With hit false the image takes no part in hit tests, so decoration can't catch a click meant for
// the button.
eng::Image* artImage(eng::GameObject* part, const char* sprite, bool hit) {
    auto* image = part->addComponent<eng::Image>();
    image->setSprite(sprite);
    image->setRaycastTarget(hit);
    return image;
}

}  // namespace

// The child named "Fill" is tried before a search for just any image, because the bar made in code
// has an image on its track too, and that one must not be taken. The Filled type is what makes the
// fill amount visible.
void RecipeButtonFillBar::awake() {
    if (!fillBar) fillBar = partNamed<eng::Image>(&gameObject(), "Fill");
    if (!fillBar) fillBar = gameObject().getComponentInChildren<eng::Image>(true);
    if (!fillBar) fillBar = gameObject().addComponent<eng::Image>();
    fillBar->setType(eng::Image::Type::Filled);
}

void RecipeButton::awake() {
    ensureParts();
}

// Each part is taken from its field, else from the named child, else made. Existing children are
// reused, so a template may bring only some of the parts and a second run adds no duplicates.
void RecipeButton::ensureParts() {
    eng::GameObject* root = &gameObject();
    root->ensureRectTransform();
    eng::World& w = world();
    auto child = [&](const char* name) {
        eng::GameObject* found = root->findChild(name);
        return found ? found : w.createUIObject(name, root);
    };
    if (!button) button = root->getComponent<eng::Button>();
    if (!button) button = root->addComponent<eng::Button>();
    if (!shadow) shadow = partNamed<eng::Image>(root, "Shadow");
    if (!shadow) {
        eng::GameObject* glow = child("Shadow");
        place(glow, kGlowSize);
        shadow = artImage(glow, "ui/glow", false);
        shadow->setColor(kGlowTint);
    }
    if (!buttonSkeletonGraphic)
        buttonSkeletonGraphic = partNamed<eng::SkeletonAnimation>(root, "Frame");
    if (!buttonSkeletonGraphic) {
        eng::GameObject* frame = child("Frame");
        place(frame, {kFrameSide, kFrameSide});
        buttonSkeletonGraphic = frame->addComponent<eng::SkeletonAnimation>();
    }
    // A frame without valid data gets the built-in skeleton. Init sets the skin, and start listens
    // for finished animations, only on a valid one.
    if (!buttonSkeletonGraphic->valid())
        buttonSkeletonGraphic->setSkeletonData(RecipeFrameSkeleton());
    // A frame of our own making is drawn; a template's brings its own look.
    if (!buttonSkeletonGraphic->gameObject().getComponent<eng::SkeletonGraphic>())
        buttonSkeletonGraphic->gameObject().addComponent<eng::SkeletonGraphic>();
    if (!recipeImage) recipeImage = partNamed<eng::Image>(root, "Icon");
    if (!recipeImage) {
        eng::GameObject* icon = child("Icon");
        place(icon, kIconSize, kIconAt);
        // The sprite comes later through SetImageSprite.
        recipeImage = icon->addComponent<eng::Image>();
    }
    // A badge found by name or made here starts hidden; one already assigned to the field keeps
    // the state its template gave it.
    if (!UnlockWithDiamdondsGraphic) {
        UnlockWithDiamdondsGraphic = root->findChild("RefillMarker");
        if (!UnlockWithDiamdondsGraphic) {
            UnlockWithDiamdondsGraphic = child("RefillMarker");
            place(UnlockWithDiamdondsGraphic, kMarkerSize, kMarkerAt);
            artImage(UnlockWithDiamdondsGraphic, "icons/icon_diamond", false);
        }
        UnlockWithDiamdondsGraphic->setActive(false);
    }
}

// Init must have run by now: the transition event is reached through the recipe. Without a recipe
// or an event the button doesn't follow the turns.
void RecipeButton::start() {
    if (buttonSkeletonGraphic && buttonSkeletonGraphic->valid()) {
        subscribe(buttonSkeletonGraphic->state().onComplete, this,
                  &RecipeButton::AnimationComplete);
    }
    if (eng::Event<bool>* transition =
            recipe_ ? recipe_->Context().match.playerTransition : nullptr)
        subscribe(*transition, this, &RecipeButton::OnEventPlayerTransition);
}

RecipeButton::~RecipeButton() = default;

// The timer is known by name, not owned, so it has to be stopped by hand or it could fire for a
// destroyed button. The name is empty if Init never ran.
void RecipeButton::onDestroy() {
    if (!timerName_.empty()) pw::Timer::stop(timerName_);
    stopAllRoutines();
}

// Called once per button, since each call adds another fill bar.
void RecipeButton::Init(TileType type, int tier, bool ownerIsLocal, int recipeId, int slot,
                        Recipe* recipe) {
    ownerIsLocal_ = ownerIsLocal;
    if (buttonSkeletonGraphic && buttonSkeletonGraphic->valid())
        buttonSkeletonGraphic->skeleton().setSkin(tier == 3   ? "frame_t3"
                                                  : tier == 2 ? "frame_t2"
                                                              : "frame_t1");
    const FillColour colour = colourOf(type);
    eng::GameObject* bar = nullptr;
    if (const auto& tmpl = fillBarTemplates[colour])
        bar = eng::instantiate(world(), *tmpl, &gameObject());
    if (!bar) {
        // A dark track with the bar in the food's colour filling it.
        bar = world().createUIObject("FillBar", &gameObject());
        place(bar, kBarSize, kBarAt);
        artImage(bar, "ui/bar_bg", false);
        eng::GameObject* fill = world().createUIObject("Fill", bar);
        place(fill, kFillSize);
        artImage(fill, "recipes/fill_bar", false)->setColor(fillColour(colour));
    }
    recipeFillBar_ = bar->getComponent<RecipeButtonFillBar>();
    // Added after the "Fill" child exists, because the component looks for that child when it
    // awakes.
    if (!recipeFillBar_) recipeFillBar_ = bar->addComponent<RecipeButtonFillBar>();
    // Recipe 7 gives "player_recipe_frame_charge_7" or "opponent_recipe_frame_charge_7". The side
    // is part of the name so that stopping one player's timer leaves the other's alone when both
    // have the same recipe.
    timerName_ = (ownerIsLocal ? "player_recipe_frame_charge_" : "opponent_recipe_frame_charge_") +
                 std::to_string(recipeId);
    recipeSlot_ = slot;
    recipe_ = recipe;
}

bool RecipeButton::singlePlayer() const {
    return recipe_ && recipe_->Context().singlePlayer();
}
bool RecipeButton::turnOwnerIsLocal() const {
    return recipe_ && recipe_->Context().turnOwnerIsLocal();
}

eng::Image* RecipeButton::FillImage() const {
    return recipeFillBar_ ? recipeFillBar_->FillBar() : nullptr;
}

// Does nothing before Init, when there is no bar yet.
void RecipeButton::SetFill(float amount) {
    if (eng::Image* image = FillImage()) image->setFillAmount(amount);
}

// Remembers the on-screen place and then parks the button if it isn't its owner's turn: a local
// button for x = -210 goes to -1210, an opponent's for 210 goes to 1210. The stored position is
// never the parked one.
void RecipeButton::SetPosition(float x, float y) {
    onScreenPosition_ = {x, y};
    offScreenPositionX_ = ownerIsLocal_ ? -kOffScreenOffset : kOffScreenOffset;
    if (!onOwnersTurn()) x += offScreenPositionX_;
    rectTransform()->setAnchoredPosition({x, y});
}

void RecipeButton::SetImageSprite(const std::string& sprite) {
    if (recipeImage) recipeImage->setSprite(sprite);
}

void RecipeButton::SetLockedGraphic(bool shown) {
    if (UnlockWithDiamdondsGraphic) UnlockWithDiamdondsGraphic->setActive(shown);
}

// The position is read first and written back once, with only y changed, so a parked button keeps
// its off-screen x whatever state it enters.
void RecipeButton::SetState(RecipeState state) {
    eng::Vec2 position = rectTransform()->anchoredPosition();
    auto look = [&](bool shadowOn, float iconAlpha, bool barShown, float y) {
        if (shadow) shadow->gameObject().setActive(shadowOn);
        if (recipeImage) recipeImage->setColor({1, 1, 1, iconAlpha});
        if (recipeFillBar_) recipeFillBar_->gameObject().setActive(barShown);
        position.y = y;
    };
    switch (state) {
        case RecipeState::Disabled:
            // Leaves icon, glow, bar and height as the previous state set them.
            button->setInteractable(false);
            break;
        case RecipeState::NotReady:
            button->setInteractable(false);
            look(false, 0.5f, true, NotReadyPosY);
            break;
        case RecipeState::Ready:
            // On the opponent's turn the button's clickability is left as it was, not switched
            // off.
            if (turnOwnerIsLocal()) button->setInteractable(true);
            look(true, 1, false, ReadyPosY);
            // Stopped before the ready animation begins, so that a timer still running for this
            // button can't fire into it.
            pw::Timer::stop(timerName_);
            playFrame(ownerIsLocal_ ? "recipe_frame_ready_in_p1" : "recipe_frame_ready_in_p2",
                      false);
            break;
        case RecipeState::Used:
            button->setInteractable(false);
            look(false, 0.5f, true, NotReadyPosY);
            if (singlePlayer()) {
                // Clearing removes the recipe's own click action along with the rest, so a spent
                // recipe can only offer the refill. The handler holds a reference that it checks
                // first, in case the button is gone by then.
                button->onClick.clear();
                refillClick_ = button->onClick.subscribe([self = eng::Ref<RecipeButton>(this)] {
                    if (self) self->DisplayDiamondRefillPrompt();
                });
                SetLockedGraphic(true);
            }
            break;
    }
    // Overrides what the switch chose: single-player shows no charge bar, and the button stays
    // clickable because a spent recipe has to take the click for its refill.
    if (singlePlayer()) {
        if (recipeFillBar_) recipeFillBar_->gameObject().setActive(false);
        button->setInteractable(true);
    }
    rectTransform()->setAnchoredPosition(position);
    recipeState_ = state;
}

// The slot is stored before the flow is dispatched, so whoever handles the flow can already read
// which recipe to refill. Ignored while the recipe's input is disabled.
void RecipeButton::DisplayDiamondRefillPrompt() {
    if (recipe_ && recipe_->DisableInput()) return;
    RefillRecipeSlot = recipeSlot_;
    ConstantsEvent::dispatchFlow(FLOW::RECIPE_SPENT_OPEN);
}

}  // namespace app
