// The least the board's scoring and the match end need of the screen pulse:
// the danger pulse is coloured and started when the opponent nears the win
// threshold, and stopped when the match ends. The match owns it so that the
// battle HUD (the turn timer starts it too) depends on the match and not the
// other way round. The pulse's animation replaces this.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace app {

class ScreenPulse : public eng::Component {
public:
    ~ScreenPulse() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static ScreenPulse* Instance() { return instance_; }

    void awake() override {
        if (!instance_) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    virtual void ChangeColor(eng::Color color) { color_ = color; }
    virtual void StartPulse() {
        ++pulses_;
        pulsing_ = true;
    }
    virtual void StopPulse() { pulsing_ = false; }
    bool pulsing() const { return pulsing_; }
    eng::Color color() const { return color_; }
    int pulses() const { return pulses_; }

private:
    static inline ScreenPulse* instance_ = nullptr;
    eng::Color color_;
    int pulses_ = 0;
    bool pulsing_ = false;
};

}  // namespace app
