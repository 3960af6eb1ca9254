// What the screen that asks for a payment leaves in the Cloud for the
// purchase prompts: the CURRENCY_TYPE under "currency_type", the kingdom of
// an idle run under "int_world_id" (-1 none) and the coins still missing
// under "int_remaining_coins_needed".
//
// A prompt reads these once when it opens and keeps its own copy: the
// prompt it took over from may clear the keys on its way out, and the
// listeners of the purchase action must still find the kind that was paid
// for, so the prompt writes its copy back just before it raises the action.
#pragma once

#include <optional>
#include <string>

#include "app/data/CURRENCY_TYPE.h"

namespace app {

struct PurchaseHandOver {
    std::optional<CURRENCY_TYPE> kind;
    int worldId = -1;
    int coinsNeeded = 0;

    static PurchaseHandOver Read();
    void Store() const;
    // "currency_type" none, "int_world_id" -1, "int_remaining_coins_needed" 0.
    static void Clear();
    // Clears unless another purchase prompt is open and relies on the keys.
    static void ClearUnlessInUse();
    // Sets the kind (and the other two keys) for an opener.
    static void Ask(CURRENCY_TYPE kind, int worldId = -1, int coinsNeeded = 0);
};

// "COIN", "SAUCE" ...: the enumeration's own names, as reasons and logs use them.
std::string currencyTypeName(CURRENCY_TYPE type);

}  // namespace app
