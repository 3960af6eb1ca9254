// Raw input as the backends deliver it, read by the UI event system and
// the game's input hub. Backends call begin/end around each frame and feed
// events in between; "down"/"up" flags hold for exactly one frame. A held
// key's repeats raise no "down" flag, but each press and repeat of
// Backspace is one edit: several in a frame must each delete a character.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace eng {

enum class Key {
    Unknown,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    BackQuote,
};

Key keyFromName(const std::string& name);  // "Escape", "A", "F1", ...; Unknown otherwise
std::string keyName(Key key);

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct Touch {
    int id = 0;
    Vec2 position;
    enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Began;
};

class Input {
public:
    // --- fed by the backend ---
    void beginFrame();  // clears the one-frame flags from the previous frame
    // `repeat`: the system's auto-repeat of a key held down.
    void keyEvent(Key key, bool down, bool repeat = false);
    void pointerMove(Vec2 screenPos);
    void pointerButton(MouseButton b, bool down, Vec2 screenPos);
    void scroll(float delta);
    void textInput(const std::string& utf8);

    // --- read by the game (positions in logical screen units, origin bottom-left) ---
    bool getKey(Key k) const;
    bool getKeyDown(Key k) const;
    bool getKeyUp(Key k) const;
    bool getMouseButton(MouseButton b) const;
    bool getMouseButtonDown(MouseButton b) const;
    bool getMouseButtonUp(MouseButton b) const;
    Vec2 mousePosition() const { return mouse_; }
    float scrollDelta() const { return scroll_; }
    const std::string& textThisFrame() const { return text_; }
    // The frame's typed text and Backspaces in the order they came, one
    // kBackspaceEdit for each Backspace press or repeat.
    static constexpr char kBackspaceEdit = '\b';
    const std::string& editsThisFrame() const { return edits_; }
    // The left button doubles as touch 0, as on a phone.
    const std::vector<Touch>& touches() const { return touches_; }
    bool anyKeyDown() const;

private:
    struct State {
        bool held = false, down = false, up = false;
    };
    std::unordered_map<int, State> keys_;
    State buttons_[3];
    Vec2 mouse_;
    float scroll_ = 0;
    std::string text_;
    std::string edits_;
    std::vector<Touch> touches_;
};

}  // namespace eng
