// What the item records hand to the presentation: effect clips, named after
// the sound manifest's fields (with an index for the clip arrays), and the
// recipe left waiting when all of a truck's slots are full. The sound system
// and the slot prompt bind these; unbound, nothing plays.
#pragma once

#include <functional>
#include <string_view>

namespace app {

struct CollectionFeedback {
    static inline std::function<void(std::string_view clip, int index)> playEffect;
    static inline std::function<void(int recipeId)> selectRecipeForSlotPrompt;

    static void play(std::string_view clip, int index = 0) {
        if (playEffect) playEffect(clip, index);
    }
    static void resetForTests() {
        playEffect = nullptr;
        selectRecipeForSlotPrompt = nullptr;
    }
};

}  // namespace app
