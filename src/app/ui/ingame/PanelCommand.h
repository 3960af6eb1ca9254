// The console command `panel`, a developer's way to the in-match panels
// that no button of the game opens: `panel menu` (the in-match menu),
// `panel help`, `panel loading [message...]`, `panel close` (the
// loading panel's close) and `panel reconnecting` (the reconnecting
// screen, which leaves the match as a dropped connection does).
#pragma once

#include <string>
#include <vector>

namespace app {

class PanelCommand {
public:
    static constexpr const char* kCommand = "panel";

    // What the command does with its words; the reply it prints.
    static std::string Run(const std::vector<std::string>& args);
    // Once per run.
    static void Register();
};

}  // namespace app
