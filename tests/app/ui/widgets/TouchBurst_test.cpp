// A touch burst goes where the pointer is, at depth 10, and plays from the
// start however far its last play had gone; a burst object plays all of
// its systems, its own and its children's.
#include "app/ui/widgets/TouchBurst.h"

#include <gtest/gtest.h>

#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

// Plays particle bursts through the functions of TouchBurst.h and reads back where they are and
// how far they have gone. touchBurstSystem() makes a one-shot system that does not start by
// itself: it emits 100 particles a second for 0.2 s, each living 1 s. The pointer tests place the
// pointer through world.input() before playing, and advance the system with simulate() directly
// instead of stepping the world.
eng::ParticleSystem* touchBurstSystem(eng::World& world, const char* name,
                                      eng::GameObject* parent = nullptr) {
    auto* ps = world.createUIObject(name, parent)->addComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.2f;
    ps->emissionRate = 100;
    ps->startLifetime = 1;
    return ps;
}

TEST(TouchBurst, PlaysWhereThePointerIsAtDepthTen) {
    eng::World world;
    eng::GameObject* screen = world.createUIObject("Screen");
    // The offset parent shows that the pointer is taken as a world position: were the offset
    // added, x would come out as 840 rather than 800.
    screen->transform().setPosition({40, 60, 0});
    eng::ParticleSystem* confetti = touchBurstSystem(world, "Confetti", screen);
    world.step(1.0 / 60);
    world.input().pointerMove({800, 1500});
    app::PlayAtTouchPoint(confetti);
    const eng::Vec3 at = confetti->transform().position();
    EXPECT_FLOAT_EQ(at.x, 800);
    EXPECT_FLOAT_EQ(at.y, 1500);
    EXPECT_FLOAT_EQ(at.z, app::kTouchPointDepth);
    EXPECT_TRUE(confetti->isPlaying());
    for (int i = 0; i < 6; ++i)
        confetti->simulate(1.0f / 60);
    ASSERT_GT(confetti->particleCount(), 0);
    EXPECT_FLOAT_EQ(confetti->particles().front().position.x, 800);
}

TEST(TouchBurst, ASecondTapStartsAFreshBurstAtTheNewPoint) {
    eng::World world;
    eng::ParticleSystem* confetti = touchBurstSystem(world, "Confetti");
    world.step(1.0 / 60);
    world.input().pointerMove({100, 100});
    app::PlayAtTouchPoint(confetti);
    // Half a second is past the 0.2 s of emission but within the 1 s lifetime, so old particles
    // are still around for the second play to clear.
    for (int i = 0; i < 30; ++i)
        confetti->simulate(1.0f / 60);
    EXPECT_FALSE(confetti->isEmitting());
    world.input().pointerMove({900, 300});
    app::PlayAtTouchPoint(confetti);
    EXPECT_TRUE(confetti->isEmitting());
    EXPECT_EQ(confetti->particleCount(), 0);
    confetti->simulate(1.0f / 60);
    ASSERT_GT(confetti->particleCount(), 0);
    EXPECT_FLOAT_EQ(confetti->particles().front().position.x, 900);
}

TEST(TouchBurst, ABurstObjectPlaysEverySystemInChildOrder) {
    eng::World world;
    eng::GameObject* burst = world.createUIObject("SeasoningBurst");
    eng::ParticleSystem* sparks = touchBurstSystem(world, "Sparks", burst);
    eng::ParticleSystem* seasoning = touchBurstSystem(world, "Seasoning", burst);
    const auto systems = app::BurstSystems(burst);
    // Two, not three: the parent has no system of its own. Seasoning was created last, so finding
    // it at the back confirms child order.
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems.back(), seasoning);
    app::PlayBurstObject(burst);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(seasoning->isPlaying());
    app::StopBurstObject(burst);
    EXPECT_FALSE(sparks->isAlive());
    EXPECT_TRUE(app::BurstSystems(nullptr).empty());
    app::PlayAtTouchPoint(nullptr);  // a template without the effect: nothing
}

}  // namespace
