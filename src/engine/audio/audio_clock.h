// The audio clock ("dsp time"): seconds of sound played since start, in
// double precision so that music scheduled minutes in still lands on the
// sample. The owner advances it once a frame by the unscaled frame time,
// so pausing the game (time scale 0) does not stop scheduled sound.
#pragma once

#include <cmath>

namespace eng {

class AudioClock {
public:
    // Negative or non-finite steps are ignored: the clock never runs back.
    void advance(double seconds) {
        if (std::isfinite(seconds) && seconds > 0) now_ += seconds;
    }
    double now() const { return now_; }

private:
    double now_ = 0;
};

}  // namespace eng
