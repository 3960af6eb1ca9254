/*
 * Turns enum values into names by using the number as an array index, so each table must keep the
 * order of its enum.
 */
#include "app/grid/GridTypes.h"

#include <array>

namespace app {

std::string_view SpecialTileTypeName(SpecialTileType type) {
    static constexpr std::array<std::string_view, 6> kNames{"None",  "Horizontal", "Vertical",
                                                            "Burst", "Square",     "Cross"};
    // A negative value becomes a huge size_t, so the one upper bound test rejects it too.
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::string_view BlockTypeName(BlockType type) {
    static constexpr std::array<std::string_view, 6> kNames{"NONE",     "ICE",   "LOCK",
                                                            "CONCRETE", "JELLY", "EMPTY"};
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace app
