/*
 * Shows the collection and challenge prompts and applies the player's answer to the save data. The
 * overwrite and move prompts work on a static SelectedItem that must be set before the screen
 * starts: start() fills the labels from it and the current save, and a button handler then changes
 * the truck or kingdom records. Leaving is requested by dispatching the prompt's own close flow.
 * Each registerType ties the template's field names to members and its buttons to handlers.
 */
#include "app/ui/prompts/ScreenCollectionPrompts.h"

#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Null when there is no player data, no kingdom or no truck in it, so callers need a single check
// for all three.
TruckSaveData* currentTruck() {
    Save::PlayerData* player = Database::PlayerData();
    KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    return kingdom ? kingdom->GetTruck() : nullptr;
}

// Gives an empty string for a slot past the end of the truck's list or an id with no recipe data.
// Only the upper end is checked, so `slot` must not be negative; the callers pass 1 or 2.
std::string recipeName(const TruckSaveData& truck, int slot) {
    const auto& ids = truck.RecipeIDs();
    if (slot >= static_cast<int>(ids.size())) return std::string();
    const RecipeData* recipe = Database::Recipes().get(ids[static_cast<std::size_t>(slot)]);
    return recipe ? recipe->Name() : std::string();
}

std::string promptKingdomName(int id) {
    const WorldData* world = Database::Kingdoms().get(id);
    return world ? world->Name() : std::string();
}

}  // namespace

// --- every recipe slot taken ---

void ScreenPromptAllRecipeSlotsEquipped::start() {
    TrayPrompt::start();
    const TruckSaveData* truck = currentTruck();
    const int tier = truck ? truck->Tier() : 1;
    // Trays are indexed by tier minus one: tier 2 shows promptTrays[1] and hides the other two.
    // Without a truck the tier counts as 1, and a tier outside 1 to 3 hides all three.
    for (std::size_t i = 0; i < promptTrays.size(); ++i)
        show(promptTrays[i], static_cast<int>(i) == tier - 1);
    if (!truck) return;
    // Slot 0 holds the truck's own recipe and is never offered.
    setText(recipeSlot1, recipeName(*truck, 1));
    setText(recipeSlot2, recipeName(*truck, 2));
    // The tier 2 tray has its own label for slot 1, so that name is written to two labels
    // whichever tray is visible.
    setText(recipeSlot1Tier2, recipeName(*truck, 1));
}

// Replaces the recipe in `slot` with the selected one, saves and asks to close. When a check fails
// it returns before any change and dispatches no close flow, so the prompt stays up.
void ScreenPromptAllRecipeSlotsEquipped::overwrite(int slot) {
    if (SelectedItem.type != InventoryItemType::Recipe) return;
    TruckSaveData* truck = currentTruck();
    // With two recipe ids on the truck, slot 1 passes and slot 2 is refused, since 2 >= 2. The
    // check also protects the unchecked index below.
    if (!truck || slot >= static_cast<int>(truck->RecipeIDs().size())) {
        eng::Log::warning("Recipe slots: slot " + std::to_string(slot) +
                          " is not on the current truck; nothing changed");
        return;
    }
    // The old recipe has to leave first: EquipRecipe is told only the id, not which slot to use,
    // and this prompt is for a truck whose slots are all taken.
    truck->UnequipRecipe(truck->RecipeIDs()[static_cast<std::size_t>(slot)]);
    truck->EquipRecipe(SelectedItem.id);
    if (Database* db = world().service<Database>()) db->Save(false);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_ALL_RECIPE_SLOTS_EQUIPPED_CLOSE);
}

void ScreenPromptAllRecipeSlotsEquipped::OnClickClose() {
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_ALL_RECIPE_SLOTS_EQUIPPED_CLOSE);
}

void ScreenPromptAllRecipeSlotsEquipped::registerType() {
    pw::ScreenTypes::add<ScreenPromptAllRecipeSlotsEquipped>(
        "ScreenPromptAllRecipeSlotsEquipped",
        [](ScreenPromptAllRecipeSlotsEquipped& s, const nlohmann::json& f,
           eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "tier1", s.promptTrays[0]);
            bindRef(ctx, f, "tier2", s.promptTrays[1]);
            bindRef(ctx, f, "tier3", s.promptTrays[2]);
            bindRef(ctx, f, "recipeSlot1", s.recipeSlot1);
            bindRef(ctx, f, "recipeSlot2", s.recipeSlot2);
            bindRef(ctx, f, "recipeSlot1Tier2", s.recipeSlot1Tier2);
            // The handlers keep a plain pointer to the screen, so the buttons must not fire after
            // it is gone.
            auto* self = &s;
            wireClick(ctx, f, "slot1Button", [self] { self->OnClickOverwriteSlot1(); });
            // Slot 1 has a button in two layouts, and both lead to the same overwrite.
            wireClick(ctx, f, "slot1Tier2Button", [self] { self->OnClickOverwriteSlot1(); });
            wireClick(ctx, f, "slot2Button", [self] { self->OnClickOverwriteSlot2(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

// --- recipe already equipped ---

void ScreenPromptRecipeAlreadyEquipped::OnClickClose() {
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_RECIPE_ALREADY_EQUIPPED_CLOSE);
}

void ScreenPromptRecipeAlreadyEquipped::registerType() {
    pw::ScreenTypes::add<ScreenPromptRecipeAlreadyEquipped>(
        "ScreenPromptRecipeAlreadyEquipped",
        [](ScreenPromptRecipeAlreadyEquipped& s, const nlohmann::json& f,
           eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            auto* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

// --- truck already working elsewhere ---

void ScreenPromptTruckAlreadyEquipped::start() {
    TrayPrompt::start();
    // -1 means that no kingdom was found. The loop below runs to its end without stopping at a
    // match, so the last kingdom holding the truck would win.
    previousWorld = -1;
    if (InventoryData* inventory = Database::InventoryData())
        for (const auto& [id, kingdom] : inventory->kingdoms())
            if (kingdom.AssignedTruckID() == SelectedItem.id) previousWorld = id;
    if (previousWorld < 0) {
        // Nothing to move: asked about a truck that works nowhere.
        eng::Log::warning("Truck " + std::to_string(SelectedItem.id) +
                          " works in no kingdom; the move prompt closes");
        // The prompt asks for its own closing while still starting, and returns before the message
        // is filled in.
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_TRUCK_ALREADY_EQUIPPED_CLOSE);
        return;
    }
    // The name is reached from the kingdom's truck record through its manifest. A gap on that path
    // leaves it empty, and the message is still shown.
    std::string truckName;
    if (InventoryData* inventory = Database::InventoryData(); inventory && previousWorld >= 0)
        if (const TruckSaveData* truck = inventory->GetKingdomData(previousWorld).GetTruck())
            if (const TruckData* data = truck->ManifestData()) truckName = data->Name();
    const Save::PlayerData* player = Database::PlayerData();
    // The arguments are, in order, the truck, the kingdom it works in now and the kingdom it would
    // move to. The translated text relies on that order. Without player data the target falls back
    // to kingdom 0.
    setText(messageText,
            I18n::GetStringFormat("prompt_truck_already_equipped", truckName,
                                  promptKingdomName(previousWorld),
                                  promptKingdomName(player ? player->KingdomID() : 0)));
}

// Moves the selected truck into the player's kingdom. All checks come before the first change, so
// a wrong item kind, missing data or an unknown truck id leaves both kingdoms as they were and the
// prompt open.
void ScreenPromptTruckAlreadyEquipped::OnClickYes() {
    if (SelectedItem.type != InventoryItemType::Truck) return;
    Save::PlayerData* player = Database::PlayerData();
    InventoryData* inventory = Database::InventoryData();
    if (!player || !inventory || !Database::Trucks().get(SelectedItem.id)) return;
    // Frees this kingdom before the new truck arrives; -1 means none is assigned. If kingdom 2 has
    // truck 5 and truck 7 works in kingdom 1, then 5 leaves kingdom 2, 7 leaves kingdom 1, and 7
    // is assigned to kingdom 2.
    if (KingdomSaveData* here = player->GetKingdom(); here && here->AssignedTruckID() != -1)
        if (TruckSaveData* current = here->GetTruck()) current->UnequipFromCurrentKingdom();
    TruckSaveData& truck = inventory->GetTruckData(SelectedItem.id);
    truck.UnequipFromCurrentKingdom();
    truck.AssignToKingdom(player->KingdomID());
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_TRUCK_ALREADY_EQUIPPED_CLOSE);
}

void ScreenPromptTruckAlreadyEquipped::OnClickNo() {
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_TRUCK_ALREADY_EQUIPPED_CLOSE);
}

void ScreenPromptTruckAlreadyEquipped::registerType() {
    pw::ScreenTypes::add<ScreenPromptTruckAlreadyEquipped>(
        "ScreenPromptTruckAlreadyEquipped", [](ScreenPromptTruckAlreadyEquipped& s,
                                               const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "message", s.messageText);
            auto* self = &s;
            wireClick(ctx, f, "yesButton", [self] { self->OnClickYes(); });
            wireClick(ctx, f, "noButton", [self] { self->OnClickNo(); });
        });
}

// --- wrong truck for a challenge ---

void ScreenPromptIncorrectTruck::CloseScreen() {
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_INCORRECT_TRUCK_CLOSE);
}

// Requests this prompt's closing before the opening of the upgrade screen, so the two flows must
// stay in this order. The analytics event is logged after both.
void ScreenPromptIncorrectTruck::GoToTrucks() {
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_INCORRECT_TRUCK_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_OPEN);
    ConstantsApp::LogAnalyticsEvent(
        "iap", "OpenShop",
        {platform::AnalyticsParameter::text("from_game_location", "cravings_screen")});
}

void ScreenPromptIncorrectTruck::registerType() {
    pw::ScreenTypes::add<ScreenPromptIncorrectTruck>(
        "ScreenPromptIncorrectTruck",
        [](ScreenPromptIncorrectTruck& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            auto* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->CloseScreen(); });
            wireClick(ctx, f, "trucksButton", [self] { self->GoToTrucks(); });
        });
}

}  // namespace app
