// A skeleton on a scene object: its pose and its animation state, stepped
// each frame by scaled game time (times the component's own time scale).
// Animation lengths come from the data, so when an animation ends depends
// only on the frames run, the same headless and in a window.
#pragma once

#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace eng {

class SkeletonAnimation : public Component {
public:
    // Builds the skeleton and state; a null data gives an empty skeleton.
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return skeleton_ != nullptr; }

    Skeleton& skeleton() { return *skeleton_; }
    AnimationState& state() { return *state_; }
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    float timeScale = 1;
    // Stepping stops while false (e.g. a paused menu freezing a figure).
    bool freeze = false;

    void update() override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    // Held inline: every skeleton steps its state each frame.
    std::optional<AnimationState> state_;
};

}  // namespace eng
