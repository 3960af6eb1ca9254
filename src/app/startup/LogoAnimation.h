// The logo screen's animation: the logos fade in, stay, and fade out on
// game time (through a CanvasGroup on the same object, when there is one),
// then `finished` is raised once. Timings come from the template.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace app {

class LogoAnimation : public eng::Component {
public:
    float fadeIn = 0.4f;
    float hold = 1.2f;
    float fadeOut = 0.4f;
    eng::Event<> finished;

    float duration() const { return fadeIn + hold + fadeOut; }
    // The logos' opacity `t` seconds in.
    float alphaAt(float t) const;

    void start() override;

    static void registerType();

private:
    eng::Routine play();
    void apply(float alpha);
};

}  // namespace app
