/*
 * Maps recipe effects to and from their names and holds two facts about each: whether the board
 * acts on it and how many tile types it reads. The effect text parser uses the name lookup, and
 * recipe validation uses the other two to warn about idle tiers and pad short tile lists.
 */
#include "app/data/RecipeEffect.h"

#include <array>
#include <cctype>

#include "app/data/DataText.h"

namespace app {

namespace {

// Indexed by enum value, so the order must match RecipeEffect. Raising kRecipeEffectCount without
// adding a name leaves an empty entry, which blank text would then match.
constexpr std::array<std::string_view, kRecipeEffectCount> kEffectNames{
    "CONVERSION",
    "CREATE_SPECIAL",
    "CROSS_WIPE",
    "DESTROY",
    "DESTROY_BOMB_EFFECT",
    "DESTROY_SQUARE",
    "EXPLODE",
    "HORIZONTAL_WIPE",
    "SHUFFLE",
    "SPECIAL",
    "SPECIAL_CLUSTER",
    "STEAL",
    "SWAP_RANDOM",
    "SWAP_DESIGNATED_TILES",
    "TRIPLE_WIPE_HORIZONTAL",
    "TRIPLE_WIPE_VERTICAL",
    "VERTICAL_WIPE",
    "DESTROY_ONE_OF_A_KIND",
    "GAIN_LIKES",
    "CREATE_BLOCK",
};

// The unsigned char casts matter: toupper is undefined for negative char values.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<RecipeEffect> RecipeEffectFromName(std::string_view text) {
    const std::string_view name = TrimBlanks(text);
    for (std::size_t i = 0; i < kEffectNames.size(); ++i)
        if (equalIgnoringCase(kEffectNames[i], name)) return static_cast<RecipeEffect>(i);
    // Digits count only after no name matched: "7" gives HORIZONTAL_WIPE, "20" gives nothing.
    if (std::optional<int> number = ParseWholeNumber(name);
        number && *number >= 0 && *number < kRecipeEffectCount)
        return static_cast<RecipeEffect>(*number);
    return std::nullopt;
}

std::string_view RecipeEffectName(RecipeEffect effect) {
    const auto index = static_cast<std::int32_t>(effect);
    return index >= 0 && index < kRecipeEffectCount ? kEffectNames[static_cast<std::size_t>(index)]
                                                    : std::string_view{};
}

// The name test rejects values outside the enumeration. A new effect counts as handled unless it
// is excluded here.
bool RecipeEffectHasHandler(RecipeEffect effect) {
    return effect != RecipeEffect::DESTROY_SQUARE && effect != RecipeEffect::SPECIAL &&
           effect != RecipeEffect::STEAL && RecipeEffectName(effect) != "";
}

int RecipeEffectTilesNeeded(RecipeEffect effect) {
    switch (effect) {
        case RecipeEffect::CONVERSION:
        case RecipeEffect::CREATE_SPECIAL:
        case RecipeEffect::DESTROY:
        case RecipeEffect::DESTROY_BOMB_EFFECT:
        case RecipeEffect::EXPLODE:
        case RecipeEffect::SPECIAL_CLUSTER:
        case RecipeEffect::SWAP_RANDOM:
        case RecipeEffect::GAIN_LIKES:
        case RecipeEffect::CREATE_BLOCK:
            return 1;
        case RecipeEffect::SWAP_DESIGNATED_TILES:
            return 2;
        // Wipes, SHUFFLE, DESTROY_ONE_OF_A_KIND and the effects without a handler need no tile.
        default:
            return 0;
    }
}

}  // namespace app
