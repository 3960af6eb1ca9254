/*
 * Shares one count and one remembered flag between all holds, while held_ keeps each hold from
 * counting twice.
 */
#include "pw/input/InputHold.h"

#include "pw/input/InputManager.h"

namespace pw {

namespace {

struct InputHolds {
    int count = 0;
    bool restore = true;
};

InputHolds& inputHolds() {
    static InputHolds holds;
    return holds;
}

}  // namespace

void InputHold::take() {
    if (held_) return;
    held_ = true;
    InputHolds& holds = inputHolds();
    // With input on, two takes and one release leave count 1 and input off; the second release
    // restores true.
    if (holds.count++ == 0) holds.restore = InputManager::enabled;
    InputManager::enabled = false;
}

void InputHold::release() {
    if (!held_) return;
    held_ = false;
    InputHolds& holds = inputHolds();
    if (--holds.count == 0) InputManager::enabled = holds.restore;
}

int InputHold::Holds() {
    return inputHolds().count;
}

void InputHold::resetForTests() {
    inputHolds() = InputHolds{};
}

}  // namespace pw
