#include "engine/d2/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "engine/world.h"

namespace eng {

void ParticleSystem::play() {
    controlled_ = true;
    if (emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitAccumulator_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
    controlled_ = true;
    playing_ = emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::emit(int n, int look) {
    // Most frames emit nothing; the world position is not free.
    const int count = std::min(n, maxParticles - particleCount());
    if (count <= 0) return;
    Vec3 at = transform().position();
    for (int i = 0; i < count; ++i) {
        Vec3 velocity = startVelocity;
        if (radialSpeed > 0) {
            const Vec2 off = Random::insideUnitCircle() * radialSpeed;
            velocity += Vec3{off.x, off.y, 0};
        }
        particles_.push_back({at, velocity, 0, startLifetime, look});
    }
}

int ParticleSystem::sheetFrameIndex() const {
    const int frames = std::max(1, sheetColumns) * std::max(1, sheetRows);
    const int index =
        static_cast<int>(std::floor(clamp01(sheetFrame) * static_cast<float>(frames)));
    return std::min(index, frames - 1);
}

void ParticleSystem::start() {
    started_ = true;
    updateOnlyForDrawing();
    if (playOnAwake && !controlled_) play();
}

void ParticleSystem::onEnable() {
    // The first enable waits for start, so settings made right after creation count.
    if (started_ && playOnAwake) play();
}

void ParticleSystem::onDisable() {
    playing_ = emitting_ = false;
    clear();
}

void ParticleSystem::update() {
    // Particles are only ever drawn; nothing reads them back.
    if (world().drawsNothing) return;
    const Time& t = world().time();
    simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::simulate(float dt) {
    // Idle systems are most of a board's: nothing alive, nothing to emit.
    if (dt <= 0 || (particles_.empty() && !emitting_ && !playing_)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        // Emission only counts the part of the step inside the cycle.
        float span = dt;
        time_ += dt;
        if (time_ >= duration && !looping) {
            span = std::max(0.0f, dt - (time_ - duration));
            emitting_ = false;
        } else if (duration > 0) {
            time_ = std::fmod(time_, duration);
        }
        emitAccumulator_ += emissionRate * span;
        int n = static_cast<int>(std::floor(emitAccumulator_));
        emitAccumulator_ -= static_cast<float>(n);
        emit(n);
    }
    // A finished one-shot stops playing once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace eng
