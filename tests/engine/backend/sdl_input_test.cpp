/*
 * Checks how SDL events turn into the engine's input state and the application callbacks. Small
 * builders make the events, send() passes them to the input handler along with the world, and the
 * tests read the result from the world's input or from a probe component. Presses and releases
 * count for a single frame, so a test calls beginFrame() wherever it needs a new one.
 */
#include "engine/backend/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

using eng::Key;
using eng::MouseButton;

// Keeps the callbacks in order of arrival, so a test can check both their sequence and that none
// came twice.
struct AppProbe : eng::Component {
    std::vector<std::string> seen;
    void onApplicationFocus(bool on) override { seen.push_back(on ? "focus" : "blur"); }
    void onApplicationPause(bool on) override { seen.push_back(on ? "pause" : "resume"); }
};

// Events are built by hand: no SDL start-up (or display) is needed.
class SdlInputTest : public ::testing::Test {
protected:
    // The handler's result tells whether to keep running; it is false for a quit event.
    bool send(SDL_Event e) { return input.handle(e, world); }
    SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        // Zeroes the whole event first, so fields that a builder doesn't set have a known value.
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Finger positions are fractions of the window, from 0 to 1 with y going down, unlike the
    // pixels of the mouse events.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // A nonzero repeat marks the events SDL sends while a key is held down.
    SDL_Event key(SDL_Keycode k, bool down, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    eng::World world;
    // The screen size used to turn y upside down and to scale touch fractions to pixels.
    eng::SdlInput input{{1080, 1920}};
    // Refers to the input inside the world, so the world has to be declared before it.
    eng::Input& in = world.input();
};

// SDL counts y from the top and the engine from the bottom, so 200 on a screen 1920 high becomes
// 1720.
TEST_F(SdlInputTest, MouseIsFlippedToYUp) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_TRUE(in.getMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(in.mousePosition(), (eng::Vec2{100, 1720}));
    // Starts a new frame, so the release below is seen apart from the press.
    in.beginFrame();
    send(mouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    EXPECT_TRUE(in.getMouseButtonUp(MouseButton::Left));
}

// SDL can send a mouse copy of a touch, marked with SDL_TOUCH_MOUSEID. Taking both would press the
// pointer twice, so the copy is dropped and the finger event used.
TEST_F(SdlInputTest, TouchDrivesThePointerOnceAndMouseCopiesAreIgnored) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(in.getMouseButtonDown(MouseButton::Left));
    send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    EXPECT_TRUE(in.getMouseButtonDown(MouseButton::Left));
    // 0.5 * 1080 = 540 across, and 0.25 * 1920 = 480 from the top, which is 1440 from the bottom.
    EXPECT_EQ(in.mousePosition(), (eng::Vec2{540, 1440}));
    send(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is not the pointer
    send(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    EXPECT_EQ(in.mousePosition(), (eng::Vec2{270, 960}));
    in.beginFrame();
    // Lifting the second finger must not release the pointer; only finger 7, which pressed it, can
    // do that.
    send(finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(in.getMouseButton(MouseButton::Left));
    send(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    EXPECT_TRUE(in.getMouseButtonUp(MouseButton::Left));
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreDropped) {
    // Several SDL keys may share one engine key: the back button acts as Escape and the keypad's
    // Enter as Enter. A key without a counterpart gives Unknown. The letter, digit and F rows test
    // the ends of their ranges.
    const std::pair<SDL_Keycode, Key> table[] = {
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},
        {SDLK_F12, Key::F12},
        {SDLK_BACKQUOTE, Key::BackQuote},
        {SDLK_CAPSLOCK, Key::Unknown},
    };
    for (auto [sdl, ours] : table)
        EXPECT_EQ(eng::keyFromSdl(sdl), ours) << sdl;

    send(key(SDLK_ESCAPE, true));
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    in.beginFrame();
    // A held key isn't pressed again: after beginFrame() the repeat must not bring back the
    // key-down state.
    send(key(SDLK_ESCAPE, true, 1));
    EXPECT_FALSE(in.getKeyDown(Key::Escape));
    send(key(SDLK_ESCAPE, false));
    EXPECT_TRUE(in.getKeyUp(Key::Escape));
}

// Backspace has two sides. As a key it goes down once and stays held, but as an edit each press
// and repeat adds one "\b", so holding it keeps deleting. One press and two repeats give three,
// and the release adds none.
TEST_F(SdlInputTest, EveryBackspacePressAndRepeatIsAnEdit) {
    send(key(SDLK_BACKSPACE, true));
    send(key(SDLK_BACKSPACE, true, 1));
    send(key(SDLK_BACKSPACE, true, 1));
    EXPECT_TRUE(in.getKeyDown(Key::Backspace));
    EXPECT_EQ(in.editsThisFrame(), "\b\b\b");
    in.beginFrame();
    send(key(SDLK_BACKSPACE, true, 1));
    EXPECT_FALSE(in.getKeyDown(Key::Backspace));  // a repeat is no new press
    EXPECT_TRUE(in.getKey(Key::Backspace));
    EXPECT_EQ(in.editsThisFrame(), "\b");
    send(key(SDLK_BACKSPACE, false));
    EXPECT_EQ(in.editsThisFrame(), "\b");
}

// Losing focus already pauses, so both minimize events add nothing. The first restore resumes
// before focus is back; the second restore and the regained focus then find nothing left to
// resume.
TEST_F(SdlInputTest, WindowEventsBecomeFocusAndPause) {
    auto* probe = world.createObject("p")->addComponent<AppProbe>();
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_RESTORED));
    send(window(SDL_WINDOWEVENT_RESTORED));
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(SdlInputTest, LosingFocusAloneSendsTheGameToTheBackground) {
    // A desktop window left for another one saves the game and holds the sound.
    auto* probe = world.createObject("p")->addComponent<AppProbe>();
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(input.paused());
    // No restore event comes here, so regaining focus has to end the pause itself. That is why
    // "focus" precedes "resume" here, the other way round from the test above.
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(input.paused());
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
}

TEST_F(SdlInputTest, TextWheelAndQuit) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // A character of more than one byte in UTF-8, which has to come through whole.
    SDL_strlcpy(t.text.text, "é", sizeof(t.text.text));
    EXPECT_TRUE(send(t));
    EXPECT_EQ(in.textThisFrame(), "é");

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 2;
    // A flipped wheel reports the opposite sign, so 2 is turned back into -2.
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(w);
    EXPECT_FLOAT_EQ(in.scrollDelta(), -2);

    SDL_Event q{};
    q.type = SDL_QUIT;
    // The one event here for which the handler returns false, the sign for the main loop to stop.
    EXPECT_FALSE(send(q));
}

}  // namespace
