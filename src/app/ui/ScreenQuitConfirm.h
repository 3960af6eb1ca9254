// The quit confirmation over a match (QUIT_CONFIRM_OPEN). Confirming
// forfeits: a two-player match leaves the server match when one is held
// (without the hub's own way back to the main hub, which would cut through
// the end-game screen) and reports the quit; a campaign level ends its
// tutorial, counts as failed once a move was made this turn, and reports
// the quit; both open the end-game screen. Cancel closes this prompt and the
// in-match menu (which
// closes nothing when that menu is not open).
#pragma once

#include "app/ui/MessagePrompt.h"

namespace app {

class ScreenQuitConfirm : public MessagePrompt {
public:
    static constexpr const char* kMessageKey = "quitconfirm_message";

    void start() override;
    void onButtonConfirm();
    void onButtonCancel();
    void OnClickClose() override { onButtonCancel(); }

    static void registerType();

private:
    bool answered_ = false;
};

}  // namespace app
