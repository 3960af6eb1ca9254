// The shared yes / no prompt. Openers set the statics, add their handlers
// to OnConfirmAction / OnCloseAction (and remove them when done), then raise
// PROMPT_CONFIRM_OPEN. Confirm invokes OnConfirmAction and closes only when
// ShouldCloseOnConfirm; cancel plays the close sound, invokes OnCloseAction
// and closes. After each close the caption overrides and
// ShouldCloseOnConfirm return to their defaults.
#pragma once

#include <string>

#include "app/ui/MessagePrompt.h"
#include "engine/event.h"

namespace app {

class ScreenPromptConfirm : public MessagePrompt {
public:
    static inline std::string PromptMessage;
    static inline std::string OverrideConfirmText;
    static inline std::string OverrideCancelText;
    static inline bool ShouldCloseOnConfirm = true;
    static inline eng::Event<> OnConfirmAction;
    static inline eng::Event<> OnCloseAction;
    // Raised as the prompt starts to close, however it closes; handlers
    // bound to one prompt detach here (ConfirmPromptBinding).
    static inline eng::Event<> Closing;

    eng::Label* confirmText = nullptr;
    eng::Label* cancelText = nullptr;

    void start() override;
    void Close() override;
    void OnClickClose() override;
    void OnConfirmClick();

    static void registerType();
    static void resetForTests();
};

}  // namespace app
