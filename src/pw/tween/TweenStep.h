// One movement of a tween thread: wait out the delay, read the origins,
// move every property to its destination over the duration, hold for the
// post-delay, then run the completion callback once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "pw/tween/PropertyReference.h"
#include "pw/tween/TweenInfo.h"

namespace pw::Tween {

class TweenStep {
public:
    // Properties the target lacks are logged and left out; the rest still run.
    TweenStep(Tweenable* target, float duration, EaseDelegate ease, float delay, float postDelay,
              std::function<void()> complete, const std::vector<Prop>& props);

    // Adjustments before the first update; each returns the same step.
    TweenStep& delay(float seconds);
    TweenStep& postDelay(float seconds);
    TweenStep& ease(EaseDelegate function);
    TweenStep& onComplete(std::function<void()> callback);

    // Moved all the way, held past the post-delay and no callback pending.
    bool isComplete() const;
    void update(float dt);

    bool started() const { return _started; }
    float progress() const { return _progress; }
    float duration() const { return _duration; }
    float delayLeft() const { return _delay; }
    float postDelayLeft() const { return _postDelay; }
    const std::vector<Utils::PropertyReference>& properties() const { return _properties; }

private:
    std::vector<Utils::PropertyReference> _properties;
    EaseDelegate _easeFunction;
    std::function<void()> _completionHandler;
    bool _started = false;
    float _duration;
    float _delay;
    float _postDelay;  // counts down past 0
    float _progress = 0;
};

}  // namespace pw::Tween
