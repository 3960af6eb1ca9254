// How the in-process services answer: in the async step of a later frame of
// the world they are given (as a real service answers from the network), or
// at once, inside the call, when they run without a world.
#pragma once

#include <functional>

namespace eng {
class World;
}

namespace platform {

// Runs `answer` after `frames` more frames of `world` (0: the next frame), or
// now when `world` is null. A world that goes away first never answers.
void answerLater(eng::World* world, int frames, std::function<void()> answer);

// Runs `answer` once `seconds` of unscaled time of `world` have passed (now
// without a world).
void answerAfter(eng::World* world, double seconds, std::function<void()> answer);

}  // namespace platform
