// The rematch pressed by itself, for runs of two autoplay processes: Ask
// presses the end screen's rematch button a moment after the screen has
// paid the match (or accepts when asked first); Accept and Decline answer
// the opponent's prompt a moment after it opens, and a decliner then
// leaves by Continue. Each end screen and each prompt is pressed at most
// once; a rematch's own end screen offers none, so a run plays two matches.
#pragma once

#include <optional>
#include <string_view>

#include "engine/subscription.h"

namespace app {

class ScreenMatchOver;
class ScreenRematchPrompt;

class AutoRematch {
public:
    enum class Mode { Ask, Accept, Decline };
    // Frames the player "thinks" before each press.
    static constexpr int kAskDelayFrames = 180;
    static constexpr int kAnswerDelayFrames = 90;

    static std::optional<Mode> Parse(std::string_view text);
    // Once per run.
    static void Enable(Mode mode);
    static bool Enabled() { return enabled_; }

    // One frame's look at the open end screen and prompt (public for tests).
    static void Tick(ScreenMatchOver* endScreen, ScreenRematchPrompt* prompt);
    static void resetForTests();

private:
    static inline bool enabled_ = false;
    static inline eng::Subscription tick_;  // once enabled
    static inline Mode mode_ = Mode::Ask;
    static inline const void* endScreen_ = nullptr;
    static inline int endFrames_ = 0;
    static inline bool asked_ = false;
    static inline const void* prompt_ = nullptr;
    static inline int promptFrames_ = 0;
    static inline bool answered_ = false;
    // Frames since this side declined (-1: it has not).
    static inline int sinceDecline_ = -1;
};

}  // namespace app
