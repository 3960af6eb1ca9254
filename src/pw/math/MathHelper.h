// Distances, angles and rounding for the geometry types. Degrees
// throughout, x axis at 0, counter-clockwise positive.
#pragma once

#include <cstdint>

#include "engine/math.h"
#include "pw/math/IntPoint.h"
#include "pw/math/Line.h"
#include "pw/math/Point.h"

namespace pw::Math {

struct MathHelper {
    static float distBetweenPoints(const Point& p0, const Point& p1);  // 2D

    static std::int32_t manhattanDistance(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                          std::int32_t y1);
    static std::int32_t manhattanDistance(const IntPoint& p0, const IntPoint& p1);
    // The sum rounded down.
    static std::int32_t manhattanDistance(float x0, float y0, float x1, float y1);
    static float manhattanDistance(const Point& p0, const Point& p1);  // 2D

    // Into [-180, 180] by whole turns.
    static float normalizeAngle(float degrees);
    static std::int32_t normalizeAngle(std::int32_t degrees);
    static float angleBetweenPoints(const Point& p0, const Point& p1);  // angle of p0 - p1
    static float getAngleFromVector(eng::Vec3 v);
    static float getAngleFromVector(eng::Vec2 v);
    // Turns the point about the pivot by degrees about z.
    static eng::Vec3 rotateAround(eng::Vec3 point, eng::Vec3 pivot, float degrees);
    // Rounds down to 1 / factor (factor 100 keeps two decimals).
    static float cleanFloat(float number, float factor);
    // Face 1 to faces for a direction; see the .cpp for the sectors.
    static std::int32_t angleToFaceMapping(float degrees, std::int32_t faces);

    // How far along the line the point lies: 0 at p0, 1 at p1.
    static float pointProgress(const Point& point, const Line& line);
    // Distance from the line; infinity for a point behind p0.
    static float pointToLineDistance(const Point& point, const Line& line);
};

}  // namespace pw::Math
