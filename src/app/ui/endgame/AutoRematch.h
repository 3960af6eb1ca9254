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

namespace eng {
class World;
}

namespace app {

class ScreenEndGame;
class ScreenRematchPrompt;

class AutoRematch {
public:
    enum class Mode { Ask, Accept, Decline };
    // Frames the player "thinks" before each press.
    static constexpr int kAskDelayFrames = 180;
    static constexpr int kAnswerDelayFrames = 90;

    static std::optional<Mode> Parse(std::string_view text);
    // Presses for this object's life: each unscaled frame looks at the open
    // end screen and prompt of `world`, which must outlive it.
    AutoRematch(eng::World& world, Mode mode);
    ~AutoRematch();
    AutoRematch(const AutoRematch&) = delete;
    AutoRematch& operator=(const AutoRematch&) = delete;

    // One frame's look at the open end screen and prompt (public for tests).
    void Tick(ScreenEndGame* endScreen, ScreenRematchPrompt* prompt);

private:
    Mode mode_ = Mode::Ask;
    const void* endScreen_ = nullptr;
    int endFrames_ = 0;
    bool asked_ = false;
    const void* prompt_ = nullptr;
    int promptFrames_ = 0;
    bool answered_ = false;
    // Frames since this side declined (-1: it has not).
    int sinceDecline_ = -1;
    eng::Subscription tick_;
};

}  // namespace app
