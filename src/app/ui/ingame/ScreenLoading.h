// The modal waiting panel (LOADING_OPEN). Whoever opens it may first set
// `Message`; the panel shows it, else the plain "loading" text, and clears
// it, so each message serves one opening.
#pragma once

#include <optional>
#include <string>

#include "app/ui/MessagePrompt.h"

namespace app {

class ScreenLoading : public MessagePrompt {
public:
    static constexpr const char* kDefaultKey = "loadingscreen_loading";
    static inline std::optional<std::string> Message;

    void start() override;
    // Waiting cannot be dismissed by the back key; its opener closes it.
    void OnClickClose() override {}

    static void registerType();
};

}  // namespace app
