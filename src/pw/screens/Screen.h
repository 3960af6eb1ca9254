// Base of every screen: its string id, the game state it was opened from,
// the hub-input block while it exists, label translation on its first frame,
// the standard click sounds and the back key as its close action.
//
// Steps (a derived screen that overrides one and wants the base behaviour
// calls the base):
//   awake      subscribes onEventInput to the input source; remembers whether
//              hub input was on and turns it off
//   start      translates the labels under the screen's object
//   onDestroy  unsubscribes; when the last open blocking screen goes, turns
//              hub input back on if it was on when the first of them came
//              (a count, so closing one of two open screens keeps it off)
//   Close      destroys the object at the end of the frame
//   OnClickClose  the close click sound
//   OnEventInput  back key pressed (UI_ESC, down) -> OnClickClose
//
// The framework does not know the game: the hub switch, the translation,
// the sounds and the input source come through Screen::hooks(), which the
// game binds once before its first screen opens. Unbound hooks fall back to
// a switch and an input event of the framework's own and silent no-ops.
// The state a screen was opened from is the game's too: the framework
// only keeps it, as an opaque ScreenState.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "pw/input/InputManager.h"
#include "pw/screens/ScreenState.h"

namespace eng {
class GameObject;
}

namespace pw {

enum class ScreenSound { ClickOpen, ClickClose };

using ScreenInputEvent = eng::Event<INPUT_TYPE, bool>;

struct ScreenHooks {
    bool* hubInputEnabled = nullptr;  // the hub's swipe switch
    ScreenInputEvent* input = nullptr;
    std::function<void(eng::GameObject&)> translateLabels;
    std::function<void(ScreenSound)> playSound;
};

class Screen : public eng::Component {
public:
    ~Screen() override;

    static ScreenHooks& hooks();
    // What the hooks point at (their fallbacks when unbound).
    static bool& hubInputEnabled();
    static ScreenInputEvent& inputSource();
    static void resetHooksForTests();

    const std::string& ID() const { return id; }
    ScreenState FromGameState() const { return fromGameState_; }
    void setFromGameState(ScreenState state) { fromGameState_ = state; }
    bool flagHubAlreadyEnabled() const { return flagHubAlreadyEnabled_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    virtual void Close();
    virtual void OnClickClose();
    virtual void OnEventInput(INPUT_TYPE type, bool down);

    void PlayButtonClickSFX();

    // Set on the template ("id" of the screen's component entry).
    std::string id;

protected:
    static void playSound(ScreenSound sound);

private:
    void unsubscribe();
    void stopBlockingHub(bool restore);

    bool flagHubAlreadyEnabled_ = false;
    bool blockingHub_ = false;
    ScreenState fromGameState_{};
    eng::Subscription input_;
};

}  // namespace pw
