// Counted input holds: input stays off while any hold lives and comes back,
// as it was before the first, when the last one goes.
#include "pw/input/InputHold.h"

#include <gtest/gtest.h>

#include "pw/input/InputManager.h"

namespace {

struct InputHoldReset {
    InputHoldReset() {
        pw::InputHold::resetForTests();
        pw::InputManager::enabled = true;
    }
    ~InputHoldReset() {
        pw::InputHold::resetForTests();
        pw::InputManager::enabled = true;
    }
};

TEST(InputHold, InputComesBackWithTheLastHold) {
    InputHoldReset reset;
    pw::InputHold first, second;
    first.take();
    second.take();
    first.take();  // once only
    EXPECT_EQ(pw::InputHold::Holds(), 2);
    first.release();
    EXPECT_FALSE(pw::InputManager::enabled) << "one popup closing turned input on under another";
    second.release();
    second.release();
    EXPECT_TRUE(pw::InputManager::enabled);
    EXPECT_EQ(pw::InputHold::Holds(), 0);
}

TEST(InputHold, InputTurnedOffBeforeStaysOff) {
    InputHoldReset reset;
    pw::InputManager::enabled = false;
    {
        pw::InputHold hold;
        hold.take();
    }
    EXPECT_FALSE(pw::InputManager::enabled) << "a hold turned on what its owner had not";
}

}  // namespace
