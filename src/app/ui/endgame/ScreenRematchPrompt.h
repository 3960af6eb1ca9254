// The rematch prompt (REMATCH_PROMPT_OPEN) over the end-of-match screen,
// with its countdown. The player who asked first waits (one minute) for the
// opponent's answer; the player who was asked answers (thirty seconds)
// with accept or decline. The end screen sets AcceptRematch (press its
// rematch button) and DeclineRematch (send the cancel) and RematchInitiated
// before it raises the flow. A countdown that runs out is a decline. The
// opponent's decline or the dropped match close it with a message.
#pragma once

#include <functional>

#include "app/ui/MessagePrompt.h"
#include "engine/event.h"

namespace app {

class ScreenRematchPrompt : public MessagePrompt {
public:
    static constexpr float kAskingMs = 60000;
    static constexpr float kAnsweringMs = 30000;
    static constexpr const char* kTitleKey = "endgame_rematch";
    static constexpr const char* kDeclinedKey = "rematchprompt_opponent_declined";
    static constexpr const char* kLeftKey = "rematchprompt_opponent_left";

    static inline std::function<void()> AcceptRematch;
    static inline std::function<void()> DeclineRematch;
    static inline bool RematchInitiated = false;

    eng::GameObject* acceptGroup = nullptr;
    eng::GameObject* waitingGroup = nullptr;
    eng::Label* timerText = nullptr;
    // Milliseconds left.
    float timer = 0;

    ~ScreenRematchPrompt() override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void OnClickAccept();
    void OnClickCancel();
    void OnClickClose() override { OnClickCancel(); }

    static void registerType();
    static void resetForTests();
    // The open prompt is its world's service while it lives; whether it is
    // on its way out.
    bool IsClosing() const { return closing_; }

private:
    void forget();
    void cancel();
    void closeWith(const char* messageKey);
    void showTime();
    bool closing_ = false;
};

}  // namespace app
