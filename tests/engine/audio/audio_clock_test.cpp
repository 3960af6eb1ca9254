/*
 * Checks that the clock ignores negative, NaN and infinite steps, so only 0.25 and 0.5 add up, to
 * 0.75.
 */
#include "engine/audio/audio_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AudioClock, OnlyMovesForward) {
    eng::AudioClock clock;
    clock.advance(0.25);
    clock.advance(-1);
    clock.advance(NAN);
    clock.advance(INFINITY);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(clock.now(), 0.75);
}

}  // namespace
