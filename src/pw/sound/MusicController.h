// The least the application shell needs of the music channel: its master
// volume (0.5 when the channel is made). The channel with its loop queue and
// fades replaces this.
#pragma once

namespace pw {

class MusicController {
public:
    float MasterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume) { masterVolume_ = volume; }

private:
    float masterVolume_ = 0.5f;
};

}  // namespace pw
