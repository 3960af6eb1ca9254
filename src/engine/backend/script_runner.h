// Plays an input script into a running world: input before each frame's
// step, checks and screenshots after it. Failed checks are logged as
// "Script check failed at frame N: ..." and counted. A wait holds the
// script's own clock (the frame its steps are timed by) until the object
// it waits for can be clicked, so a script can follow a match or a load
// whose length it cannot know; a wait that runs out quits the run. A
// click-if is a wait that clicks what it waited for, or goes on without it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/input_script.h"

namespace eng {

class FrameDriver;
class GameObject;
class World;

class ScriptRunner {
public:
    explicit ScriptRunner(InputScript script);

    // Hooks the runner into the driver; a scripted quit stops the driver.
    void attach(FrameDriver& driver);
    // Saves a screenshot of the frame just run; without one, screenshots are skipped.
    void setScreenshot(std::function<void(const std::string& file)> take) {
        screenshot_ = std::move(take);
    }
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

    void beforeStep(World& world, std::int64_t frame);
    void afterStep(World& world, std::int64_t frame);

    int failures() const { return failures_; }
    std::int64_t lastFrame() const { return script_.lastFrame(); }

    // The logical screen point a click on this object lands on (its rect's centre).
    static bool clickPoint(GameObject& obj, Vec2& out);

private:
    struct Release {
        std::int64_t frame;
        bool pointer;
        Vec2 position;
        Key key;
    };
    void fail(std::int64_t frame, const ScriptStep& s, const std::string& what);
    void apply(World& world, const ScriptStep& s, std::int64_t frame);
    void check(World& world, const ScriptStep& s, std::int64_t frame);
    // A click on the point: down now, up on the next frame.
    void press(Input& in, std::int64_t frame, Vec2 p);
    // False while the wait holds the script (this frame then runs no step).
    bool waitOver(World& world, std::int64_t frame, const ScriptStep& s);

    InputScript script_;
    std::vector<Release> releases_;
    std::function<void(const std::string&)> screenshot_;
    std::function<void()> quit_;
    int failures_ = 0;
    std::int64_t held_ = 0;       // frames every wait so far held the script
    std::int64_t holding_ = 0;    // frames the current wait has held
    std::size_t resumeAt_ = 0;    // the held frame's steps before this one have run
    bool heldThisFrame_ = false;  // no checks after a held frame's step
};

}  // namespace eng
