// A counted hold on the game's input actions: while any hold lives,
// InputManager::enabled is off; when the last one goes, it is put back to
// what it was before the first. A popup that must not hear the back key
// takes one, and two such popups (or one and a caller that turned input off
// itself) no longer turn input back on under each other.
#pragma once

namespace pw {

class InputHold {
public:
    InputHold() = default;
    ~InputHold() { release(); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    void take();     // once; a second take does nothing
    void release();  // once; before take does nothing
    bool held() const { return held_; }

    static int Holds();
    static void resetForTests();

private:
    bool held_ = false;
};

}  // namespace pw
