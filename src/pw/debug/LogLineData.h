// One coloured line of the debug overlay.
#pragma once

#include <string>

#include "engine/math.h"

namespace pw::Utils::Debugging {

struct LogLineData {
    std::string text;
    eng::Color color = eng::Color::white();
    bool operator==(const LogLineData&) const = default;
};

}  // namespace pw::Utils::Debugging
