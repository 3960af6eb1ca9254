// The look and use of an equipped recipe during a match.
#pragma once

#include <cstdint>
#include <string_view>

namespace app {

enum class RecipeState : std::int32_t {
    Disabled = 0,  // not its owner's turn, or out of moves
    NotReady = 1,  // charging (two-player) or spent (single player)
    Ready = 2,     // can fire
    Used = 3,      // fired this turn
};

inline std::string_view RecipeStateName(RecipeState state) {
    switch (state) {
        case RecipeState::Disabled:
            return "Disabled";
        case RecipeState::NotReady:
            return "NotReady";
        case RecipeState::Ready:
            return "Ready";
        case RecipeState::Used:
            return "Used";
    }
    return "";
}

}  // namespace app
