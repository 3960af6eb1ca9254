// The run loop shared by every backend. Each frame:
//   input.beginFrame -> platform events -> script input -> world.step(dt)
//   -> audio clock -> checks -> paint/present -> count.
// The loop ends after a frame limit, when the platform asks to quit, or when
// the game asks for a stop; shutdown() then tells the components once.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class World;

// Where a frame's time and events come from: a window, or nothing at all.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Feeds pending platform events into the world (input, focus, pause).
    // Returns false when the platform asks to quit.
    virtual bool pollEvents(World& world) = 0;
    // Seconds of real time this frame stands for.
    virtual double frameDelta() = 0;
    // After the step: paint, present, throttle.
    virtual void endFrame(World&) {}
    // Headless runs skip building the draw list unless asked.
    virtual bool wantsDrawList() const { return true; }
};

class FrameDriver {
public:
    using FrameHook = std::function<void(World&, std::int64_t frame)>;

    FrameDriver(World& world, FrameSource& source);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // 0 = no limit.
    void setFrameLimit(std::int64_t frames) { frameLimit_ = frames < 0 ? 0 : frames; }
    std::int64_t frameLimit() const { return frameLimit_; }

    // Installed as the world's draw hook; skipped when the source does not want it.
    void setDraw(std::function<void(World&)> draw);
    // Called with the unscaled frame time after each step.
    void setAudioAdvance(std::function<void(double)> advance) { audio_ = std::move(advance); }
    // Polled after each frame; true stops the loop (the game's own quit request).
    void setQuitRequest(std::function<bool()> poll) { quitPoll_ = std::move(poll); }
    // The frame number passed is the one being run (first = 1).
    void setBeforeStep(FrameHook hook) { before_ = std::move(hook); }
    void setAfterStep(FrameHook hook) { after_ = std::move(hook); }

    // Runs one frame; false (and no frame) once stopped or at the limit
    // (raising the limit lets it go on).
    bool runFrame();
    // Runs one frame even past the limit (a final screenshot); false if quit.
    bool runExtraFrame();
    void run();
    void requestStop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    bool quitByPlatform() const { return platformQuit_; }
    std::int64_t framesRun() const { return frames_; }

    // Sends the application quit to the world, once.
    void shutdown();

private:
    bool step();

    World& world_;
    FrameSource& source_;
    std::function<void(World&)> draw_;
    std::function<void(double)> audio_;
    std::function<bool()> quitPoll_;
    FrameHook before_, after_;
    std::int64_t frameLimit_ = 0;
    std::int64_t frames_ = 0;
    bool stopped_ = false;
    bool platformQuit_ = false;
    bool quitSent_ = false;
};

}  // namespace eng
