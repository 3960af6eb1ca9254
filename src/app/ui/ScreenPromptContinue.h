// The shared one-button prompt. Openers set PromptMessage (translated), and
// optionally ButtonText (a key) and OnContinueAction, then raise
// PROMPT_CONTINUE_OPEN. The button plays the close sound, invokes
// OnContinueAction once (and clears it) and closes the prompt.
#pragma once

#include <functional>
#include <string>

#include "app/common/ContinuePrompt.h"
#include "app/ui/MessagePrompt.h"

namespace app {

class ScreenPromptContinue : public MessagePrompt {
public:
    static inline std::string& PromptMessage = ContinuePrompt::Message;
    static inline std::string ButtonText = "prompt_continue";
    static inline std::function<void()> OnContinueAction;

    eng::Label* buttonText = nullptr;

    void start() override;
    void OnClickClose() override;

    static void registerType();
    static void resetForTests();
};

}  // namespace app
