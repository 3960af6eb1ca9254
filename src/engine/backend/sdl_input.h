// SDL events -> the world's input and application callbacks.
#pragma once

#include <cstdint>

#include "engine/input.h"
#include "engine/math.h"

union SDL_Event;

namespace eng {

class World;

Key keyFromSdl(int sdlKeycode);

class SdlInput {
public:
    // Positions arrive in the renderer's logical units (y down); the game's are y up.
    explicit SdlInput(Vec2 logicalSize) : logical_(logicalSize) {}
    void setLogicalSize(Vec2 size) { logical_ = size; }

    bool paused() const { return paused_; }
    // Returns false on a quit request.
    bool handle(const SDL_Event& e, World& world);

private:
    Vec2 fromLogical(float x, float y) const { return {x, logical_.y - y}; }
    void setPaused(World& world, bool paused);

    Vec2 logical_;
    bool paused_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;  // the finger that drives the pointer
};

}  // namespace eng
