/*
 * Drives a truck's skeleton rig: skin, main animation, serving window, coins and recipe frames.
 * Rig and clip names are read from a template; awake then finds or makes the skeleton component,
 * and the later calls act on it. Idle, drive and hub clips run on the main track and the window on
 * its own, so the window can move while the truck idles. The wanted state is recorded even without
 * a valid rig, and a hub animation that cannot play reports done at once. The variants differ in
 * how a tier picks skin and clips.
 */
#include "app/battle/TruckSpine.h"

#include <map>

#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/world.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Indexed by the recipe's place in the truck's save, like the frame positions below.
constexpr const char* kRecipeSlots[3] = {TruckSpine::Recipe1SlotName, TruckSpine::Recipe2SlotName,
                                         TruckSpine::Recipe3SlotName};
// Where the frames sit on the rig (its frame bones), for the pictures.
constexpr eng::Vec2 kFramePositions[3] = {{-190, 130}, {-40, 130}, {110, 130}};
constexpr float kFramePicture = 84;

// One parse per rig text: a truck package read again holds the same rig.
std::shared_ptr<const eng::SkeletonData> parsedRig(const nlohmann::json& rig) {
    // Keyed by the dumped text, so equal rigs from different packages share one parsed object.
    // Entries stay until the program ends, and whatever the parse gave is stored, so the same text
    // is not parsed twice.
    static std::map<std::string, std::shared_ptr<const eng::SkeletonData>> cache;
    std::string text = rig.dump();
    auto it = cache.find(text);
    if (it != cache.end()) return it->second;
    auto data = eng::SkeletonData::fromJson(text, "TruckSpine").data;
    cache.emplace(std::move(text), data);
    return data;
}

// Fills any of the truck types from its template. A missing key keeps the value the object already
// has, so a template needs to name only what differs.
template <class T>
void readFields(T& t, const nlohmann::json& f, eng::TemplateContext& ctx) {
    t.truckID = f.value("truckID", t.truckID);
    t.tier1IdleAnim = f.value("tier1IdleAnim", t.tier1IdleAnim);
    t.tier2IdleAnim = f.value("tier2IdleAnim", t.tier2IdleAnim);
    t.tier3IdleAnim = f.value("tier3IdleAnim", t.tier3IdleAnim);
    t.tier1DriveAnim = f.value("tier1DriveAnim", t.tier1DriveAnim);
    t.tier2DriveAnim = f.value("tier2DriveAnim", t.tier2DriveAnim);
    t.tier3DriveAnim = f.value("tier3DriveAnim", t.tier3DriveAnim);
    for (const char* key : {"inAnim", "outAnim"}) {
        auto it = f.find(key);
        if (it == f.end() || !it->is_array()) continue;
        auto& list = std::string_view(key) == "inAnim" ? t.inAnim : t.outAnim;
        // Copies up to the shorter of the two lists, and an entry that is not a string leaves its
        // default. With three clips and the array ["a", 5], only the first changes.
        for (std::size_t i = 0; i < list.size() && i < it->size(); ++i)
            if ((*it)[i].is_string()) list[i] = (*it)[i].template get<std::string>();
    }
    // Kept with the template, so placing the same truck again neither
    // writes the rig out nor looks it up by its text.
    if (auto it = f.find("skeleton"); it != f.end() && it->is_object())
        t.skeletonData = ctx.derived<eng::SkeletonData>(*it, [&] { return parsedRig(*it); });
}

template <class T>
void addType(const char* name) {
    // Makes registerType harmless to repeat: a name already registered keeps its first reader.
    if (eng::ComponentRegistry::contains(name)) return;
    eng::ComponentRegistry::add<T>(name, [](T& t, const nlohmann::json& f,
                                            eng::TemplateContext& ctx) { readFields(t, f, ctx); });
}

}  // namespace

void TruckSpine::registerType() {
    addType<TruckSpine>("TruckSpine");
    addType<TruckSpine1P>("TruckSpine1P");
    addType<TruckSpinePVP>("TruckSpinePVP");
}

void TruckSpine::awake() {
    tier_ = 1;
    rectTransform_ = transform().asRect();
    skeletonAnim_ = getComponent<eng::SkeletonAnimation>();
    // A skeleton component already on the object wins over the template's rig. One is made only
    // when there is rig data, and the graphic that draws it on a canvas only for an object with a
    // rect.
    if (!skeletonAnim_ && skeletonData) {
        skeletonAnim_ = gameObject().addComponent<eng::SkeletonAnimation>();
        skeletonAnim_->setSkeletonData(skeletonData);
        if (rectTransform_) gameObject().addComponent<eng::SkeletonGraphic>();
    }
    transform().setLocalScale({Scale, Scale, 1});
    // Coins exist both as a scene object and as a rig attachment; the two are switched together,
    // here off to match a closed window.
    if (eng::GameObject* coins = windowObject.get()) coins->setActive(false);
    if (skeletonAnim_ && skeletonAnim_->valid())
        skeletonAnim_->skeleton().setAttachment("coins", "");
}

void TruckSpine::setSkin(const char* name) {
    // Recorded before the check, so the chosen skin is known even when there is no rig to wear it.
    skin_ = name;
    if (!skeletonAnim_ || !skeletonAnim_->valid()) return;
    eng::Skeleton& skeleton = skeletonAnim_->skeleton();
    skeleton.setSkin(name);
    // Putting the slots back to the setup pose also resets the coins slot, which is why it is set
    // again from coins_ below.
    skeleton.setSlotsToSetupPose();
    // The window and the recipe frames keep their own state.
    skeleton.setAttachment("coins", coinsShown() ? "coins" : "");
}

void TruckSpine::playMain(const std::string& name, bool loop) {
    mainAnimation_ = name;
    // An empty name is recorded but starts nothing, so the clip already on the track goes on
    // playing.
    if (name.empty() || !skeletonAnim_ || !skeletonAnim_->valid()) return;
    skeletonAnim_->state().setAnimation(MainTrack, name, loop);
}

void TruckSpine::playWindow(const char* name, const char* then) {
    // Holds the clip the window ends on, not the passing one: OpenWindow records the open clip
    // while the opening one still plays.
    windowAnimation_ = then ? then : name;
    if (!skeletonAnim_ || !skeletonAnim_->valid()) return;
    skeletonAnim_->state().setAnimation(WindowTrack, name, false);
    // Queued behind the first clip with no extra delay, so it takes over when that one ends.
    if (then) skeletonAnim_->state().addAnimation(WindowTrack, then, false, 0);
}

const std::string& TruckSpine::idleOf(int tier) const {
    // Any tier other than 2 or 3, 0 included, falls back to the first tier's clip.
    return tier == 3 ? tier3IdleAnim : tier == 2 ? tier2IdleAnim : tier1IdleAnim;
}
const std::string& TruckSpine::driveOf(int tier) const {
    return tier == 3 ? tier3DriveAnim : tier == 2 ? tier2DriveAnim : tier1DriveAnim;
}

void TruckSpine::SetTier(int tier, bool playIdle) {
    tier_ = tier;
    idle_ = playIdle;
    // This truck wears the first skin at every tier; tier_ still matters, since it picks the hub
    // clips.
    setSkin(Tier1SkinName);
    if (playIdle) PlayIdleAnimation();
}

void TruckSpine::PlayIdleAnimation() {
    playMain(tier1IdleAnim, true);
}
void TruckSpine::PlayDriveAnimation() {
    playMain(tier1DriveAnim, true);
}
// This truck shows no recipes, so both calls do nothing.
void TruckSpine::SetRecipeSprites(const TruckData&) {}
void TruckSpine::ClearRecipes() {}

void TruckSpine::PlayInOnHubAnimation(std::function<void()> done) {
    // The clamp keeps the index within the three clips: tier 0 uses the first, tier 5 the third.
    const std::string& in = inAnim[static_cast<std::size_t>(std::clamp(tier_, 1, 3) - 1)];
    mainAnimation_ = in;
    if (!skeletonAnim_ || !skeletonAnim_->valid() || in.empty()) {
        // With nothing to play, done is called at once, so a caller waiting for the arrival is not
        // left hanging.
        if (done) done();
        PlayIdleAnimation();
        return;
    }
    eng::AnimationState& state = skeletonAnim_->state();
    // Clears the window's track as well, so the clip starts with nothing else moving the rig.
    state.clearTracks();
    eng::TrackEntry* entry = state.setAnimation(MainTrack, in, false);
    state.update(0);
    // No entry means the clip could not be started; it is handled like a missing one.
    if (!entry) {
        if (done) done();
        PlayIdleAnimation();
        return;
    }
    // done runs first and may destroy the truck, so the reference is tested afterwards, before the
    // idle starts.
    entry->onComplete.add([self = eng::Ref<TruckSpine>(this), done](eng::TrackEntry&) {
        if (done) done();
        if (self) self->PlayIdleAnimation();
    });
}

void TruckSpine::PlayOutOnHubAnimation(std::function<void()> done) {
    const std::string& out = outAnim[static_cast<std::size_t>(std::clamp(tier_, 1, 3) - 1)];
    mainAnimation_ = out;
    // Slows the whole skeleton: a clip of 1 s takes about 1.18 s to play.
    if (skeletonAnim_) skeletonAnim_->timeScale = 0.85f;
    if (!skeletonAnim_ || !skeletonAnim_->valid() || out.empty()) {
        if (done) done();
        return;
    }
    eng::AnimationState& state = skeletonAnim_->state();
    state.clearTracks();
    eng::TrackEntry* entry = state.setAnimation(MainTrack, out, false);
    if (!entry) {
        if (done) done();
        return;
    }
    // No idle follows, unlike the way in. The callback holds only done, not the truck, so it does
    // not depend on the truck still being there.
    entry->onComplete.add([done](eng::TrackEntry&) {
        if (done) done();
    });
}

void TruckSpine::OpenWindow() {
    playWindow(WindowOpeningAnimName, WindowOpenAnimName);
}
void TruckSpine::OpenWindowNoOpeningAnim() {
    playWindow(WindowOpenAnimName, nullptr);
}

void TruckSpine::CloseWindow() {
    playWindow(WindowClosingAnimName, WindowClosedAnimName);
    if (eng::GameObject* coins = windowObject.get()) coins->setActive(false);
    if (skeletonAnim_ && skeletonAnim_->valid())
        skeletonAnim_->skeleton().setAttachment("coins", "");
    // Cleared too, or the next setSkin would bring the coins back.
    coins_ = false;
}

void TruckSpine::ShowCoins() {
    // Remembered apart from the rig, so that a later skin change can restore the coins.
    coins_ = true;
    if (eng::GameObject* coins = windowObject.get()) coins->setActive(true);
    if (skeletonAnim_ && skeletonAnim_->valid())
        skeletonAnim_->skeleton().setAttachment("coins", "coins");
}

bool TruckSpine::coinsShown() const {
    return coins_;
}

// --- the campaign truck -----------------------------------------------------------

void TruckSpine1P::SetTier(int tier, bool playIdle) {
    tier_ = tier;
    idle_ = playIdle;
    // The campaign truck wears the second skin whatever its tier.
    setSkin(Tier2SkinName);
    if (playIdle) PlayIdleAnimation();
}

// --- the two-player and hub truck ---------------------------------------------------

void TruckSpinePVP::awake() {
    // Must come first: it sets rectTransform_, which the loop below needs to make the frames.
    TruckSpine::awake();
    for (int i = 0; i < 3; ++i) {
        auto& slot = recipeFrameBones[static_cast<std::size_t>(i)];
        // A frame that is already assigned is kept; without a rect there is no canvas place for a
        // new one.
        if (slot || !rectTransform_) continue;
        eng::GameObject* frame =
            world().createUIObject("RecipeFrame" + std::to_string(i + 1), &gameObject());
        frame->rectTransform()->setSizeDelta({kFramePicture, kFramePicture});
        // Anchored to the middle of the truck's bottom edge, from which the frame positions are
        // measured.
        frame->rectTransform()->setAnchors({0.5f, 0}, {0.5f, 0});
        frame->rectTransform()->setAnchoredPosition(kFramePositions[i]);
        auto* image = frame->addComponent<eng::Image>();
        image->setRaycastTarget(false);
        // Hidden until SetRecipeSprites finds a recipe for it.
        image->setEnabled(false);
        slot = image;
    }
}

void TruckSpinePVP::SetTier(int tier, bool playIdle) {
    // Folds higher tiers by whole-number division: 4 and 5 become 2, 6 to 8 become 3.
    if (tier > 3) tier = tier / 3 + 1;
    tier_ = tier;
    idle_ = playIdle;
    // A tier that matches none of these, such as 0, leaves the current skin on.
    if (tier == 1) setSkin(Tier1SkinName);
    if (tier == 2) setSkin(Tier2SkinName);
    if (tier == 3) setSkin(Tier3SkinName);
    if (playIdle) PlayIdleAnimation();
}

void TruckSpinePVP::PlayIdleAnimation() {
    playMain(idleOf(tier_), true);
}
void TruckSpinePVP::PlayDriveAnimation() {
    playMain(driveOf(tier_), true);
}

void TruckSpinePVP::SetRecipeSprites(const TruckData& truck) {
    truckId_ = truck.id;
    const TruckSaveData* save = truck.SaveData();
    static const std::vector<int> kNone;
    // A truck without a save uses the empty list, so the loop below clears all three frames.
    const std::vector<int>& ids = save ? save->RecipeIDs() : kNone;
    const auto& recipes = Database::Recipes();
    for (int i = 0; i < 3; ++i) {
        eng::Image* picture = recipeFrameBones[static_cast<std::size_t>(i)].get();
        const RecipeData* recipe = nullptr;
        // 0 stands for no recipe here. A recipe found without a save counts as tier 1, so it still
        // gets the first frame.
        int tier = 0;
        if (i < static_cast<int>(ids.size())) {
            recipe = recipes.get(ids[static_cast<std::size_t>(i)]);
            if (recipe) {
                const RecipeSaveData* recipeSave = recipe->SaveData();
                tier = recipeSave ? recipeSave->Tier() : 1;
            }
        }
        const char* attachment = tier == 3   ? RecipeFrame3AttachmentName
                                 : tier == 2 ? RecipeFrame2AttachmentName
                                 : tier == 1 ? RecipeFrame1AttachmentName
                                             : "";
        // The rig's frame is set before the picture is checked, so it changes even where no
        // picture exists.
        if (skeletonAnim_ && skeletonAnim_->valid())
            skeletonAnim_->skeleton().setAttachment(kRecipeSlots[i], attachment);
        if (!picture) continue;
        // An empty place, an unknown recipe id or a tier outside 1 to 3 hides the picture, so
        // nothing from the previous truck lingers.
        if (!recipe || !*attachment) {
            picture->setSprite("");
            picture->setEnabled(false);
            continue;
        }
        picture->setSprite(tier == 3   ? recipe->tier3Sprite
                           : tier == 2 ? recipe->tier2Sprite
                                       : recipe->tier1Sprite);
        picture->setEnabled(true);
    }
}

void TruckSpinePVP::ClearRecipes() {
    if (!skeletonAnim_ || !skeletonAnim_->valid()) return;
    for (const char* slot : kRecipeSlots)
        skeletonAnim_->skeleton().setAttachment(slot, "");
}

std::string TruckSpinePVP::framePicture(int i) const {
    if (i < 0 || i > 2) return {};
    const eng::Image* picture = recipeFrameBones[static_cast<std::size_t>(i)].get();
    // A hidden frame reads as empty, the same as a missing one or an index outside 0 to 2.
    return picture && picture->enabled() ? picture->sprite() : std::string();
}

}  // namespace app
