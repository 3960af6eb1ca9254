#include "app/ui/settings/ConfirmPromptBinding.h"

#include "app/ui/ScreenPromptConfirm.h"

namespace app {

void ConfirmPromptBinding::attach(std::function<void()> onConfirm) {
    detach();
    confirmId_ = ScreenPromptConfirm::OnConfirmAction.add([this, onConfirm = std::move(onConfirm)] {
        // Detached before it runs: the handler may open the next prompt.
        detach();
        onConfirm();
    });
    // A cancel raises OnCloseAction and then closes; closing covers both.
    closingId_ = ScreenPromptConfirm::Closing.add([this] { detach(); });
}

void ConfirmPromptBinding::detach() {
    if (confirmId_) ScreenPromptConfirm::OnConfirmAction.remove(confirmId_);
    if (closingId_) ScreenPromptConfirm::Closing.remove(closingId_);
    confirmId_ = 0;
    closingId_ = 0;
}

}  // namespace app
