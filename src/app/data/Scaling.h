// Whole amounts from scaled ones: prices, stars, thresholds and costs are
// an int times a remote float factor, the product formed in a 32-bit float
// (as the balancing sheets compute it) and rounded to the nearest int, an
// exact half to the even neighbour: 187.5 -> 188, 12.5 -> 12, 4.5 -> 4.
//
// A product that is not a finite number inside the int range (a wild remote
// factor) is clamped to the range, NaN to 0, with a warning, rather than
// converted with undefined results.
#pragma once

namespace app {

int RoundHalfToEven(float value);

// amount * factor in float, then RoundHalfToEven.
int ScaleRounded(int amount, float factor);

}  // namespace app
