// The text styles of the debug overlay: bold, text middle-left; the
// highlighted button style has yellow text. Sizes are in logical screen
// units (1080 wide), twice the 14 pixels a phone's debug text would use.
#pragma once

#include "engine/math.h"
#include "engine/ui/label.h"

namespace pw::Utils::Debugging {

struct TextStyle {
    float fontSize = 28;
    bool bold = true;
    eng::Label::Alignment alignment = eng::Label::Alignment::Left;
    eng::Color normal = eng::Color::white();
    eng::Color hover = eng::Color::white();
};

struct DebugData {
    static constexpr TextStyle label{};
    static constexpr TextStyle button{};
    static constexpr TextStyle buttonhi{
        28, true, eng::Label::Alignment::Left, {1, 1, 0, 1}, {1, 1, 0, 1}};
};

}  // namespace pw::Utils::Debugging
