/*
 * Runs one step as a small state machine driven by update: delay, movement, post-delay, callback.
 * Properties are bound by name in the constructor, but their origins are read only when the delay
 * has run out, so a queued step starts from where the one before it left the target. isComplete
 * tells the owning queue when to move on.
 */
#include "pw/tween/TweenStep.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "pw/tween/Ease.h"
#include "pw/tween/Tweenable.h"

namespace pw::Tween {

namespace {

// A step without an easing function would fail on its first frame; run it linear.
EaseDelegate orLinear(EaseDelegate ease) {
    if (ease) return ease;
    eng::Log::error("[PWTweenDef] (new) No ease function given, using Linear");
    return &Ease::Linear;
}

}  // namespace

TweenStep::TweenStep(Tweenable* target, float duration, EaseDelegate ease, float delay,
                     float postDelay, std::function<void()> complete,
                     const std::vector<Prop>& props)
    : _easeFunction(orLinear(std::move(ease))),
      _completionHandler(std::move(complete)),
      _duration(duration),
      _delay(delay),
      _postDelay(postDelay) {
    for (const Prop& prop : props) {
        std::optional<FloatProperty> found;
        // With a null target nothing is found, so each property is logged and the step runs as a
        // plain timer.
        if (target) found = target->floatProperty(prop.id);
        if (!found) {
            eng::Log::warning("[PWTweenDef] (new) Can't find property '" + prop.id +
                              "' on object '" + (target ? target->toString() : "null") + "'");
            continue;
        }
        _properties.emplace_back(std::move(found->get), std::move(found->set), prop.targetVal);
    }
}

TweenStep& TweenStep::delay(float seconds) {
    _delay = seconds;
    return *this;
}

TweenStep& TweenStep::postDelay(float seconds) {
    _postDelay = seconds;
    return *this;
}

TweenStep& TweenStep::ease(EaseDelegate function) {
    _easeFunction = orLinear(std::move(function));
    return *this;
}

TweenStep& TweenStep::onComplete(std::function<void()> callback) {
    _completionHandler = std::move(callback);
    return *this;
}

bool TweenStep::isComplete() const {
    // The post-delay test is strict. If the countdown lands on exactly 0, update runs the callback
    // but the step stays in its queue until a later update takes it below 0.
    return _progress >= _duration && _postDelay < 0 && !_completionHandler;
}

void TweenStep::update(float dt) {
    if (_delay > 0) {
        _delay -= dt;
        // The frame that ends the delay moves by its whole dt; the rest is not carried.
        if (_delay > 0) return;
    }
    if (!_started) {
        _started = true;
        for (auto& p : _properties)
            p.setOrigin();
    }
    if (_progress < _duration) {
        _progress += dt;
        if (_progress >= _duration) {
            // Lands on the exact end value instead of an eased overshoot: with duration 0.15 and
            // dt 0.1, the second frame reaches 0.2 and is cut to 0.15.
            _progress = _duration;
            for (auto& p : _properties)
                p.applyDest();
        } else {
            for (auto& p : _properties)
                p.update(_easeFunction, _progress, _duration);
            // The post-delay does not count while moving. The frame that arrives falls through and
            // takes its whole dt off it.
            return;
        }
    }
    _postDelay -= dt;
    if (_postDelay <= 0 && _completionHandler) {
        // Moved out and cleared before the call, so the callback runs once and may safely set a
        // new handler on this step.
        auto callback = std::move(_completionHandler);
        _completionHandler = nullptr;
        callback();
    }
}

}  // namespace pw::Tween
