// No window and no sound device: fixed frame time, as fast as the machine
// goes. Tests and servers run the game through this.
#pragma once

#include "engine/backend/frame_driver.h"

namespace eng {

struct HeadlessOptions {
    double frameTime = 1.0 / 60.0;
    // Building the draw list costs time that most runs do not need.
    bool buildDrawList = false;
    // Keep to the wall clock (a frame is not begun before its time): runs
    // that talk to a network server, whose other end lives in real time.
    bool realTime = false;
};

class HeadlessBackend : public FrameSource {
public:
    explicit HeadlessBackend(HeadlessOptions options = {});

    bool pollEvents(World&) override;
    double frameDelta() override { return options_.frameTime; }
    bool wantsDrawList() const override { return options_.buildDrawList; }

    void setBuildDrawList(bool on) { options_.buildDrawList = on; }
    // The next frame's poll reports a platform quit, like closing a window.
    void postQuit() { quit_ = true; }
    const HeadlessOptions& options() const { return options_; }

private:
    HeadlessOptions options_;
    bool quit_ = false;
    double nextFrameAt_ = -1;  // steady-clock seconds, real-time runs
};

}  // namespace eng
