// A handler that belongs to one confirm prompt: it runs only when that
// prompt is confirmed, and it is detached when that prompt closes
// (confirmed, cancelled or closed by a flow), when another handler is
// bound in its place and when the binding is destroyed. A later prompt,
// opened by anyone, never runs it.
#pragma once

#include <functional>

#include "engine/event.h"

namespace app {

class ConfirmPromptBinding {
public:
    ConfirmPromptBinding() = default;
    ConfirmPromptBinding(const ConfirmPromptBinding&) = delete;
    ConfirmPromptBinding& operator=(const ConfirmPromptBinding&) = delete;

    // Binds `onConfirm` to the next confirm prompt (the caller opens it).
    void attach(std::function<void()> onConfirm);
    void detach();
    bool attached() const { return static_cast<bool>(confirm_); }

private:
    eng::Subscription confirm_;
    eng::Subscription closing_;
};

}  // namespace app
