// The one mute rule of the manager and every channel: muting keeps the
// master volume aside and sets it to 0, unmuting puts it back, and asking
// for the state already held changes nothing.
#pragma once

#include <optional>

namespace pw {

// The master volume to apply now, or none when nothing changes.
inline std::optional<float> applyMute(bool& mute, float& unmutedVolume, float masterVolume,
                                      bool wanted) {
    if (wanted == mute) return std::nullopt;
    mute = wanted;
    if (wanted) {
        unmutedVolume = masterVolume;
        return 0.0f;
    }
    return unmutedVolume;
}

}  // namespace pw
