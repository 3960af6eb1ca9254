/*
 * Steps a world in quarter seconds and counts the particles a system has alive after each stretch.
 * The fixture's numbers make the counts easy to follow: one particle is born per step and lives
 * for four. Settings are changed after the component is added but before the first step, and they
 * still take effect. The tests cover looping and one-shot emission, stopping and clearing, manual
 * bursts, pausing, deactivation and the random spread of a burst.
 */
#include "engine/d2/particle_system.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

using eng::ParticleSystem;

// Four particles a second living one second, stepped in quarter seconds.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        ps = world.createObject("Sparks")->addComponent<ParticleSystem>();
        ps->emissionRate = 4;
        ps->startLifetime = 1;
        ps->duration = 1;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(0.25);
    }
    eng::World world;
    ParticleSystem* ps = nullptr;
};

struct CountCase {
    const char* name;
    bool looping;
    int frames;
    int count;
    // These two part ways at the end of a one-shot: emission stops with the duration, while
    // playing lasts until the last particle dies.
    bool playing, emitting;
};

class ParticleCountTest : public ParticleSystemTest,
                          public ::testing::WithParamInterface<CountCase> {};

// A looping system gains one particle a step and levels off at 4, when a death matches each birth.
// A one-shot bears its four in steps 1 to 4 and loses them in steps 5 to 8, so 2 are left after
// step 6 and none after step 8.
TEST_P(ParticleCountTest, CountOverTime) {
    const CountCase& c = GetParam();
    ps->looping = c.looping;
    frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.count);
    EXPECT_EQ(ps->isPlaying(), c.playing);
    EXPECT_EQ(ps->isEmitting(), c.emitting);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleCountTest,
                         ::testing::Values(CountCase{"FirstFrame", true, 1, 1, true, true},
                                           CountCase{"Filling", true, 3, 3, true, true},
                                           CountCase{"Steady", true, 4, 4, true, true},
                                           CountCase{"StillSteady", true, 9, 4, true, true},
                                           CountCase{"OneShotAtTheEnd", false, 4, 4, true, false},
                                           CountCase{"OneShotDying", false, 6, 2, true, false},
                                           CountCase{"OneShotDone", false, 8, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, AWorldThatIsNeverDrawnRunsNoParticles) {
    world.drawsNothing = true;
    frames(3);
    EXPECT_EQ(ps->particleCount(), 0);
    // The three undrawn frames leave no backlog: the next one brings a single particle, not four.
    world.drawsNothing = false;
    frames(1);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutAndClearDropsThem) {
    frames(3);
    // Stopping ends playing at once, while isAlive stays true as long as particles remain.
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    frames(2);
    EXPECT_EQ(ps->particleCount(), 2);  // the oldest of three is gone, none came
    ps->play();
    frames(1);
    // The argument also drops the living particles, without waiting for a step.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, EmitWorksWhileStoppedUpToTheCap) {
    ps->playOnAwake = false;
    ps->maxParticles = 5;
    ps->startVelocity = {2, 0, 0};
    ps->transform().setPosition({10, 0, 0});
    // The cap cuts the burst of 8 down to 5.
    ps->emit(8);
    EXPECT_EQ(ps->particleCount(), 5);
    frames(2);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    // Born at the emitter's x of 10 and moving at 2 a second for half a second: 10 + 2 * 0.5 = 11.
    // At that age the one-second lifetime has not run out.
    EXPECT_FLOAT_EQ(ps->particles()[0].position.x, 11);
}

TEST_F(ParticleSystemTest, PausedGameFreezesUnlessOnUnscaledTime) {
    world.setTimeScale(0);
    frames(4);
    EXPECT_EQ(ps->particleCount(), 0);
    // The paused frames are not made up for: four more steps give exactly four particles.
    ps->useUnscaledTime = true;
    frames(4);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationReplays) {
    frames(2);
    ps->gameObject().setActive(false);
    // Cleared as soon as the object is switched off, with no step in between.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().setActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace

namespace {

// A burst spreads: every particle keeps the start velocity plus its own
// push of at most radialSpeed in the view's plane.
TEST_F(ParticleSystemTest, RadialSpeedSpreadsABurstWithinItsSpeed) {
    ps->startVelocity = {0, 10, 0};
    ps->radialSpeed = 50;
    // Ends normal emission and empties the system, so just the burst is counted.
    ps->stop(true);
    ps->emit(20);
    ASSERT_EQ(ps->particleCount(), 20);
    int distinct = 0;
    for (const eng::Particle& p : ps->particles()) {
        // Taking off the shared start velocity leaves the particle's own push.
        const eng::Vec3 push{p.velocity.x, p.velocity.y - 10, p.velocity.z};
        // Squared lengths spare a square root; the 0.01 allows for rounding.
        EXPECT_LE(push.x * push.x + push.y * push.y, 50.0f * 50.0f + 0.01f);
        EXPECT_EQ(push.z, 0);
        // Counts particles that differ from the first; if all got the same push, this would stay
        // 0.
        if (p.velocity.x != ps->particles().front().velocity.x) ++distinct;
    }
    EXPECT_GT(distinct, 0);
}

}  // namespace
