/*
 * Turns SDL events into input calls and application callbacks on the world, one event per call.
 * Window and application events share a paused flag, so several notices of the same change reach
 * the world as one. Mouse and touch both end as pointer moves and buttons in y-up coordinates,
 * with one finger at a time standing in for the left button. Copies that SDL makes of one device
 * as the other are dropped, so that nothing counts twice.
 */
#include "engine/backend/sdl_input.h"

#include <SDL.h>

#include "engine/world.h"

namespace eng {

// Letters, digits and function keys map by offset, so these runs must stay contiguous and in the
// same order in Key: SDLK_c is 2 past SDLK_a and gives the key 2 past Key::A. Other codes without
// a case give Key::Unknown, which handle drops.
Key keyFromSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back key
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_BACKQUOTE:
            return Key::BackQuote;
        default:
            return Key::Unknown;
    }
}

namespace {
// Leaves out unset when it returns false, so callers must test the result before reading it.
bool buttonFromSdl(Uint8 b, MouseButton& out) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::Middle;
            return true;
        default:
            return false;
    }
}
}  // namespace

// Only changes are passed on: losing focus and then being minimised sends one pause, not two.
void SdlInput::setPaused(World& world, bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world.sendPause(paused);
}

bool SdlInput::handle(const SDL_Event& e, World& world) {
    Input& in = world.input();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // A desktop window that loses focus is treated as sent to the
                // background: the game saves and the sound stops.
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // The world hears of the focus change before the pause change, in both
                    // directions.
                    world.sendFocus(true);
                    setPaused(world, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    world.sendFocus(false);
                    setPaused(world, true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    setPaused(world, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    setPaused(world, false);
                    break;
                default:
                    break;
            }
            break;
        // Mobile systems send these; they go through the same flag, so a window event for the same
        // change adds no second callback.
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(world, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(world, false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats raise no key-down, but a held Backspace keeps deleting.
            if (Key k = keyFromSdl(e.key.keysym.sym); k != Key::Unknown)
                in.keyEvent(k, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            in.textInput(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Touches come through the finger events; skip SDL's mouse copies of them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.pointerMove(
                fromLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton b;
            if (e.button.which == SDL_TOUCH_MOUSEID || !buttonFromSdl(e.button.button, b)) break;
            in.pointerButton(
                b, e.type == SDL_MOUSEBUTTONDOWN,
                fromLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            float dy = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so 1.5 becomes -1.5 and the game sees one
            // convention.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            in.scroll(dy);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The reverse of the mouse check: touches made up from the mouse are skipped. Real
            // ones arrive as fractions, so on a 1080x1920 screen (0.5, 0.25) scales to (540, 480)
            // and flips to (540, 1440).
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Normalised over the logical viewport by the renderer.
            Vec2 p = fromLogical(e.tfinger.x * logical_.x, e.tfinger.y * logical_.y);
            // The first finger down owns the pointer until it lifts. Others fail both branches,
            // and one still resting when the owner lifts does not take over, since only a new
            // finger-down sets finger_.
            if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                in.pointerButton(MouseButton::Left, true, p);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERUP) {
                    fingerDown_ = false;
                    in.pointerButton(MouseButton::Left, false, p);
                } else {
                    in.pointerMove(p);
                }
            }
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace eng
