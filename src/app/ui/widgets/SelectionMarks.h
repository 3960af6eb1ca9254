// The selection marks of a row of choices (body types, skin tones, trucks):
// every other mark of the row vanishes at once and the chosen one fades in
// over a quarter second. A mark is an object with a picture; the row owns
// the fade and stops it when a new choice comes before it ends.
#pragma once

#include <span>

#include "engine/component.h"

namespace eng {
class GameObject;
}

namespace app {

class SelectionMarks {
public:
    static constexpr float kFadeSeconds = 0.25f;

    // Every mark of the row at alpha 0 at once.
    static void hideAll(std::span<eng::GameObject* const> row);
    // Hides the others at once and fades `chosen` in, run by `owner`.
    void choose(eng::Component& owner, std::span<eng::GameObject* const> row, int chosen);

private:
    eng::RoutineHandle fade_;
};

}  // namespace app
