/*
 * Converts seasonings to names and back through one table, so both directions agree on the
 * spelling.
 */
#include "app/data/SeasoningTileType.h"

#include <array>
#include <cctype>

#include "app/data/DataText.h"

namespace app {

namespace {

// The position in the table is the enum value, so the order here must follow SeasoningTileType.
constexpr std::array<std::string_view, 10> kSeasoningNames{
    "None",   "Ketchup", "Basil", "Gravy",   "Sprinkles",
    "Caviar", "Gold",    "Mayo",  "Mustard", "Chocolate"};

bool seasoningNameIs(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string GetSeasoningName(SeasoningTileType type) {
    const auto index = static_cast<std::int32_t>(type);
    // The lower bound is 1, which leaves None without a name here although the parser below
    // accepts "None".
    if (index < 1 || index > 9) return {};
    return std::string(kSeasoningNames[static_cast<std::size_t>(index)]);
}

std::optional<SeasoningTileType> SeasoningTileTypeFromName(std::string_view text) {
    const std::string_view name = TrimBlanks(text);
    for (std::size_t i = 0; i < kSeasoningNames.size(); ++i)
        if (seasoningNameIs(kSeasoningNames[i], name)) return static_cast<SeasoningTileType>(i);
    // Digits are tried after the names, and the range check comes before the cast: "7" gives Mayo,
    // "10" gives nothing.
    if (std::optional<int> number = ParseWholeNumber(name); number && *number >= 0 && *number <= 9)
        return static_cast<SeasoningTileType>(*number);
    return std::nullopt;
}

}  // namespace app
