// A short ring of music clips played back to back while the section is
// current; the first clip is the one playing now or next.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "pw/sound/MusicClip.h"

namespace pw {

class LoopSection {
public:
    explicit LoopSection(std::vector<std::shared_ptr<MusicClip>> clips)
        : Clips(clips.begin(), clips.end()) {}

    // Moves the first clip to the back; returns the new first (null when empty).
    std::shared_ptr<MusicClip> AdvanceLoop() {
        if (Clips.empty()) return nullptr;
        Clips.push_back(Clips.front());
        Clips.pop_front();
        return Clips.front();
    }
    void Dispose() {
        for (auto& clip : Clips)
            clip->Dispose();
        Clips.clear();
    }

    std::deque<std::shared_ptr<MusicClip>> Clips;
};

}  // namespace pw
