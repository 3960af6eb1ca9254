// The small prompts of the truck and recipe collection and the challenge
// map: every recipe slot taken (overwrite slot 1 or 2 with the recipe
// waiting), the recipe already equipped, a truck already working in another
// kingdom (move it here), and the wrong truck for a challenge (to the
// trucks). Each sets or reads its SelectedItem as its opener left it; a
// SelectedItem of the wrong kind is ignored.
#pragma once

#include <array>
#include <string>

#include "app/data/InventoryItem.h"
#include "app/ui/prompts/TrayPrompt.h"

namespace app {

class ScreenPromptAllRecipeSlotsEquipped : public TrayPrompt {
public:
    static inline InventoryItem SelectedItem;

    eng::Label* recipeSlot1 = nullptr;
    eng::Label* recipeSlot1Tier2 = nullptr;
    eng::Label* recipeSlot2 = nullptr;
    std::array<eng::GameObject*, 3> promptTrays{};

    void start() override;
    void OnClickClose() override;
    void OnClickOverwriteSlot1() { overwrite(1); }
    void OnClickOverwriteSlot2() { overwrite(2); }

    static void registerType();

private:
    void overwrite(int slot);
};

class ScreenPromptRecipeAlreadyEquipped : public TrayPrompt {
public:
    void OnClickClose() override;
    static void registerType();
};

class ScreenPromptTruckAlreadyEquipped : public TrayPrompt {
public:
    static inline InventoryItem SelectedItem{InventoryItemType::Truck, 0};

    eng::Label* messageText = nullptr;
    int previousWorld = -1;

    void start() override;
    void OnClickYes();
    void OnClickNo();

    static void registerType();
};

class ScreenPromptIncorrectTruck : public TrayPrompt {
public:
    void CloseScreen();
    void GoToTrucks();
    static void registerType();
};

}  // namespace app
