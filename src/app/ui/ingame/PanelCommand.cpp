/*
 * Turns the words of a console command into the flow events that open or close the in-match
 * panels, and prints a one-line reply.
 */
#include "app/ui/ingame/PanelCommand.h"

#include "app/common/ConstantsEvent.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "pw/debug/CLI.h"

namespace app {

std::string PanelCommand::Run(const std::vector<std::string>& args) {
    // Without words this is empty, matches no branch and ends in the usage text.
    const std::string what = args.empty() ? std::string() : args.front();
    if (what == "menu") {
        ConstantsEvent::dispatchFlow(FLOW::GAMEPLAY_MENU_OPEN);
    } else if (what == "help") {
        ConstantsEvent::dispatchFlow(FLOW::HELP_OPEN);
    } else if (what == "loading") {
        std::string message;
        // Joins the words after the first with single spaces: `loading please wait` gives "please
        // wait".
        for (std::size_t i = 1; i < args.size(); ++i)
            message += (i > 1 ? " " : "") + args[i];
        // Must be set before the dispatch, because ScreenLoading reads it when it starts.
        if (!message.empty()) ScreenLoading::Message = message;
        ConstantsEvent::dispatchFlow(FLOW::LOADING_OPEN);
    } else if (what == "reconnecting") {
        ConstantsEvent::dispatchFlow(FLOW::NETWORK_RECONNECTING_OPEN);
    } else if (what == "close") {
        ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
    } else {
        return "Usage: panel menu|help|loading [message]|close|reconnecting";
    }
    return "Opened " + what;
}

void PanelCommand::Register() {
    pw::Parlowen::CLI::RegisterCommand(kCommand, [](const std::vector<std::string>& args) {
        pw::Parlowen::CLI::Print(Run(args));
    });
}

}  // namespace app
