// The steps of one named thread of a target, run one after another.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pw/tween/TweenStep.h"

namespace pw::Tween {

class ThreadQueue {
public:
    explicit ThreadQueue(std::string id) : _id(std::move(id)) {}

    void queueStep(std::shared_ptr<TweenStep> step) { _tweens.push_back(std::move(step)); }
    // Runs the first step; every step that finishes hands the same dt to the next.
    void update(float dt);
    bool isComplete() const { return _tweens.empty(); }
    const std::string& id() const { return _id; }
    const std::vector<std::shared_ptr<TweenStep>>& steps() const { return _tweens; }

    // Stopped from outside (possibly from one of its own callbacks): the
    // steps go without callbacks and an update in progress ends.
    void drop();

private:
    std::string _id;
    std::vector<std::shared_ptr<TweenStep>> _tweens;  // first = running
    bool _dropped = false;
};

}  // namespace pw::Tween
