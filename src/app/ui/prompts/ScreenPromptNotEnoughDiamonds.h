// The not-enough-diamonds prompt (PROMPT_NOT_ENOUGH_DIAMONDS_OPEN): tells
// the player the diamonds do not suffice and offers the shop on its
// diamonds page (IAP_MENU_OPEN). Nothing is charged here.
#pragma once

#include <optional>

#include "app/data/CURRENCY_TYPE.h"
#include "app/ui/prompts/TrayPrompt.h"

namespace app {

class ScreenPromptNotEnoughDiamonds : public TrayPrompt {
public:
    void start() override;
    void OnClickClose() override;
    void GoToShop();

    static void registerType();

private:
    std::optional<CURRENCY_TYPE> kind_;
};

}  // namespace app
