/*
 * Writes both coordinates as decimal whole numbers in a labelled text.
 */
#include "pw/math/IntPoint.h"

namespace pw::Math {

std::string IntPoint::ToString() const {
    return "[IntPoint] { x:" + std::to_string(x) + " y:" + std::to_string(y) + " }";
}

}  // namespace pw::Math
