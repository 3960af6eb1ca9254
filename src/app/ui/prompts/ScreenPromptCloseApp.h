// The leave-the-app question (PROMPT_CLOSE_APP_OPEN). Openers set
// PromptMessage (translated) and the two actions first. Close app invokes
// OnCloseAppAction and stays open; cancel plays the close sound, invokes
// OnCancelAction and closes. Like the other message prompts it blocks the
// input hub while open; its captions return to their defaults after each
// close.
#pragma once

#include <functional>
#include <string>

#include "app/ui/MessagePrompt.h"

namespace app {

class ScreenPromptCloseApp : public MessagePrompt {
public:
    static inline std::string PromptMessage;
    static inline std::function<void()> OnCloseAppAction;
    static inline std::function<void()> OnCancelAction;

    eng::Label* closeAppText = nullptr;
    eng::Label* cancelText = nullptr;

    void start() override { showMessage(PromptMessage); }
    void Close() override;
    void OnClickClose() override;
    void OnClickCloseApp();

    static void registerType();
    static void resetForTests();
};

}  // namespace app
