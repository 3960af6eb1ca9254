#include "app/ui/settings/ConfirmPromptBinding.h"

#include "app/ui/ScreenPromptConfirm.h"

namespace app {

void ConfirmPromptBinding::attach(std::function<void()> onConfirm) {
    detach();
    confirm_ =
        ScreenPromptConfirm::OnConfirmAction.subscribe([this, onConfirm = std::move(onConfirm)] {
            // Detached before it runs: the handler may open the next prompt.
            detach();
            onConfirm();
        });
    // A cancel raises OnCloseAction and then closes; closing covers both.
    closing_ = ScreenPromptConfirm::Closing.subscribe([this] { detach(); });
}

void ConfirmPromptBinding::detach() {
    confirm_.reset();
    closing_.reset();
}

}  // namespace app
