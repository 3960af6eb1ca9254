/*
 * Leads a new player through two steps, the chef's look and then the truck, and a confirm window.
 * While flagConfirmOpen_ is set the choices and step buttons do nothing, and completing_ keeps the
 * confirm buttons from acting once yes has been pressed. The skin tone goes into the player record
 * as it is picked, whereas the truck stays in currentTruckID_ until completeBehindCover grants it.
 * That last step runs behind a transition cover when there is a queue, saves, and raises the close
 * flow.
 */
#include "app/ui/firstrun/ScreenIntroTruckSelect.h"

#include <nlohmann/json.hpp>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/battle/TruckSpinePVP.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenTransition.h"
#include "app/common/TransitionManager.h"
#include "app/common/TransitionQueue.h"
#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/TimeManager.h"
#include "app/data/TruckData.h"
#include "app/data/Tutorial.h"
#include "app/data/online/MatchProfile.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/widgets/SelectionMarks.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

constexpr float kIntroAvatarScale = 1.3f;
// Measured from the (0.5, 0) anchor that makeAvatar gives the figure.
constexpr eng::Vec2 kIntroAvatarPosition{-48, -38};
constexpr float kIntroTruckScale = 1.4f;
constexpr eng::Vec3 kIntroConfirmPosition{0, 150, 0};

// Switches drawing, input and the active state together, so a hidden step cannot catch clicks
// meant for the shown one. A group the template did not bind is skipped.
void setStep(eng::CanvasGroup* group, bool on) {
    if (!group) return;
    group->setInteractable(on);
    group->setBlocksRaycasts(on);
    group->setAlpha(on ? 1.0f : 0.0f);
    group->gameObject().setActive(on);
}

}  // namespace

// Deliberately empty: the base class's awake does not run, and the setup waits for start.
void ScreenIntroTruckSelect::awake() {}

void ScreenIntroTruckSelect::start() {
    pw::Screen::start();
    // The template's references are bound once it is built: set up here.
    SelectionMarks::hideAll(genderSelectIcons);
    SelectionMarks::hideAll(skinColorSelectIcons);
    SelectionMarks::hideAll(truckSelectIcons);
    currentGender_ = 1;
    currentSkinColor_ = 4;
    // Matches no truck id, so the OnTruckSelect(1) below is not dropped as a repeat of the current
    // choice. flagConfirmOpen_ has to be cleared before that call too, since it blocks choosing.
    currentTruckID_ = -1;
    flagConfirmOpen_ = false;
    OnTruckSelect(1);
    // Comes after the first truck is made, so that truck waits in its hidden parent until the
    // truck step.
    showStep(false);
    if (confirmWindowContainer) confirmWindowContainer->setActive(false);
    if (Tutorial::IsAt(TUTORIAL_STEP::SELECT_TRUCK))
        ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN);
    // Has to come before OnGenderSelect below, which applies the starting gender, and through it
    // the skin tone, to the figure made here.
    makeAvatar();
    // Raised again with 0 once the choice is completed.
    AdjustBackgroundPosition.raise(465);
    OnGenderSelect(currentGender_);
    if (avatarSpine_) avatarSpine_->PlayPlayerIdle();
}

// Leaves avatarSpine_ set on both paths: to the template's figure, or to a bare component when the
// template is missing, fails to build or has no PlayerSpine.
void ScreenIntroTruckSelect::makeAvatar() {
    eng::GameObject* parent = avatarCreatorContainer ? avatarCreatorContainer : &gameObject();
    const std::shared_ptr<const eng::Template>& prefab = AvatarPackages::AvatarPrefab();
    eng::GameObject* object = nullptr;
    if (prefab) {
        PlayerSpine::registerType();
        object = eng::instantiate(world(), *prefab, parent);
        avatarSpine_ = object ? object->getComponent<PlayerSpine>() : nullptr;
    }
    if (!avatarSpine_) {
        // The choice is still made and kept; only the picture is missing.
        eng::Log::error("[ScreenIntroTruckSelect] No avatar template: the chef is not drawn");
        // A figure built without the component is removed before the bare object takes its place.
        // The early return skips the rig, placement and scale.
        if (object) world().destroy(object);
        object = world().createUIObject("PlayerAvatar", parent);
        avatarSpine_ = object->addComponent<PlayerSpine>();
        return;
    }
    // A rig that came with the template is kept; the package's rig fills in when there is none.
    if (auto rig = AvatarPackages::AvatarRig(); rig && !avatarSpine_->HasRig())
        avatarSpine_->SetSkeletonData(rig);
    if (eng::RectTransform* rect = object->rectTransform()) {
        rect->setAnchors({0.5f, 0}, {0.5f, 0});
        rect->setPivot({0.5f, 0});
        rect->setAnchoredPosition(kIntroAvatarPosition);
    }
    object->transform().setLocalScale({kIntroAvatarScale, kIntroAvatarScale, 1});
    // The saved look is put on first; start then lays its default gender and tone over it.
    if (const Save::PlayerData* player = Database::PlayerData())
        avatarSpine_->SetCustomSkin(MatchProfile::Look(*player));
    avatarSpine_->PlayPlayerIdle();
}

// Ids are 0 and 1. The brow style is one higher, so gender 1 gets style 2. The current tone is
// applied again after the gender change, which also writes it to the player record.
void ScreenIntroTruckSelect::OnGenderSelect(int genderId) {
    if (flagConfirmOpen_ || genderId < 0 || genderId > 1) return;
    currentGender_ = genderId;
    genderMarks_.choose(*this, genderSelectIcons, genderId);
    if (avatarSpine_) {
        avatarSpine_->SetBrowStyle(genderId + 1, true);
        avatarSpine_->SetGender(genderId);
    }
    OnSkinToneSelect(currentSkinColor_);
}

// Tones count from 1 and the marks from 0: tone 4 lights mark 3. The tone is recorded without
// waiting for the confirm window; the database is saved in completeBehindCover.
void ScreenIntroTruckSelect::OnSkinToneSelect(int skinId) {
    if (flagConfirmOpen_ || skinId < 1 || skinId > kSkinTones) return;
    currentSkinColor_ = skinId;
    skinMarks_.choose(*this, skinColorSelectIcons, skinId - 1);
    if (avatarSpine_) avatarSpine_->ChangeSkinColor(skinId);
    if (Save::PlayerData* player = Database::PlayerData()) player->setAvatarSkinColorID(skinId);
}

// Changes the figure alone: currentGender_, currentSkinColor_ and their marks stay as they were,
// and OnBackClick applies those two again.
void ScreenIntroTruckSelect::OnRandomizeAppearance() {
    if (flagConfirmOpen_ || !avatarSpine_) return;
    avatarSpine_->RandomizeAppearance(false);
}

void ScreenIntroTruckSelect::OnRandomizeClothing() {
    if (flagConfirmOpen_ || !avatarSpine_) return;
    avatarSpine_->RandomizeClothing(false);
}

void ScreenIntroTruckSelect::OnTruckSelect(int truckId) {
    if (truckId == currentTruckID_ || flagConfirmOpen_ || truckId < 0 || truckId >= kTrucks) return;
    // Stored before the model is loaded, so the choice stands even when the truck cannot be drawn
    // and one of the returns below is taken.
    currentTruckID_ = truckId;
    truckMarks_.choose(*this, truckSelectIcons, truckId);
    // Noted before truckModel_ is cleared; it decides whether the new truck plays its arrival.
    const bool replacing = truckModel_ != nullptr;
    if (truckModel_) {
        eng::GameObject* old = truckModel_;
        TruckSpine* spine = old->getComponent<TruckSpinePVP>();
        if (spine)
            spine->PlayOutOnHubAnimation([this, old] { world().destroy(old); });
        else
            world().destroy(old);
        // Cleared at once, so a truck on its way out is no longer taken for the current one, even
        // if no new model follows.
        truckModel_ = nullptr;
    }
    // The truck table is asked for only when the world has a Database service.
    const TruckData* data = world().service<Database>() ? Database::Trucks().get(truckId) : nullptr;
    eng::AssetStore* store = world().service<eng::AssetStore>();
    if (!data || !store || !avatarTruckParent) return;
    std::shared_ptr<const eng::Template> figure = data->LoadAndGetTruckSpineAsset(*store);
    if (!figure) return;
    TruckSpinePVP::registerType();
    eng::GameObject* object = eng::instantiate(world(), *figure, avatarTruckParent);
    TruckSpinePVP* spine = object ? object->getComponent<TruckSpinePVP>() : nullptr;
    // A figure without the truck component is of no use here, so it is removed and truckModel_
    // stays null.
    if (!spine) {
        if (object) world().destroy(object);
        return;
    }
    truckModel_ = object;
    const TruckSaveData* record = data->SaveData();
    // A truck with no save record is shown at tier 1.
    spine->SetTier(record ? record->Tier() : 1, true);
    spine->ClearRecipes();
    object->transform().setLocalScale({kIntroTruckScale, kIntroTruckScale, kIntroTruckScale});
    // The first truck, made in start, simply stands there; a later one drives in while the old one
    // leaves.
    if (replacing) spine->PlayInOnHubAnimation(nullptr);
}

// The figures' containers are switched as well as the groups, so the chef and the truck are not
// shown together. The back button belongs to the truck step.
void ScreenIntroTruckSelect::showStep(bool truckStep) {
    onTruckStep_ = truckStep;
    setStep(avatarCreationGroup, !truckStep);
    setStep(truckSelectionGroup, truckStep);
    if (avatarCreatorContainer) avatarCreatorContainer->setActive(!truckStep);
    if (avatarTruckParent) avatarTruckParent->setActive(truckStep);
    if (backButton) backButton->setActive(truckStep);
}

// One button does both moves: on the look step it goes to the trucks, on the truck step it opens
// the confirm window.
void ScreenIntroTruckSelect::OnNextClick() {
    if (flagConfirmOpen_) return;
    if (!onTruckStep_) {
        showStep(true);
        return;
    }
    // Set before the slide starts, so the choice cannot change while the window is still coming
    // in.
    flagConfirmOpen_ = true;
    TransitionManager::ShowAndSlideIn(world().service<TransitionManager>(), confirmWindowContainer,
                                      kIntroConfirmPosition, TransitionDir::Up);
}

void ScreenIntroTruckSelect::OnBackClick() {
    if (flagConfirmOpen_ || !onTruckStep_) return;
    showStep(false);
    // Applies the chosen gender and tone again once the avatar's container is active.
    OnGenderSelect(currentGender_);
}

// Answers no. Nothing happens once yes has been pressed. The flag drops before the window has slid
// out, so the choices respond again at once.
void ScreenIntroTruckSelect::CancelAvatarCreation() {
    if (!flagConfirmOpen_ || completing_) return;
    flagConfirmOpen_ = false;
    if (truckModel_)
        if (auto* spine = truckModel_->getComponent<TruckSpinePVP>()) spine->ClearRecipes();
    TransitionManager::SlideOutAndHide(world().service<TransitionManager>(), confirmWindowContainer,
                                       TransitionDir::Up);
}

// Answers yes. completing_ is not cleared here, so a second press cannot grant or save twice.
void ScreenIntroTruckSelect::CompleteAvatarCreation() {
    if (!flagConfirmOpen_ || completing_) return;
    completing_ = true;
    TransitionQueue* transitions = world().service<TransitionQueue>();
    if (!transitions) {
        eng::Log::error(
            "[ScreenIntroTruckSelect] No transition queue: the choice is kept uncovered");
        completeBehindCover();
        return;
    }
    // The saves are changed in the queue's callback, so the work is done there and not on the
    // press itself.
    transitions->OpenTransition(
        kTransitionType, [this] { completeBehindCover(); }, nullptr, false);
}

// Needs the inventory, the player record and the truck's data. If one is missing nothing is
// granted or saved, but the close flow is still raised so the player is not held on this screen.
void ScreenIntroTruckSelect::completeBehindCover() {
    InventoryData* inventory = Database::InventoryData();
    Save::PlayerData* player = Database::PlayerData();
    const TruckData* data = Database::Trucks().get(currentTruckID_);
    if (!inventory || !player || !data) {
        eng::Log::error(
            "[ScreenIntroTruckSelect] The saves are not loaded; the choice is not kept");
        ConstantsEvent::dispatchFlow(FLOW::INTRO_TRUCK_SELECT_CLOSE);
        return;
    }
    TruckSaveData& truck = inventory->GetTruckData(currentTruckID_);
    truck.setOwned(true);
    // The truck's default recipe is granted with it, both unlocked and owned.
    RecipeSaveData& recipe = inventory->GetRecipeData(data->DefaultRecipeID());
    recipe.setUnlocked(true);
    recipe.setOwned(true);
    // The key of the first entry in the kingdom table, or 0 when the table is empty. That kingdom
    // is unlocked before the truck is assigned to it.
    const int firstKingdom = Database::Kingdoms().empty() ? 0 : Database::Kingdoms().begin()->first;
    inventory->GetKingdomData(firstKingdom).setUnlocked(true);
    truck.AssignToKingdom(firstKingdom);
    player->setIsFirstPlay(false);
    if (TimeManager* timers = world().service<TimeManager>()) timers->SetDailyRewardTimer(true);
    AdjustBackgroundPosition.raise(0);
    SpawnPlayerAvatar.raise();
    // Saved after the grants and the first-play flag are set, so one save holds them together, and
    // before the close flow is raised.
    if (Database* database = world().service<Database>()) database->Save(false);
    ConstantsEvent::dispatchFlow(FLOW::INTRO_TRUCK_SELECT_CLOSE);
}

void ScreenIntroTruckSelect::registerType() {
    pw::ScreenTypes::add<ScreenIntroTruckSelect>(
        "ScreenIntroTruckSelect",
        [](ScreenIntroTruckSelect& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            for (int i = 0; i < 2; ++i)
                bindRef(ctx, f, "genderMark" + std::to_string(i), s.genderSelectIcons[i]);
            for (int i = 0; i < kSkinTones; ++i)
                bindRef(ctx, f, "skinMark" + std::to_string(i), s.skinColorSelectIcons[i]);
            for (int i = 0; i < kTrucks; ++i)
                bindRef(ctx, f, "truckMark" + std::to_string(i), s.truckSelectIcons[i]);
            bindRef(ctx, f, "avatarCreationGroup", s.avatarCreationGroup);
            bindRef(ctx, f, "truckSelectionGroup", s.truckSelectionGroup);
            bindRef(ctx, f, "avatarCreatorContainer", s.avatarCreatorContainer);
            bindRef(ctx, f, "avatarTruckParent", s.avatarTruckParent);
            bindRef(ctx, f, "confirmWindowContainer", s.confirmWindowContainer);
            bindRef(ctx, f, "backButton", s.backButton);
            ScreenIntroTruckSelect* self = &s;
            for (int i = 0; i < 2; ++i)
                wireClick(ctx, f, "genderButton" + std::to_string(i),
                          [self, i] { self->OnGenderSelect(i); });
            // Button numbers start at 0 and tones at 1, so skinButton0 picks tone 1. Gender and
            // truck buttons pass their number unchanged.
            for (int i = 0; i < kSkinTones; ++i)
                wireClick(ctx, f, "skinButton" + std::to_string(i),
                          [self, i] { self->OnSkinToneSelect(i + 1); });
            for (int i = 0; i < kTrucks; ++i)
                wireClick(ctx, f, "truckButton" + std::to_string(i),
                          [self, i] { self->OnTruckSelect(i); });
            wireClick(ctx, f, "randomLookButton", [self] { self->OnRandomizeAppearance(); });
            wireClick(ctx, f, "randomClothesButton", [self] { self->OnRandomizeClothing(); });
            wireClick(ctx, f, "nextButton", [self] { self->OnNextClick(); });
            wireClick(ctx, f, "backButton", [self] { self->OnBackClick(); });
            wireClick(ctx, f, "noButton", [self] { self->CancelAvatarCreation(); });
            wireClick(ctx, f, "yesButton", [self] { self->CompleteAvatarCreation(); });
        });
}

}  // namespace app
