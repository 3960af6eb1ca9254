/*
 * Collects backend events into state that the game can poll during a frame. beginFrame clears what
 * lasts one frame, and the event methods then update held states, one-frame flags, text and
 * touches. The left mouse button also drives the touch with id 0, so both views come from the same
 * events. The getters only read.
 */
#include "engine/input.h"

#include <algorithm>

namespace eng {
namespace {
// Indexed by the value of Key, so the entries must stay in the enum's order; a new key needs its
// name at the same place in both.
const char* const kKeyNames[] = {
    "Unknown", "Escape", "Enter", "Space", "Backspace", "Tab", "Left", "Right", "Up",        "Down",
    "A",       "B",      "C",     "D",     "E",         "F",   "G",    "H",     "I",         "J",
    "K",       "L",      "M",     "N",     "O",         "P",   "Q",    "R",     "S",         "T",
    "U",       "V",      "W",     "X",     "Y",         "Z",   "0",    "1",     "2",         "3",
    "4",       "5",      "6",     "7",     "8",         "9",   "F1",   "F2",    "F3",        "F4",
    "F5",      "F6",     "F7",    "F8",    "F9",        "F10", "F11",  "F12",   "BackQuote",
};
constexpr int kKeyCount = sizeof(kKeyNames) / sizeof(kKeyNames[0]);
}  // namespace

// The match is exact and case-sensitive: "7" gives Num7, while "escape" gives Unknown. The search
// skips entry 0 because Unknown is the fallback anyway.
Key keyFromName(const std::string& name) {
    for (int i = 1; i < kKeyCount; ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string keyName(Key key) {
    int i = static_cast<int>(key);
    return (i >= 0 && i < kKeyCount) ? kKeyNames[i] : "Unknown";
}

// Must run before the frame's events are fed in, or it would wipe them. Held states and the mouse
// position carry over.
void Input::beginFrame() {
    for (auto& [k, s] : keys_)
        s.down = s.up = false;
    for (auto& b : buttons_)
        b.down = b.up = false;
    scroll_ = 0;
    text_.clear();
    edits_.clear();
    // Ended touches are reported for one frame, then dropped.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                   touches_.end());
    for (auto& t : touches_)
        t.phase = Touch::Phase::Stationary;
}

void Input::keyEvent(Key key, bool down, bool repeat) {
    // Stands before the repeat check so that repeats delete too.
    if (down && key == Key::Backspace) edits_ += kBackspaceEdit;
    State& s = keys_[static_cast<int>(key)];
    if (repeat) return;
    // Flags change only when the held state does. A press and release within one frame leave both
    // down and up set with held false, so a quick tap is not lost.
    if (down && !s.held) s.down = true;
    if (!down && s.held) s.up = true;
    s.held = down;
}

void Input::pointerMove(Vec2 p) {
    mouse_ = p;
    for (auto& t : touches_)
        if (t.id == 0 && t.phase != Touch::Phase::Ended) {
            t.position = p;
            // A touch that moves in its first frame stays Began, so readers do not miss its start.
            if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
        }
}

void Input::pointerButton(MouseButton b, bool down, Vec2 p) {
    mouse_ = p;
    State& s = buttons_[static_cast<int>(b)];
    if (down && !s.held) s.down = true;
    if (!down && s.held) s.up = true;
    s.held = down;
    if (b != MouseButton::Left) return;
    if (down) {
        // Clears a touch 0 that ended earlier in this frame, so there is at most one with that id.
        touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                      [](const Touch& t) { return t.id == 0; }),
                       touches_.end());
        touches_.push_back({0, p, Touch::Phase::Began});
    } else {
        for (auto& t : touches_)
            if (t.id == 0) {
                t.position = p;
                t.phase = Touch::Phase::Ended;
            }
    }
}

void Input::scroll(float delta) {
    // Several scroll events in a frame add up.
    scroll_ += delta;
}
void Input::textInput(const std::string& utf8) {
    text_ += utf8;
    // Only a key press deletes: a stray control character in the text does not.
    for (char c : utf8)
        if (c != kBackspaceEdit) edits_ += c;
}

bool Input::getKey(Key k) const {
    // Uses find because a key with no event yet has no entry; it reads as not held.
    auto it = keys_.find(static_cast<int>(k));
    return it != keys_.end() && it->second.held;
}
bool Input::getKeyDown(Key k) const {
    auto it = keys_.find(static_cast<int>(k));
    return it != keys_.end() && it->second.down;
}
bool Input::getKeyUp(Key k) const {
    auto it = keys_.find(static_cast<int>(k));
    return it != keys_.end() && it->second.up;
}
bool Input::getMouseButton(MouseButton b) const {
    return buttons_[static_cast<int>(b)].held;
}
bool Input::getMouseButtonDown(MouseButton b) const {
    return buttons_[static_cast<int>(b)].down;
}
bool Input::getMouseButtonUp(MouseButton b) const {
    return buttons_[static_cast<int>(b)].up;
}

// Looks at keys alone; mouse buttons do not count.
bool Input::anyKeyDown() const {
    for (auto& [k, s] : keys_)
        if (s.down) return true;
    return false;
}

}  // namespace eng
