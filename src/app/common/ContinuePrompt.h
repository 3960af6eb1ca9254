// What the shared one-button prompt (ui/ScreenPromptContinue) shows next:
// its message (translated), set by whoever opens it. Kept below every area
// so the network can word a time-out without knowing the screen.
#pragma once

#include <string>

namespace app {

struct ContinuePrompt {
    static inline std::string Message;
};

}  // namespace app
