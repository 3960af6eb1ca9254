// The path an object leaves behind: each late step, while emitting, its
// world position is added when it has moved at least minVertexDistance
// from the last point; points disappear `time` seconds (game time) after
// they were laid.
//
// Drawing (effects_draw.h) makes a triangle strip along the points, its
// width and colour going from the head (the newest point) to the tail.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class TrailRenderer : public Component {
public:
    float time = 5;  // seconds a point lives
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 18, endWidth = 2;  // world units at the head and the tail
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    std::string sprite;  // empty: flat colour

    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 position(int i) const { return points_.at(static_cast<size_t>(i)).position; }
    // Age over lifetime of point i, 0 (just laid) .. 1 (about to go).
    float ageFraction(int i) const {
        return time > 0 ? clamp01(points_.at(static_cast<size_t>(i)).age / time) : 1.0f;
    }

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
