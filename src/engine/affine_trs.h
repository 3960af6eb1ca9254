// The local matrix of a rotation in degrees, a scale and a translation: the
// one composition scene transforms and skeleton bones share.
#pragma once

#include <cmath>

#include "engine/math.h"

namespace eng {

inline Affine2 rotateScaleTranslate(float degrees, float scaleX, float scaleY, float x, float y) {
    float rad = degrees * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2 m;
    m.a = cs * scaleX;
    m.b = sn * scaleX;
    m.c = -sn * scaleY;
    m.d = cs * scaleY;
    m.tx = x;
    m.ty = y;
    return m;
}

}  // namespace eng
