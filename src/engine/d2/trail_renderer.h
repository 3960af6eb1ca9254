// The path an object leaves behind: each late step, while emitting, its
// world position is added when it has moved at least minVertexDistance
// from the last point; points disappear `time` seconds (game time) after
// they were laid.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class TrailRenderer : public Component {
public:
    float time = 5;  // seconds a point lives
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 position(int i) const { return points_.at(static_cast<size_t>(i)).position; }

    void lateUpdate() override;
    void onDisable() override { clear(); }
    // One step of dt seconds; lateUpdate runs it with the frame's delta.
    void advance(float dt);

private:
    struct Point {
        Vec3 position;
        float age = 0;
    };
    std::vector<Point> points_;
};

}  // namespace eng
