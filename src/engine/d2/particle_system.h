// A cosmetic particle emitter: particles start at the object's world
// position, fly at the start velocity and die after the start lifetime.
// While playing it emits `emissionRate` particles a second for `duration`
// seconds, then again if looping; radialSpeed spreads them out. stop() ends emission and lets the
// live particles run out; stop(true) also clears them. Runs on game time unless told to use
// unscaled time (effects over a paused game). In a world that is never drawn (World::drawsNothing)
// it stays as it is.
//
// Drawing (effects_draw.h) shows each particle as a textured square whose
// size and colour move from their start to their end values over its life;
// it reads the particles and never changes them.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    int look = -1;  // index into the system's `looks`; -1: its `sprite`
};

class ParticleSystem : public Component {
public:
    float duration = 5;
    bool looping = true;
    float emissionRate = 10;  // particles per second while emitting
    float startLifetime = 5;
    Vec3 startVelocity{};
    // Each particle also flies off in its own direction in the view's plane
    // at up to this speed (the engine's cosmetic generator): a burst, not a line.
    float radialSpeed = 0;
    int maxParticles = 1000;
    // Starts with the first frame (and again on each re-enable), unless
    // play/stop were called first.
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    // Looks: a sprite reference or PNG path, sizes in world units, colours over lifetime.
    std::string sprite = "ui/spark";
    // Other sprites single bursts may use (emit with a look index), so one
    // effect can throw several kinds of icon at once.
    std::vector<std::string> looks;
    // A sprite that is a sheet of sheetColumns x sheetRows frames, numbered
    // row by row from the top left, draws one frame: the one at sheetFrame
    // (0..1 over the whole sheet), for every particle.
    int sheetColumns = 1, sheetRows = 1;
    float sheetFrame = 0;
    int sheetFrameIndex() const;
    float startSize = 28, endSize = 10;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};

    void play();
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    // Adds n particles now, playing or not; drawn with looks[look] when given.
    void emit(int n, int look = -1);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing, or stopped with particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }  // seconds into the current cycle

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void simulate(float dt);

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool controlled_ = false;  // play/stop called by code: playOnAwake stands aside
    bool started_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
};

}  // namespace eng
