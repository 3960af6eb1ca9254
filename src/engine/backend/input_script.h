// Timed input and checks for automated runs, one per line:
//   at <frame> click <x> <y>             pointer down on the frame, up on the next
//   at <frame> down|up|move <x> <y>      single pointer events
//   at <frame> key <KeyName>             key down on the frame, up on the next
//   at <frame> key-down|key-up <KeyName>
//   at <frame> text <utf8...>            typed text
//   at <frame> scroll <delta>
//   at <frame> click-path <Root/Path>    click the centre of that UI object (a check:
//                                        fails when it is missing, hidden or covered)
//   at <frame> focus|pause true|false    application focus / pause
//   at <frame> quit                      as if the window were closed
//   at <frame> expect-text <path> <text...>   plain text of the label on or below it
//   at <frame> expect-active <path> true|false
//   at <frame> screenshot <file.png>     window backends only
//   at <frame> wait-for <Root/Path> <most-frames>
//                                        holds the script until a click-path on that
//                                        object would land (a check: fails, and quits,
//                                        after most-frames); the steps after it keep
//                                        their spacing, shifted by the frames held
//   at <frame> click-if <Root/Path> <most-frames>
//                                        the same hold, then a click on the object; one
//                                        that never comes is no failure (a popup that
//                                        opens only sometimes)
// Positions are logical screen units (origin bottom-left, y up). Frames
// count from 1; input goes in before that frame's step, checks look after
// it. Lines starting with # are comments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace eng {

struct ScriptStep {
    enum class Action {
        Click,
        Down,
        Up,
        Move,
        Key,
        KeyDown,
        KeyUp,
        Text,
        Scroll,
        ClickPath,
        Focus,
        Pause,
        Quit,
        ExpectText,
        ExpectActive,
        Screenshot,
        WaitFor,
        ClickIf,
    };
    std::int64_t frame = 0;
    Action action = Action::Click;
    int line = 0;
    Vec2 position;
    Key key = Key::Unknown;
    std::string path;  // object path, or the screenshot file
    std::string text;
    float amount = 0;
    bool flag = false;
    std::int64_t frames = 0;  // wait-for, click-if: the longest hold
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct InputScript {
    std::vector<ScriptStep> steps;  // sorted by frame, file order within a frame
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
    // The last frame anything can happen on (a click's release counts, and
    // every wait held as long as it may be).
    std::int64_t lastFrame() const;
};

// Bad lines are logged with their line numbers and left out.
InputScript parseInputScript(std::string_view text);
InputScript loadInputScript(const std::string& path);

}  // namespace eng
