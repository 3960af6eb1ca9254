// The console's per-frame work: the log echo, the sliding panel, the
// three-finger gesture and the keys.
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/log.h"
#include "engine/world.h"
#include "pw/debug/CLI.h"
#include "pw/debug/CLILogQueue.h"

namespace pw::Parlowen {

// Adds up the vertical movement of all three fingers, up being positive. On a screen 2400 high the
// threshold is 200, so 70 per finger gives 210 and opens the panel.
void CLI::trackGesture(const std::vector<eng::Touch>& touches) {
    std::unordered_map<int, float> now;
    for (const eng::Touch& t : touches)
        now[t.id] = t.position.y;
    if (static_cast<int>(touches.size()) == NUM_FINGERS_DRAG) {
        for (const auto& [id, y] : now) {
            auto last = lastTouchY_.find(id);
            // A finger without a position from the previous frame adds nothing, so a new touch
            // causes no jump.
            if (last != lastTouchY_.end()) activeDragLength_ += y - last->second;
        }
    } else {
        // Any other number of fingers ends the gesture and its total.
        activeDragLength_ = 0;
    }
    lastTouchY_ = std::move(now);
    const bool closed = state_ == OpenState::Closed || state_ == OpenState::Closing;
    if (closed && activeDragLength_ > dragLengthThreshold_)
        Open(true);
    else if (!closed && activeDragLength_ < -dragLengthThreshold_)
        Close(true);
}

void CLI::drainLog() {
    std::deque<eng::LogLine> lines;
    {
        std::lock_guard guard(logQueue_->lock);
        // The swap keeps the lock short. Printing happens outside it, so a line logged meanwhile
        // can enter the queue and waits for the next drain.
        lines.swap(logQueue_->lines);
    }
    for (const eng::LogLine& line : lines) {
        MessageType type = line.level == eng::LogLevel::Error     ? MessageType::Error
                           : line.level == eng::LogLevel::Warning ? MessageType::Warning
                                                                  : MessageType::Normal;
        printLine(std::string(kEngineTag) + line.text, type);
    }
}

void CLI::move(float dt) {
    const float step = TRANSITION_SPEED * dt;
    switch (state_) {
        case OpenState::Closed:
            setY(kPanelHeight);
            break;
        case OpenState::Opening:
            // A 0.016 s frame moves 160 units, so the 960 take six frames. Clamping makes the end
            // position exact for the test below.
            setY(std::max(0.0f, Y() - step));
            if (Y() <= 0) finishOpening();
            break;
        case OpenState::Closing:
            setY(std::min(kPanelHeight, Y() + step));
            if (Y() >= kPanelHeight) finishClosing();
            break;
        case OpenState::Open:
            break;
    }
}

void CLI::handleKeys() {
    const eng::Input& in = world().input();
    if (in.getKeyDown(kToggleKey)) {
        Toggle(true);
        // The toggle key uses up the frame; the other keys are not looked at.
        return;
    }
    if (!IsOpen()) return;
    // IsOpen() is already true during the opening slide, but Submit() ignores the key until the
    // panel is fully open.
    if (in.getKeyDown(eng::Key::Enter)) Submit(false, true);
    if (in.getKeyDown(eng::Key::Up)) SetHistoryIndex(historyIndex_ + 1);
    if (in.getKeyDown(eng::Key::Down)) SetHistoryIndex(historyIndex_ - 1);
}

// Queued lines are printed even while the panel is closed. A slide started by the gesture or a key
// first moves in the next update, since move() has already run.
void CLI::update() {
    if (duplicate_) return;
    drainLog();
    // Unscaled, so the console still slides while the game is paused.
    move(world().time().unscaledDeltaTime);
    trackGesture(world().input().touches());
    handleKeys();
}

}  // namespace pw::Parlowen
