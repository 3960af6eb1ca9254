/*
 * Gives the player the item in SelectedItem as soon as the prompt starts, then shows its name. The
 * delivery does not wait for a click; closing only leaves the screen. lookOf decides whether the
 * item exists in the game data, and start() turns away unknown ones before it touches the
 * inventory. The result of deliver() then chooses between the "unlocked" and the "owned" text.
 */
#include "app/ui/prompts/ScreenPromptItemUnlocked.h"

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/TruckData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/OutfitSaveData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Unlocked and owned; false when it was owned already.
template <class Record>
bool deliver(Record& record) {
    // Tested first so that a repeat changes nothing: the first call for a record returns true, a
    // second one false.
    if (record.Owned()) return false;
    record.setUnlocked(true);
    record.setOwned(true);
    return true;
}

}  // namespace

namespace {

// Trucks and outfits have no pictures of their own yet: the stage's trucks
// and chef stand in, so no screen asks for a sprite that is not shipped.
std::string truckPicture(int id) {
    static const char* const kTrucks[] = {"stage/truck", "stage/truck_van", "stage/truck_bus"};
    // The unsigned cast keeps the index within 0 to 2 even for a negative id, where a signed
    // remainder could be negative. Id 4 gives 4 % 3 = 1, "stage/truck_van".
    return kTrucks[static_cast<unsigned>(id) % 3];
}

}  // namespace

// Finds the name and picture to show for an item. An id without data, or a kind not handled here,
// falls through to the empty ItemLook at the end, which start() treats as not in the game.
ItemLook lookOf(const InventoryItem& item) {
    switch (item.type) {
        case InventoryItemType::Recipe:
            if (const RecipeData* r = Database::Recipes().get(item.id))
                return {r->Name(), r->tier1Sprite, true};
            break;
        case InventoryItemType::Truck:
            if (const TruckData* t = Database::Trucks().get(item.id))
                return {t->Name(), truckPicture(item.id), true};
            break;
        case InventoryItemType::Outfit:
            if (const OutfitData* o = Database::Outfits().get(item.id))
                return {o->Name(), "stage/chef", true};
            break;
        default:
            break;
    }
    return {};
}

void ScreenPromptItemUnlocked::start() {
    TrayPrompt::start();
    InventoryData* inventory = Database::InventoryData();
    const ItemLook look = lookOf(SelectedItem);
    // Must come before the Get...Data calls below, so that an unknown id is never marked as owned.
    if (!inventory || !look.found) {
        eng::Log::warning("Item-unlocked prompt: item " + std::to_string(SelectedItem.id) +
                          " of kind " + std::to_string(static_cast<int>(SelectedItem.type)) +
                          " is not in the game; nothing delivered");
        setText(promptText, "");
        return;
    }
    bool delivered = false;
    switch (SelectedItem.type) {
        case InventoryItemType::Recipe:
            delivered = deliver(inventory->GetRecipeData(SelectedItem.id));
            break;
        case InventoryItemType::Outfit:
            delivered = deliver(inventory->GetOutfitData(SelectedItem.id));
            break;
        case InventoryItemType::Truck: {
            TruckSaveData& truck = inventory->GetTruckData(SelectedItem.id);
            delivered = deliver(truck);
            // A newly delivered truck brings the first recipe on its list, and one that was
            // already owned does not. The inner result is ignored on purpose of the text: owning
            // that recipe beforehand does not turn the truck's message into "owned".
            if (delivered && !truck.RecipeIDs().empty())
                deliver(inventory->GetRecipeData(truck.RecipeIDs().front()));
            break;
        }
        default:
            break;
    }
    flagAlreadyUnlocked = !delivered;
    prompt = delivered ? "prompt_itemunlocked_unlocked" : "prompt_itemunlocked_owned";
    // Saves even when the item was already owned and nothing changed.
    if (Database* db = world().service<Database>()) db->Save(false);
    setText(promptText, I18n::GetStringFormat(prompt, look.name));
}

void ScreenPromptItemUnlocked::OnClickClose() {
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_ITEM_UNLOCKED_CLOSE);
}

void ScreenPromptItemUnlocked::registerType() {
    pw::ScreenTypes::add<ScreenPromptItemUnlocked>(
        "ScreenPromptItemUnlocked",
        [](ScreenPromptItemUnlocked& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "promptText", s.promptText);
            auto* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
