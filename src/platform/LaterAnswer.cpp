/*
 * Delivers a callback through the world's queued operations, after a number of frames or seconds.
 * The queued function returns false to be asked again and true once it has answered.
 */
#include "platform/LaterAnswer.h"

#include <memory>
#include <utility>

#include "engine/async_op.h"
#include "engine/world.h"

namespace platform {

void answerLater(eng::World* world, int frames, std::function<void()> answer) {
    // With no world there is nothing to wait on, so the answer runs inside this call.
    if (!world) {
        if (answer) answer();
        return;
    }
    // Shared so that copies of the queued function count down together. 2 gives two refusals and
    // answers on the third run; negative counts act as 0.
    auto framesLeft = std::make_shared<int>(frames < 0 ? 0 : frames);
    world->queueOperation(std::make_shared<eng::AsyncOperation>(),
                          [framesLeft, answer = std::move(answer)](eng::AsyncOperation&) {
                              if ((*framesLeft)-- > 0) return false;
                              if (answer) answer();
                              return true;
                          });
}

void answerAfter(eng::World* world, double seconds, std::function<void()> answer) {
    if (!world) {
        if (answer) answer();
        return;
    }
    // Fixed once, in unscaled time, so time scaling does not stretch the wait.
    const double due = world->time().unscaledTime + seconds;
    world->queueOperation(std::make_shared<eng::AsyncOperation>(),
                          [world, due, answer = std::move(answer)](eng::AsyncOperation&) {
                              if (world->time().unscaledTime < due) return false;
                              if (answer) answer();
                              return true;
                          });
}

}  // namespace platform
