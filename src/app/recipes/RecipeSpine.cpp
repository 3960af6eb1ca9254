/*
 * Plays a recipe's firing animation and turns its milestones into what happens in the match.
 * PlayRecipeAnimation resets the state of the last firing and starts a routine that darkens the
 * screen, then sets the skeletons going. From there the skeleton's events take over: the effect
 * event shows the texts and sends the animation towards the avatar, and bite events feed the
 * customers. When the recipe track completes, the board's tint fades and the recipe's effects are
 * triggered. The recipe is held weakly and released on that trigger, so one firing triggers it at
 * most once.
 */
#include "app/recipes/RecipeSpine.h"

#include <algorithm>
#include <unordered_map>

#include "app/match/MatchContext.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeDefaults.h"
#include "app/recipes/RecipeManager.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {

namespace {

// Accepts null because the background skeleton is optional. Without a rect transform the local
// position is used instead, with z set to 0.
void setAnchored(eng::Component* c, eng::Vec2 p) {
    if (!c) return;
    if (eng::RectTransform* rect = c->rectTransform())
        rect->setAnchoredPosition(p);
    else
        c->transform().setLocalPosition(eng::Vec3{p.x, p.y, 0});
}

// Reads back what setAnchored writes, but needs a component that is not null.
eng::Vec2 anchored(eng::Component* c) {
    if (eng::RectTransform* rect = c->rectTransform()) return rect->anchoredPosition();
    const eng::Vec3 p = c->transform().localPosition();
    return {p.x, p.y};
}

}  // namespace

namespace {

// Every match builds each of its recipes' animations from the template
// again (the packages are reloaded per match); the skeleton read from the
// same text is kept by template name, so a match does not write and read it
// back each time. A template whose skeleton changed is read afresh.
std::shared_ptr<const eng::SkeletonData> recipeSkeletonFor(const std::string& templateName,
                                                           const nlohmann::json& skeleton) {
    struct Kept {
        nlohmann::json source;
        std::shared_ptr<const eng::SkeletonData> data;
    };
    // Lives as long as the process, which lets a later match reuse a skeleton after its package
    // has been reloaded.
    static std::unordered_map<std::string, Kept> kept;
    auto it = kept.find(templateName);
    if (it != kept.end() && it->second.source == skeleton) return it->second.data;
    std::shared_ptr<const eng::SkeletonData> data =
        eng::SkeletonData::fromJson(skeleton.dump(), "RecipeSpine").data;
    kept[templateName] = Kept{skeleton, data};
    return data;
}

}  // namespace

void RecipeSpine::registerType() {
    eng::ComponentRegistry::add<RecipeSpine>(
        "RecipeSpine", [](RecipeSpine& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // Each field defaults to its current value, so a key missing from the template leaves
            // the member as it was.
            s.tier1Anim = f.value("tier1Anim", s.tier1Anim);
            s.tier2Anim = f.value("tier2Anim", s.tier2Anim);
            s.tier3Anim = f.value("tier3Anim", s.tier3Anim);
            s.animEventPrefix = f.value("animEventPrefix", s.animEventPrefix);
            // Kept with the template: the same template built again reads
            // nothing; one read anew is checked against the kept text.
            if (auto it = f.find("skeleton"); it != f.end() && it->is_object())
                s.skeletonData = ctx.derived<eng::SkeletonData>(
                    *it, [&] { return recipeSkeletonFor(ctx.templateName(), *it); });
        });
}

void RecipeSpine::awake() {
    skeletonAnim_ = getComponent<eng::SkeletonAnimation>();
    if (!skeletonAnim_) skeletonAnim_ = gameObject().addComponent<eng::SkeletonAnimation>();
    if (!skeletonAnim_->valid() && skeletonData) skeletonAnim_->setSkeletonData(skeletonData);
    if (!skeletonAnim_->valid()) {
        eng::Log::warning("[RecipeSpine](Awake) " + gameObject().name() +
                          " has no skeleton; playing the stand-in");
        skeletonAnim_->setSkeletonData(StandInRecipeSkeleton());
    }
}

// Playing needs these subscriptions: without the completion event a normally started animation
// would not reach finishPlay, and the recipe's effects would not run.
void RecipeSpine::start() {
    subscribe(skeletonAnim_->state().onComplete, this, &RecipeSpine::OnRecipeAnimationComplete);
    subscribe(skeletonAnim_->state().onEvent, this, &RecipeSpine::OnRecipeAnimationEvent);
}

void RecipeSpine::onDestroy() {
    stopAllRoutines();
}

void RecipeSpine::PlayRecipeAnimation(int tier, const std::shared_ptr<Recipe>& recipe) {
    // Routines left from the last firing would go on moving the animation and changing the tint
    // during this one.
    stopAllRoutines();
    currentAnimTier_ = tier;
    bites_ = 0;
    // Kept apart from the weakly held recipe, so the hooks still answer if the recipe goes away
    // during the animation.
    context_ = recipe ? recipe->ContextPtr() : nullptr;
    setAnchored(this, {0, 0});
    setAnchored(recipeBGSkeletonAnim_, {0, 0});
    // The effect event slows both skeletons to 0.8, so each new firing has to restore full speed.
    skeletonAnim_->timeScale = 1;
    if (recipeBGSkeletonAnim_) recipeBGSkeletonAnim_->timeScale = 1;
    startRoutine(TintScreenAndPlay(tier, recipe));
}

void RecipeSpine::setTint(float alpha) {
    if (screenTintImage_) screenTintImage_->setColor({0, 0, 0, alpha});
}

// Takes the weak pointer by value, as a coroutine must own what it uses after a wait. A tier
// outside 1 to 3 still gets the darkening, but then goes straight to finishPlay.
eng::Routine RecipeSpine::TintScreenAndPlay(int tier, std::weak_ptr<Recipe> target) {
    recipeToTriggerEffects_ = target;
    if (recipeBGSkeletonAnim_ && recipeBGSkeletonAnim_->valid())
        recipeBGSkeletonAnim_->skeleton().setToSetupPose();
    setTint(0);
    float journey = 0;
    for (;;) {
        journey += world().time().deltaTime;
        // Rises evenly to half black: a quarter at half of TintDuration. The clamp keeps a long
        // last frame from going beyond 0.5.
        setTint(0.5f * std::clamp(journey / TintDuration, 0.0f, 1.0f));
        if (journey >= TintDuration) break;
        co_await eng::nextFrame();
    }
    co_await eng::endOfFrame();
    setTint(0.5f);
    if (context_) context_->board.tintBottomScreen(true, {});

    eng::TrackEntry* played = nullptr;
    if (tier >= 1 && tier <= 3) {
        const char* bgNames[] = {T1BGAnimName, T2BGAnimName, T3BGAnimName};
        const std::string* names[] = {&tier1Anim, &tier2Anim, &tier3Anim};
        if (recipeBGSkeletonAnim_ && recipeBGSkeletonAnim_->valid())
            recipeBGSkeletonAnim_->state().setAnimation(BGFlareAnimTrack, bgNames[tier - 1], false);
        if (std::shared_ptr<Recipe> r = recipe()) SetAndPlayBGTypeAnimations(r->TileTypes(), tier);
        played = skeletonAnim_->state().setAnimation(RecipeAnimTrack, *names[tier - 1], false);
    }
    if (!played) {
        // Nothing to wait for: the effects must still run.
        eng::Log::warning("[RecipeSpine](TintScreenAndPlay) No tier " + std::to_string(tier) +
                          " animation on " + gameObject().name());
        finishPlay();
    }
    co_await eng::waitSeconds(1.75);
    if (context_ && currentAnimTier_ >= 1 && currentAnimTier_ <= 3) {
        // Fetched again because the recipe may have gone during the wait; the id is then 0.
        const std::shared_ptr<Recipe> r = recipe();
        const int id = r ? r->AccountRecipeData().ID : 0;
        const std::string field = "sfxRecipeStingTier" + std::to_string(currentAnimTier_);
        // Tier 3 uses the recipe's id as the index into the clip list, while tiers 1 and 2 take
        // the first clip.
        context_->playSound(field, currentAnimTier_ == 3 ? id : 0);
    }
}

// Event names are built from the template's prefix: with the prefix soup, soup_effect and
// soup_bite are handled and other names are just logged.
void RecipeSpine::OnRecipeAnimationEvent(eng::TrackEntry&, const eng::AnimationEvent& event) {
    eng::Log::info("OnRecipeANimationEvent)A: " + event.name);
    if (event.name == animEventPrefix + "_effect") {
        eng::Log::info("OnRecipeANimationEvent): " + event.name);
        const std::shared_ptr<Recipe> r = recipe();
        if (RecipeManager* manager = MatchContext::RecipesIn(world())) {
            const TileType first =
                r && !r->TileTypes().empty() ? r->TileTypes().front() : TileType::TileBlank;
            manager->ShowRecipeText(GetRecipeText(currentAnimTier_), first);
            manager->ShowRecipeEffectText(GetRecipeEffectText());
        }
        if (recipeParticleSystem) {
            // The burst hangs from the animation's parent, so it stays behind when the animation
            // moves to the customer.
            eng::GameObject* parent =
                transform().parent() ? &transform().parent()->gameObject() : nullptr;
            if (eng::GameObject* burst = eng::instantiate(world(), *recipeParticleSystem, parent))
                world().destroy(burst, 2.0);
        }
        // Both skeletons slow down together, otherwise the background would run ahead of the
        // recipe.
        skeletonAnim_->timeScale = 0.8f;
        if (recipeBGSkeletonAnim_) recipeBGSkeletonAnim_->timeScale = 0.8f;
        startRoutine(PrepareToTweenToCustomer());
    } else if (event.name == animEventPrefix + "_bite" && context_) {
        // The eating may outlast this object, hence the checked reference. A bite is counted in
        // onBite when the eating ends, not when the event fires.
        context_->stage.frontCustomerEat(3, [self = eng::Ref<RecipeSpine>(this)](int customer) {
            if (self) self->onBite(customer);
        });
    }
}

// At tier 2, which needs 3 bites, the first two move the line with the last argument true. The
// third passes false and, outside single player, also sends the heart to the bar.
void RecipeSpine::onBite(int customer) {
    BiteShake();
    ++bites_;
    if (!context_) return;
    const bool local = context_->turnOwnerIsLocal();
    const int needed = BitesPerTier(currentAnimTier_);
    if (bites_ >= needed && !context_->singlePlayer())
        context_->stage.moveHeartToBar(customer, local);
    context_->stage.moveCustomersInLine(local, 0.25f, bites_ < needed);
}

// Compared with the bites counted from the animation's events. An animation that raises fewer bite
// events than its tier needs would end without moveHeartToBar.
int RecipeSpine::BitesPerTier(int tier) {
    switch (tier) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 4;
        default:
            return 1;
    }
}

void RecipeSpine::BiteShake() {
    if (context_)
        context_->stage.shakeBackground(0.15f, currentAnimTier_ == 3 ? 12.0f : 7.0f, 0.25f);
}

// The move and the brightening start together, 0.3 seconds after the effect event.
eng::Routine RecipeSpine::PrepareToTweenToCustomer() {
    co_await eng::waitSeconds(0.3);
    startRoutine(TweenToCustomer());
    startRoutine(UnTintScreen());
}

eng::Routine RecipeSpine::TweenToCustomer() {
    const eng::Vec2 start = anchored(this);
    eng::Vec3 avatar = context_ ? context_->stage.avatarPosition() : eng::Vec3{};
    // The anchored position is relative to the parent, so the avatar's world position has to be
    // brought into the same space first.
    if (eng::Transform* parent = transform().parent())
        avatar = parent->inverseTransformPoint(avatar);
    const bool local = context_ && context_->turnOwnerIsLocal();
    // Stops above the avatar and to one side, right for the local player and left for the other.
    // An avatar at (-400, 600) gives (-290, 765) for the local player. The target is set once and
    // does not follow a moving avatar.
    const eng::Vec2 end{avatar.x + (local ? 110.0f : -110.0f), avatar.y + 165.0f};
    constexpr float kDuration = 0.5f;
    float journey = 0;
    for (;;) {
        journey += world().time().deltaTime;
        const float p = std::clamp(journey / kDuration, 0.0f, 1.0f);
        const eng::Vec2 at = start + (end - start) * p;
        setAnchored(this, at);
        // The background gets the same position in each step, so the two stay together.
        setAnchored(recipeBGSkeletonAnim_, at);
        if (journey >= kDuration) break;
        co_await eng::nextFrame();
    }
    co_await eng::endOfFrame();
}

// Mirrors the darkening from 0.5 down to 0 on the screen image. The board has its own tint, which
// finishPlay lifts.
eng::Routine RecipeSpine::UnTintScreen() {
    setTint(0.5f);
    float journey = 0;
    for (;;) {
        journey += world().time().deltaTime;
        setTint(0.5f * (1 - std::clamp(journey / TintDuration, 0.0f, 1.0f)));
        if (journey >= TintDuration) break;
        co_await eng::nextFrame();
    }
    co_await eng::endOfFrame();
    setTint(0);
}

void RecipeSpine::OnRecipeAnimationComplete(eng::TrackEntry& entry) {
    // Other tracks of the same skeleton report here too; letting them through could end the firing
    // before the recipe's animation is over.
    if (entry.trackIndex() != RecipeAnimTrack) return;
    finishPlay();
}

// Runs the effects once the board's fade-out reports back, or at once without a context. If this
// object is destroyed before then, the callback does nothing. The locked pointer keeps the recipe
// alive while its effects are triggered.
void RecipeSpine::finishPlay() {
    auto done = [self = eng::Ref<RecipeSpine>(this)] {
        if (!self) return;
        // Taken before the effects run: a second completion finds nothing.
        std::shared_ptr<Recipe> r = self->recipeToTriggerEffects_.lock();
        self->recipeToTriggerEffects_.reset();
        if (r) r->TriggerRecipeEffects();
    };
    if (context_)
        context_->board.tintBottomScreen(false, done);
    else
        done();
}

// Any tier other than 2 or 3 gets the first tier's name, and a recipe that has gone gives an empty
// text.
std::string RecipeSpine::GetRecipeText(int tier) const {
    const std::shared_ptr<Recipe> r = recipe();
    if (!r) return {};
    const RecipeData& record = r->RecipeData();
    if (tier == 2) return record.NameTier2();
    if (tier == 3) return record.NameTier3();
    return record.NameTier1();
}

// Depends on the recipe's level and the game mode, not on the tier being played.
std::string RecipeSpine::GetRecipeEffectText() const {
    const std::shared_ptr<Recipe> r = recipe();
    if (!r) return {};
    return RecipeEffectText(r->AccountRecipeData().ID, r->AccountRecipeData().Level,
                            r->Context().singlePlayer());
}

}  // namespace app
