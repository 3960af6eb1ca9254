// The item-unlocked prompt (PROMPT_ITEM_UNLOCKED_OPEN): delivers the item
// named by SelectedItem (unlocked and owned; a truck's default recipe with
// it), saves, and says so; an item already owned is only announced.
#pragma once

#include <string>

#include "app/data/InventoryItem.h"
#include "app/ui/prompts/TrayPrompt.h"

namespace app {

class ScreenPromptItemUnlocked : public TrayPrompt {
public:
    static inline InventoryItem SelectedItem;

    eng::Label* promptText = nullptr;
    bool flagAlreadyUnlocked = false;
    std::string prompt;  // the chosen text key

    void start() override;
    void OnClickClose() override;

    static void registerType();
};

// The item's name and picture, empty when its id is not in its manifest.
struct ItemLook {
    std::string name;
    std::string sprite;
    bool found = false;
};
ItemLook lookOf(const InventoryItem& item);

}  // namespace app
